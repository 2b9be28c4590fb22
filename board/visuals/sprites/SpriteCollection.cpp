/*
 * Finds a sprite by name through a hash map built on the first lookup and kept until it is
 * invalidated.
 */
#include "board/visuals/sprites/SpriteCollection.h"

std::shared_ptr<Engine::Sprite> SpriteCollection::Get(const std::string& spriteName) const {
    if (spriteName.empty()) return nullptr;
    if (!lookup_) {
        lookup_.emplace();
        lookup_->reserve(entries_.size());
        for (const Entry& entry : entries_) {
            // try_emplace leaves an existing name's sprite in place.
            if (!entry.name.empty()) lookup_->try_emplace(entry.name, entry.sprite);
        }
    }
    const auto found = lookup_->find(spriteName);
    return found == lookup_->end() ? nullptr : found->second;
}
