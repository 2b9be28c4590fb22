/*
 * Converts grid coordinates to and from the engine's vector types, and gives the neighbours of a
 * cell and the distance between two.
 */
#pragma once

#include "board/engine/grid/Coord.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace BoardEngine {

struct CoordExtensions {
    static Engine::Vector2 ToVector2(Coord c) {
        return Engine::Vector2(static_cast<float>(c.x), static_cast<float>(c.y));
    }
    // One unit of board space per cell.
    static Engine::Vector3 ToVector3(Coord c) {
        return Engine::Vector3(static_cast<float>(c.x), static_cast<float>(c.y), 0.0f);
    }
    static Engine::Vector2Int ToVector2Int(Coord c) { return Engine::Vector2Int(c.x, c.y); }
    static Coord ToCoord(Engine::Vector2Int v) { return Coord(v.x, v.y); }
    // Left, right, up, down: not the grid's neighbour order (left, up, right, down).
    static std::array<Coord, 4> GetNeighbors(Coord at) {
        // No bounds are checked, so a cell at the edge yields coordinates outside the grid.
        return {at + Coord::Left, at + Coord::Right, at + Coord::Up, at + Coord::Down};
    }
    // Counts steps along the axes, not the straight line: (1,2) to (4,-2) gives 3 + 4 = 7. The
    // 64-bit differences cannot overflow.
    static float Distance(Coord from, Coord to) {
        const auto dx = std::llabs(std::int64_t{to.x} - from.x);
        const auto dy = std::llabs(std::int64_t{to.y} - from.y);
        return static_cast<float>(dx) + static_cast<float>(dy);
    }
};

} // namespace BoardEngine
