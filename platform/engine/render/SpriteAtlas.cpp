/*
 * Keeps an ordered list of sprites and searches it from the front, so the first of several with
 * the same name wins.
 */
#include "platform/engine/render/SpriteAtlas.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/render/Sprite.h"

namespace Engine {

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    // Null is dropped here, which lets the searches dereference entries unchecked.
    if (sprite) sprites_.push_back(std::move(sprite));
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    for (const auto& sprite : sprites_) {
        if (sprite->name() == name) return sprite;
    }
    Debug::LogWarning("Sprite \"" + name + "\" not in atlas \"" + name_ + "\": drawing a placeholder");
    return Sprite::Placeholder(name);
}

bool SpriteAtlas::CanBindTo(const Sprite& sprite) const {
    for (const auto& s : sprites_) {
        // Matches the very object, not its name.
        if (s.get() == &sprite) return true;
    }
    return false;
}

} // namespace Engine
