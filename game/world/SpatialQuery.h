#pragma once

#include "game/world/ISpatialQuery.h"

#include <memory>
#include <optional>

namespace KorvaneModules::GameWorld {

// Brute force in three dimensions over all registered entities.
class SpatialQuery final : public ISpatialQuery {
public:
    explicit SpatialQuery(std::shared_ptr<IEntities> entities) : entities_(std::move(entities)) {}

    bool TryFindClosest(Engine::Vector3 position, EntityPtr& closest) const override;
    bool TryFindClosest(Engine::Vector3 position, const std::string& category,
                        EntityPtr& closest) const override;
    int CountInRange(Engine::Vector3 position, float range) const override;
    int CountInRange(Engine::Vector3 position, float range, const std::string& category) const override;
    std::vector<EntityPtr> FindInRange(Engine::Vector3 position, float range) const override;
    std::vector<EntityPtr> FindInRange(Engine::Vector3 position, float range,
                                       const std::string& category) const override;
    std::vector<EntityPtr> FindNeighbours(const EntityPtr& entity, float range) const override;
    std::vector<EntityPtr> FindNeighbours(const EntityPtr& entity, float range,
                                          const std::string& category) const override;

private:
    // All entities, or a category's set (none when the category has no set).
    const std::vector<EntityPtr>* Candidates(const std::string* category) const;

    std::shared_ptr<IEntities> entities_;
};

// The first occurrence of `entity` taken out of `list`.
void RemoveFirst(std::vector<EntityPtr>& list, const EntityPtr& entity);

} // namespace KorvaneModules::GameWorld
