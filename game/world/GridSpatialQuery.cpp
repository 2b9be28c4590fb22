/*
 * Answers nearness queries from a grid of square cells on the x and z axes, kept in step with the
 * entity registry. The constructor subscribes to additions and removals and files the entities
 * already present; moves arrive through UpdateEntityPosition. Range searches visit just the cells
 * within reach, while the closest search walks every filled cell. Both then measure from the
 * entity's current position.
 */
#include "game/world/GridSpatialQuery.h"

#include "game/world/IEntity.h"
#include "game/world/SpatialQuery.h"

#include <climits>
#include <cmath>
#include <limits>

namespace KorvaneModules::GameWorld {
namespace {

// Height is ignored, and the square is kept to avoid a root: from (0, 5, 0) to (3, 9, 4) gives 9 +
// 16 = 25.
float GroundDistance2(Engine::Vector3 a, Engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

int ToInt32(double value) {
    // Converting a double that does not fit an int is undefined, so the range is tested first. The
    // negated form also catches NaN, for which the comparisons are false.
    if (!(value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX))) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

GridSpatialQuery::GridSpatialQuery(std::shared_ptr<IEntities> entities, float cellSize)
    : entities_(std::move(entities)), cellSize_(cellSize) {
    added_ = entities_->SubscribeEntityAdded([this](const EntityPtr& e) { AddToGrid(e); });
    // The cell is worked out from the current position, so a move into another cell has to be
    // reported before the entity is removed.
    removed_ = entities_->SubscribeEntityRemoved(
        [this](const EntityPtr& e) { RemoveFromCell(KeyOf(e->Position()), e); });
    for (const auto& e : entities_->All())
        AddToGrid(e);
}

int GridSpatialQuery::CellCoordinate(float value) const {
    // Floor keeps cells equally wide on both sides of zero: with cells of 10, 5 gives 0 and -5
    // gives -1, where truncation would put both in 0.
    return ToInt32(std::floor(static_cast<double>(value / cellSize_)));
}

std::uint64_t GridSpatialQuery::CellKey(int cellX, int cellZ) {
    // Going through 32-bit unsigned stops a negative cellZ from spreading its sign into the upper
    // half: (1, -1) gives 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cellX)) << 32) |
           static_cast<std::uint32_t>(cellZ);
}

std::uint64_t GridSpatialQuery::KeyOf(Engine::Vector3 p) const {
    return CellKey(CellCoordinate(p.x), CellCoordinate(p.z));
}

void GridSpatialQuery::AddToGrid(const EntityPtr& entity) {
    cells_.try_emplace(KeyOf(entity->Position())).first->second.push_back(entity);
}

void GridSpatialQuery::RemoveFromCell(std::uint64_t key, const EntityPtr& entity) {
    const auto it = cells_.find(key);
    if (it == cells_.end()) return;
    RemoveFirst(it->second, entity);
    // Dropping emptied cells spares the closest search from walking them.
    if (it->second.empty()) cells_.erase(it);
}

// previousPosition must lie in the cell the entity is filed under. With cells of 10, a move from x
// 12 to 18 changes nothing, while 18 to 21 takes it from cell 1 to cell 2.
void GridSpatialQuery::UpdateEntityPosition(const EntityPtr& entity, Engine::Vector3 previousPosition) {
    const Engine::Vector3 now = entity->Position();
    if (CellCoordinate(previousPosition.x) == CellCoordinate(now.x) &&
        CellCoordinate(previousPosition.z) == CellCoordinate(now.z)) {
        return;
    }
    RemoveFromCell(KeyOf(previousPosition), entity);
    AddToGrid(entity);
}

void GridSpatialQuery::Dispose() {
    // The handlers capture this, so they have to be gone before the object is.
    added_.Reset();
    removed_.Reset();
    cells_.clear();
}

template <typename F>
void GridSpatialQuery::ForEachInRange(Engine::Vector3 position, float range, const std::string* category,
                                      F&& f) const {
    // Reach in whole cells, rounded up: range 15 with cells of 10 gives 2, so 5 by 5 cells are
    // visited.
    const double reach = std::ceil(static_cast<double>(range / cellSize_));
    const int c = ToInt32(reach);
    // ToInt32 turns NaN or an oversized reach into INT_MIN, so such a search finds nothing.
    if (c < 0 || c == INT_MIN) return;
    const int cx = CellCoordinate(position.x);
    const int cz = CellCoordinate(position.z);
    const float range2 = range * range;
    // Walk in 64 bits so cells near the ends of the 32-bit range do not overflow.
    for (std::int64_t x = static_cast<std::int64_t>(cx) - c; x <= static_cast<std::int64_t>(cx) + c; ++x) {
        for (std::int64_t z = static_cast<std::int64_t>(cz) - c; z <= static_cast<std::int64_t>(cz) + c;
             ++z) {
            const auto it = cells_.find(CellKey(static_cast<int>(x), static_cast<int>(z)));
            if (it == cells_.end()) continue;
            for (const auto& e : it->second) {
                if (e->IsRemoved()) continue;
                if (category != nullptr && e->Category() != *category) continue;
                // The block of cells is wider than the circle, so each entity still needs the
                // exact test.
                if (GroundDistance2(e->Position(), position) <= range2) f(e);
            }
        }
    }
}

std::vector<EntityPtr> GridSpatialQuery::FindInRange(Engine::Vector3 position, float range) const {
    std::vector<EntityPtr> out;
    ForEachInRange(position, range, nullptr, [&](const EntityPtr& e) { out.push_back(e); });
    return out;
}

std::vector<EntityPtr> GridSpatialQuery::FindInRange(Engine::Vector3 position, float range,
                                                     const std::string& category) const {
    std::vector<EntityPtr> out;
    ForEachInRange(position, range, &category, [&](const EntityPtr& e) { out.push_back(e); });
    return out;
}

int GridSpatialQuery::CountInRange(Engine::Vector3 position, float range) const {
    int n = 0;
    ForEachInRange(position, range, nullptr, [&](const EntityPtr&) { ++n; });
    return n;
}

int GridSpatialQuery::CountInRange(Engine::Vector3 position, float range, const std::string& category) const {
    int n = 0;
    ForEachInRange(position, range, &category, [&](const EntityPtr&) { ++n; });
    return n;
}

bool GridSpatialQuery::Closest(Engine::Vector3 position, const std::string* category,
                               EntityPtr& closest) const {
    closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& [key, list] : cells_) {
        for (const auto& e : list) {
            if (e->IsRemoved() || (category != nullptr && e->Category() != *category)) continue;
            const float d = GroundDistance2(e->Position(), position);
            // Strictly less, so the first of several equally close entities stays.
            if (d < best) {
                best = d;
                closest = e;
            }
        }
    }
    return closest != nullptr;
}

bool GridSpatialQuery::TryFindClosest(Engine::Vector3 position, EntityPtr& closest) const {
    return Closest(position, nullptr, closest);
}

bool GridSpatialQuery::TryFindClosest(Engine::Vector3 position, const std::string& category,
                                      EntityPtr& closest) const {
    return Closest(position, &category, closest);
}

std::vector<EntityPtr> GridSpatialQuery::FindNeighbours(const EntityPtr& entity, float range) const {
    // The entity lies at distance 0 from itself, so the search can return it too and it has to be
    // taken out.
    auto out = FindInRange(entity->Position(), range);
    RemoveFirst(out, entity);
    return out;
}

std::vector<EntityPtr> GridSpatialQuery::FindNeighbours(const EntityPtr& entity, float range,
                                                        const std::string& category) const {
    auto out = FindInRange(entity->Position(), range, category);
    RemoveFirst(out, entity);
    return out;
}

} // namespace KorvaneModules::GameWorld
