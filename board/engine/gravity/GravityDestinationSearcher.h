#pragma once

#include "board/engine/grid/Coord.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class GravityBlockerTracker;
class GravityCellFilters;
class Cells;
class GridChanges;
class ICell;
class ICellTraitBlockDownwardsGravity;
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
    // The same answer, for a falling piece reaching its cell: a 1x1 piece's straight fall is read
    // without the general walk where its answer is plain (ReadStraightFall).
    std::optional<Coord> TryFindNextDestination(IPiece* piece);
    // The first trait of the cell that may block a fall from it, or null (read from the memo of traits).
    const ICellTraitBlockDownwardsGravity* BlockingTraitOf(const ICell* cell) const {
        return TraitsOf(cell).blocking;
    }
    // What the straight fall of the 1x1 `piece` from its cell `from` finds, where the answer is
    // plain, as TryFindDestination's search would find it. Nowhere: no enabled cell below, or the
    // first one holds a piece neither fall-through nor a blocker's, or is empty but takes nothing in
    // (held by a timed block, or a portal's exit); `support` is then that cell's row (0 for none),
    // what the search rests on when no trait of `from` may block. Into: the first enabled cell below
    // takes the piece in; `into` is that cell. Unknown (a fall-through piece or a blocker's below):
    // only the search tells. The modifiers and the traits of `from` are not read: only for a cell
    // none of them routes, whose blocking trait, if any, the caller asks itself.
    enum class StraightFall : std::uint8_t { Unknown, Nowhere, Into };
    StraightFall ReadStraightFall(const IPiece* piece, const ICell* from, std::int32_t& support,
                                  const ICell*& into) const;
    // With the cross-check on, every look-up of a cell's traits also reads them afresh, and each
    // that differs from the memo is counted (and the fresh one used): a count above zero names a
    // trait changed after load.
    void SetCrossCheckTraits(bool value) { crossCheckTraits_ = value; }
    // The lowest row of its own column the latest search's answer rests on, with the piece's own
    // cell and the rows between: the row of the first cell below a single-cell piece when the walk
    // down stopped there, or 0 when it went on, or read more than its own column.
    std::int32_t LastSupportRow() const { return lastSupportRow_; }
    std::int64_t TraitReadsMissed() const { return traitReadsMissed_; }

    Engine::Signal<IPiece*, Coord> DetachedPieceShouldReachBottom;

private:
    // What the searches read of a cell's traits. Traits are level data, fixed once the board is
    // loaded, so they are looked up once per cell instead of by class on every search; a change
    // anywhere on the grid (a cell made or replaced) starts the memo afresh.
    struct CellTraitFacts {
        const ICell* cell = nullptr;
        bool blocksDownwards = false;                              // exactly a downward block
        const ICellTraitBlockDownwardsGravity* blocking = nullptr; // the first trait that may block
        bool portalDestination = false;
    };
    const CellTraitFacts& TraitsOf(const ICell* cell) const;
    // The memo's facts for the grid's cell at `at` where the memo is current and holds them; null
    // otherwise (TraitsOf then reads them).
    const CellTraitFacts* TraitsInCurrentMemo(const ICell* cell, Coord at) const;
    // The same, for a cell whose coordinate (`at`) the caller holds.
    const CellTraitFacts& TraitsAt(const ICell* cell, Coord at) const;
    // The same, from a memo a TraitsOf of the same search found current (a search changes nothing).
    const CellTraitFacts& TraitsInMemo(const ICell* cell) const;
    // The same, reading the traits where the memo holds none for the cell, or cross-checking.
    const CellTraitFacts& ReadTraitsInMemo(const ICell* cell) const;
    static CellTraitFacts ReadTraits(const ICell* cell);
    bool CanFallInto(const ICell* target) const;
    // ReadStraightFall all the way, for any grid, cell and piece.
    StraightFall ReadStraightFallInFull(const IPiece* piece, const ICell* from, std::int32_t& support,
                                        const ICell*& into) const;
    // ReadStraightFall's answer where the enabled cell below (at `row`) holds the piece `main`.
    static StraightFall OnPiece(const IPiece& main, std::int32_t row, std::int32_t& support);
    // ReadStraightFall's answer where the first enabled cell below, `below` at `where` (its
    // coordinate), holds no piece in the main layer.
    StraightFall FromEmptyCell(const IPiece* piece, const ICell* below, Coord where,
                               const ICell*& into) const;
    // The same where the cell's row keeps a timed block.
    StraightFall FromEmptyCellInBlockedRow(const IPiece* piece, const ICell* below, Coord where,
                                           const ICell*& into) const;
    // The same for any cell, row and memo.
    StraightFall FromEmptyCellInFull(const IPiece* piece, const ICell* below, Coord where,
                                     const ICell*& into) const;
    // The last question of an empty cell: the cells filter.
    StraightFall IntoIfUsable(const ICell* below, const ICell*& into) const;
    const ICell* EnabledCellAt(std::int32_t x, std::int32_t y) const;
    // The cells filter's answer for a cell holding no main-layer piece.
    bool CanEmptyCellBeUsed(const ICell* cell) const;

    // The first valid modifier's destination for the piece, if one gives one.
    std::optional<Coord> TryFindModifiedDestination(IPiece* piece) const;
    // TryFindDestination past the modifiers.
    std::optional<Coord> TryFindUnmodifiedDestination(IPiece* piece);
    std::optional<Coord> TryFindDestinationInternal(IPiece* piece) const;
    const ICell* TryFallDownPiece(const ICell* from, Coord size, const std::vector<Coord>& pieceCells) const;
    bool IsAcceptingCell(const ICell* cell) const;
    bool DoesPieceFitsBelow(const ICell* next, Coord size, const std::vector<Coord>& pieceCells) const;
    const ICell* GetNextValidNonFallThroughCell(const ICell* from, Coord size) const;
    // Whether some row below `from` has room for the piece's rectangle: every cell there exists and
    // none is a fall-through piece standing on nothing solid.
    bool HasValidSpaceToFallInto(const ICell* from, Coord size) const;
    // A drop collectable whose walk down found nothing and that has no room below: it is to fall
    // out of the bottom edge.
    void RaiseIfDropShouldReachBottom(IPiece* piece);

    TimedCellGravityBlocks& timedCellGravityBlocks_;
    GravityBlockerTracker& gravityBlockerTracker_;
    ICells& cells_;                  // the board's grid, the same for the board's life
    const GridChanges& gridChanges_; // and its changes
    const Cells* grid_;              // the same grid where it is a Cells, asked without virtual calls
    std::vector<IGravityModifier*>& gravityModifiers_;
    const IGravityCellsFilter& cellsFilter_;
    const GravityCellFilters* gravityFilters_;       // the same filter where it is the board's list
    mutable std::vector<CellTraitFacts> traitFacts_; // by cell of the grid
    mutable CellTraitFacts outsideFacts_;            // a cell the grid's table has no place for
    mutable std::uint64_t factsAnywhere_ = 0;
    mutable std::int32_t factsColumns_ = -1;
    mutable std::int32_t factsRows_ = -1;
    bool crossCheckTraits_ = false;
    mutable std::int64_t traitReadsMissed_ = 0;
    mutable std::int32_t lastSupportRow_ = 0;
    // The latest TryFallDownPiece walked its column and found no cell at all.
    mutable bool walkFoundNothing_ = false;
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
