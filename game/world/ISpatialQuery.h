#pragma once

#include "game/world/IEntities.h"
#include "platform/engine/math/Vector3.h"

#include <string>
#include <vector>

namespace KorvaneModules::GameWorld {

// Which entities are near a point. Removed entities are never returned or counted; in range
// means distance² ≤ range²; among equally close entities the first met wins.
class ISpatialQuery {
public:
    virtual ~ISpatialQuery() = default;
    virtual bool TryFindClosest(Engine::Vector3 position, EntityPtr& closest) const = 0;
    virtual bool TryFindClosest(Engine::Vector3 position, const std::string& category,
                                EntityPtr& closest) const = 0;
    virtual int CountInRange(Engine::Vector3 position, float range) const = 0;
    virtual int CountInRange(Engine::Vector3 position, float range, const std::string& category) const = 0;
    virtual std::vector<EntityPtr> FindInRange(Engine::Vector3 position, float range) const = 0;
    virtual std::vector<EntityPtr> FindInRange(Engine::Vector3 position, float range,
                                               const std::string& category) const = 0;
    // FindInRange around the entity, without the entity.
    virtual std::vector<EntityPtr> FindNeighbours(const EntityPtr& entity, float range) const = 0;
    virtual std::vector<EntityPtr> FindNeighbours(const EntityPtr& entity, float range,
                                                  const std::string& category) const = 0;
};

} // namespace KorvaneModules::GameWorld
