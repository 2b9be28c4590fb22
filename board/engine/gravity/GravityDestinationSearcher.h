#pragma once

#include "board/engine/grid/Coord.h"
#include "platform/engine/core/Signal.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class GravityBlockerTracker;
class ICell;
class ICells;
class IGameBoard;
class IGravityCellsFilter;
class IGravityModifier;
class IPiece;
class IPieces;
class ISpawnerSystem;
class TimedCellGravityBlocks;

// Where a piece falls next: modifiers first, then straight down its own columns.
class GravityDestinationSearcher {
public:
    GravityDestinationSearcher(TimedCellGravityBlocks& timedCellGravityBlocks,
                               GravityBlockerTracker& gravityBlockerTracker, IGameBoard& gameBoard,
                               std::vector<IGravityModifier*>& gravityModifiers,
                               const IGravityCellsFilter& cellsFilter);
    virtual ~GravityDestinationSearcher() = default;

    // Null: nothing continues; otherwise the cells a piece leaving `from` goes on into.
    std::optional<std::vector<ICell*>> TryFindNextCells(const ICell* from) const;
    // The same, added to `into`; false when nothing continues.
    bool TryFindNextCells(const ICell* from, std::vector<ICell*>& into) const;
    virtual std::optional<Coord> TryFindDestination(IPiece* piece);

    Engine::Signal<IPiece*, Coord> DetachedPieceShouldReachBottom;

private:
    std::optional<Coord> TryFindDestinationInternal(IPiece* piece) const;
    const ICell* TryFallDownPiece(const ICell* from, Coord size, const std::vector<Coord>& pieceCells) const;
    bool IsAcceptingCell(const ICell* cell) const;
    bool DoesPieceFitsBelow(const ICell* next, Coord size, const std::vector<Coord>& pieceCells) const;
    const ICell* GetNextValidNonFallThroughCell(const ICell* from, Coord size) const;

    TimedCellGravityBlocks& timedCellGravityBlocks_;
    GravityBlockerTracker& gravityBlockerTracker_;
    IPieces& pieces_;
    std::vector<IGravityModifier*>& gravityModifiers_;
    const IGravityCellsFilter& cellsFilter_;
};

// The gravity processing order: deepest along the gravity paths first.
struct GravityCellSorter {
    static std::vector<ICell*> SortCells(IPieces& pieces, const GravityDestinationSearcher& searcher,
                                         const ISpawnerSystem* spawnerSystem,
                                         const IGravityCellsFilter& cellsFilter);
    static std::vector<ICell*> FindSpawnPoints(IPieces& pieces, const ISpawnerSystem* spawnerSystem,
                                               const IGravityCellsFilter& cellsFilter);
    // The longest chain of next-cell steps from any spawn point, per cell.
    static std::unordered_map<const ICell*, std::int32_t>
    CalculateGravityDepths(const std::vector<ICell*>& spawnPoints,
                           const GravityDestinationSearcher& searcher);
};

} // namespace BoardEngine
