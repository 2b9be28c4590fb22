#pragma once

#include "game/world/ISpatialQuery.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::GameWorld {

// A uniform grid on the ground plane (x and z) mirroring the registry through its events. Moves
// are not watched: whoever moves an entity reports it with UpdateEntityPosition.
class GridSpatialQuery final : public ISpatialQuery {
public:
    GridSpatialQuery(std::shared_ptr<IEntities> entities, float cellSize);
    ~GridSpatialQuery() override { Dispose(); }
    GridSpatialQuery(const GridSpatialQuery&) = delete;
    GridSpatialQuery& operator=(const GridSpatialQuery&) = delete;

    // Cell coordinate of a position on one axis; what does not fit 32 bits becomes INT32_MIN.
    int CellCoordinate(float value) const;
    // cellX in the upper 32 bits, cellZ (as unsigned) in the lower.
    static std::uint64_t CellKey(int cellX, int cellZ);

    void UpdateEntityPosition(const EntityPtr& entity, Engine::Vector3 previousPosition);
    void Dispose();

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
    void AddToGrid(const EntityPtr& entity);
    void RemoveFromCell(std::uint64_t key, const EntityPtr& entity);
    std::uint64_t KeyOf(Engine::Vector3 p) const;
    template <typename F>
    void ForEachInRange(Engine::Vector3 position, float range, const std::string* category, F&& f) const;
    bool Closest(Engine::Vector3 position, const std::string* category, EntityPtr& closest) const;

    std::shared_ptr<IEntities> entities_;
    float cellSize_;
    // In the order cells were first filled, so ties between equally close entities break alike
    // every run.
    System::OrderedMap<std::uint64_t, std::vector<EntityPtr>> cells_;
    Engine::Subscription added_;
    Engine::Subscription removed_;
};

} // namespace KorvaneModules::GameWorld
