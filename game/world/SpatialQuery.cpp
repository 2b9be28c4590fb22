/*
 * Answers nearest, in-range and neighbour questions by a linear scan over a list of entities,
 * comparing squared distances. Positions are read afresh on each call and nothing is kept between
 * calls. The category overloads take their list from Candidates. Counts and neighbour lists are
 * built on FindInRange, so its treatment of the range's edge and of removed entities holds for
 * them too.
 */
#include "game/world/SpatialQuery.h"

#include "game/world/IEntity.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::GameWorld {
namespace {

// Left squared: the order of distances stays the same and no square root is needed, but a caller
// must compare it with a squared range. From (0,0,0) to (1,2,2) it gives 9, for a distance of 3.
float Distance2(Engine::Vector3 a, Engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

// Erases at most one element and keeps the order of the rest; a list without the entity is left as
// it is.
void RemoveFirst(std::vector<EntityPtr>& list, const EntityPtr& entity) {
    if (const auto it = std::find(list.begin(), list.end(), entity); it != list.end()) list.erase(it);
}

// A null category selects the whole list. An unknown category gives null, not an empty list, so
// callers test the pointer before they iterate.
const std::vector<EntityPtr>* SpatialQuery::Candidates(const std::string* category) const {
    if (category == nullptr) return &entities_->All();
    const auto& sets = entities_->ActiveEntitiesByCategory();
    const auto it = sets.find(*category);
    return it == sets.end() ? nullptr : &it->second;
}

bool SpatialQuery::TryFindClosest(Engine::Vector3 position, EntityPtr& closest) const {
    closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& e : entities_->All()) {
        // A removed entity can still stand in the list, so every scan has to skip it.
        if (e->IsRemoved()) continue;
        const float d = Distance2(e->Position(), position);
        // Strictly less, so on a tie the earlier entity in the list stays: squared distances 9, 4,
        // 4 pick the second.
        if (d < best) {
            best = d;
            closest = e;
        }
    }
    return closest != nullptr;
}

bool SpatialQuery::TryFindClosest(Engine::Vector3 position, const std::string& category,
                                  EntityPtr& closest) const {
    closest = nullptr;
    const auto* candidates = Candidates(&category);
    if (candidates == nullptr) return false;
    float best = std::numeric_limits<float>::max();
    for (const auto& e : *candidates) {
        if (e->IsRemoved()) continue;
        const float d = Distance2(e->Position(), position);
        if (d < best) {
            best = d;
            closest = e;
        }
    }
    return closest != nullptr;
}

std::vector<EntityPtr> SpatialQuery::FindInRange(Engine::Vector3 position, float range) const {
    std::vector<EntityPtr> out;
    for (const auto& e : entities_->All()) {
        // The edge counts as inside: with range 5, a squared distance of 25 is accepted.
        if (!e->IsRemoved() && Distance2(e->Position(), position) <= range * range) out.push_back(e);
    }
    return out;
}

std::vector<EntityPtr> SpatialQuery::FindInRange(Engine::Vector3 position, float range,
                                                 const std::string& category) const {
    std::vector<EntityPtr> out;
    const auto* candidates = Candidates(&category);
    if (candidates == nullptr) return out;
    for (const auto& e : *candidates) {
        if (!e->IsRemoved() && Distance2(e->Position(), position) <= range * range) out.push_back(e);
    }
    return out;
}

int SpatialQuery::CountInRange(Engine::Vector3 position, float range) const {
    // Builds the full list just to take its size, so a count costs as much as the search itself.
    return static_cast<int>(FindInRange(position, range).size());
}

int SpatialQuery::CountInRange(Engine::Vector3 position, float range, const std::string& category) const {
    return static_cast<int>(FindInRange(position, range, category).size());
}

std::vector<EntityPtr> SpatialQuery::FindNeighbours(const EntityPtr& entity, float range) const {
    auto out = FindInRange(entity->Position(), range);
    // The entity lies at distance 0 from its own position, so the search normally returns it as
    // well.
    RemoveFirst(out, entity);
    return out;
}

std::vector<EntityPtr> SpatialQuery::FindNeighbours(const EntityPtr& entity, float range,
                                                    const std::string& category) const {
    auto out = FindInRange(entity->Position(), range, category);
    // Does nothing when the entity is not in this category, since the search then did not return
    // it.
    RemoveFirst(out, entity);
    return out;
}

} // namespace KorvaneModules::GameWorld
