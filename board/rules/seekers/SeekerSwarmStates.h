#pragma once

#include "board/engine/grid/Coord.h"

#include <cstdint>
#include <optional>

namespace BoardEngine {

class IGameBoard;

// What a combo leaves on the propeller it sets off, read by the swarm that propeller sends. The
// combos own these states and the tuning behind them, so the spawner asks only what they answer.

// A swarm that grows with the combo: more seekers, launched in batches.
class ISeekerSwarmGrowthState {
public:
    virtual ~ISeekerSwarmGrowthState() = default;
    virtual std::int32_t SeekerCount(const IGameBoard& board, std::int32_t baseSeekerCount) const = 0;
    virtual float ExtraLaunchDelay(const IGameBoard& board, std::int32_t seekerIndex) const = 0;
};

// Neighbour damage that follows the combo rather than the propeller's own cell.
class ISeekerNeighborDamageState {
public:
    virtual ~ISeekerNeighborDamageState() = default;
    // Where the propeller deals its neighbour damage; none when the combo deals none.
    virtual std::optional<Coord> NeighborDamageOrigin(const IGameBoard& board) const = 0;
};

} // namespace BoardEngine
