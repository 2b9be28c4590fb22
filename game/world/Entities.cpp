/*
 * Keeps entities in a map by id, a map by category and a flat list, and tells subscribers of
 * additions and removals. A set left empty by a removal stays in its map, so a key being present
 * does not mean that an entity is.
 */
#include "game/world/Entities.h"

#include "game/world/IEntity.h"

#include <algorithm>

namespace KorvaneModules::GameWorld {
namespace {

void AddToSet(EntitySet& set, const EntityPtr& entity) {
    if (std::find(set.begin(), set.end(), entity) == set.end()) set.push_back(entity);
}

bool RemoveFromSet(EntitySet& set, const EntityPtr& entity) {
    const auto it = std::find(set.begin(), set.end(), entity);
    if (it == set.end()) return false;
    set.erase(it);
    return true;
}

} // namespace

void Entities::Add(const EntityPtr& entity) {
    // try_emplace makes an empty set for a new id and otherwise returns the existing one.
    AddToSet(byId_.try_emplace(entity->Id()).first->second, entity);
    if (!entity->Category().empty())
        AddToSet(byCategory_.try_emplace(entity->Category()).first->second, entity);
    all_.push_back(entity);
    // Raised last, so handlers already find the entity in the collections.
    EntityAdded.Raise(entity);
}

void Entities::Remove(const EntityPtr& entity) {
    if (const auto it = std::find(all_.begin(), all_.end(), entity); it != all_.end()) all_.erase(it);
    const auto ids = byId_.find(entity->Id());
    if (ids == byId_.end() || !RemoveFromSet(ids->second, entity)) return;
    if (!entity->Category().empty()) {
        if (const auto categories = byCategory_.find(entity->Category()); categories != byCategory_.end()) {
            RemoveFromSet(categories->second, entity);
        }
    }
    EntityRemoved.Raise(entity);
}

// Returns a copy grouped by id, so callers may add or remove entities while walking it.
std::vector<EntityPtr> Entities::IterateEntities() const {
    std::vector<EntityPtr> out;
    for (const auto& [id, set] : byId_)
        out.insert(out.end(), set.begin(), set.end());
    return out;
}

} // namespace KorvaneModules::GameWorld
