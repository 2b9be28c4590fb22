#pragma once

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/Coord.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class GravityBlockerTracker;
class GravityDestinationSearcher;
class GridChanges;
class ICell;
class ICells;
class IGameBoard;
class IGameboardConfig;
class IPiece;
class TimedCellGravityBlocks;

// The busy state of every running fall, under the cell it currently falls into. Falls move cell
// by cell on every tick, so the grid's coordinates are kept in a table by cell; any other in a map.
class ActiveGravityStates {
public:
    void Resize(std::int32_t columns, std::int32_t rows);
    void SetStateAtCoord(Coord coord, std::shared_ptr<GravityBusyState> state);
    void RemoveAtCoord(Coord coord) { SetStateAtCoord(coord, nullptr); }
    GravityBusyState* TryGetGravityBusyStateAt(Coord coord) const;

private:
    bool InTable(Coord coord) const {
        return coord.x >= 0 && coord.y >= 0 && coord.x < columns_ && coord.y < rows_;
    }
    std::size_t Index(Coord coord) const {
        return static_cast<std::size_t>(coord.x) +
               static_cast<std::size_t>(coord.y) * static_cast<std::size_t>(columns_);
    }

    std::vector<std::shared_ptr<GravityBusyState>> byCell_;
    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    std::unordered_map<Coord, std::shared_ptr<GravityBusyState>> outside_;
};

// Runs one fall per piece, a fixed step per tick, cell by cell, until the piece lands.
class GravityFallLogic {
public:
    GravityFallLogic(IGameBoard& gameBoard, ActiveGravityStates& activeGravityStates,
                     std::vector<ICell*>& sortedCells, TimedCellGravityBlocks& timedCellGravityBlocks,
                     GravityDestinationSearcher& destinationSearcher,
                     std::shared_ptr<const IGameboardConfig> gameboardConfig);
    ~GravityFallLogic();
    GravityFallLogic(const GravityFallLogic&) = delete;
    GravityFallLogic& operator=(const GravityFallLogic&) = delete;

    bool AnyFalling() const { return !fallOrder_.empty(); }
    void StartFallLogic(IPiece* piece, Coord from, Coord target, float startingSpeed,
                        const GravityBusyState* busyStateToCopy);
    void Tick();
    // Drops the fall without landing, events or clearing the busy state.
    void StopPieceFalling(IPiece* piece);
    bool IsCellOccupiedByFall(const ICell* cell) const;
    bool HasFall(const IPiece* piece) const { return fallLogics_.contains(piece); }
    void RebuildCellMap();
    const IGameboardConfig& Config() const { return *gameboardConfig_; }
    // Steps every cell's piece, and counts each falling piece the column filter would have passed over.
    void SetCrossCheckColumns(bool value) { crossCheckColumns_ = value; }
    std::int64_t StepsMissedByColumns() const { return stepsMissedByColumns_; }
    std::int64_t CellsPassedOver() const { return cellsPassedOver_; }

    Engine::Signal<IPiece*> PieceStartedFalling;
    Engine::Signal<IPiece*> PieceLanded;
    Engine::Signal<IPiece*> DetachedPieceShouldReachBottom;

private:
    struct Fall {
        IPiece* piece = nullptr;
        std::shared_ptr<GravityBusyState> busyState;
        std::shared_ptr<IBusyState> interchangeableBusyState;
        bool hadAllowGravity = false;
        bool started = false;
    };
    // True when the fall has ended.
    bool StepFall(Fall& fall);
    void Move(GravityBusyState& busyState, float dt);
    void Land(Fall& fall, bool reportLanding);
    void StepPiece(IPiece* piece);
    void EraseFall(const IPiece* piece);
    void KeepForReuse(std::shared_ptr<Fall> fall);
    // Whether the piece in sorted cell `i` is a fall to step there.
    bool StepsAt(std::size_t i, IPiece*& piece) const;
    // Marks the columns that hold a falling piece as this tick begins, with the grid's counts then.
    void MarkFallingColumns();
    // A cell outside the marked columns can hold a falling piece only once its column changed.
    bool MayHoldFall(std::size_t i) const;
    // One bit per piece, by its address: every falling piece's bit is set (a piece that stopped
    // may keep its bit until the next tick starts the mask afresh), so a clear bit tells, without
    // a look-up, that the piece in a cell has no fall to step.
    static std::uint64_t FallBit(const IPiece* piece) {
        const auto bits = reinterpret_cast<std::uintptr_t>(piece) >> 4;
        return std::uint64_t{1} << ((bits ^ (bits >> 6) ^ (bits >> 12)) & 63u);
    }

    IGameBoard& gameBoard_;
    ActiveGravityStates& activeGravityStates_;
    std::vector<ICell*>& sortedCells_;
    TimedCellGravityBlocks& timedCellGravityBlocks_;
    GravityDestinationSearcher& destinationSearcher_;
    std::shared_ptr<const IGameboardConfig> gameboardConfig_;
    std::unordered_map<Coord, Coord, std::hash<Coord>, std::equal_to<Coord>,
                       Fibers::PoolAllocator<std::pair<const Coord, Coord>>>
        nextCellMap_; // a node per cell, made again on every board
    // A node per fall started: recycled.
    std::unordered_map<const IPiece*, std::shared_ptr<Fall>, std::hash<const IPiece*>,
                       std::equal_to<const IPiece*>,
                       Fibers::PoolAllocator<std::pair<const IPiece* const, std::shared_ptr<Fall>>>>
        fallLogics_;
    std::vector<IPiece*> fallOrder_;                // the order falls were started in
    std::uint64_t fallingBits_ = 0;                 // FallBit of every piece in fallOrder_, at least
    std::vector<std::shared_ptr<Fall>> spareFalls_; // ended falls, made again for the next pieces
    std::vector<IPiece*> detachedFallingPieces_;
    std::vector<std::int32_t> sortedColumns_; // the column of each sorted cell
    std::vector<char> fallingColumns_;
    std::vector<std::uint64_t> columnCountsAtTick_;
    const GridChanges* changesAtTick_ = nullptr; // the grid's counts, found as the tick began
    std::uint64_t anywhereAtTick_ = 0;
    bool crossCheckColumns_ = false;
    std::int64_t stepsMissedByColumns_ = 0;
    std::int64_t cellsPassedOver_ = 0;
    std::unordered_set<const IPiece*> piecesFallingToBottom_;
    ICells& cells_;
    Engine::Subscription removedSubscription_;
};

// Whether a scan must read the piece of a sorted cell standing in columns first to last: its cell
// is routed by a modifier, or a column's grid or block count moved from the one the previous scan
// began with. Only a fall the scan starts changes the counts while it runs, so they are compared
// again after each one, and a change the scan itself makes is seen by the pieces after it.
class ChangedColumns {
public:
    ChangedColumns(const std::vector<char>& routed, const std::vector<std::uint64_t>& grid,
                   const std::vector<std::uint64_t>& blocks, const std::vector<std::uint64_t>& seenGrid,
                   const std::vector<std::uint64_t>& seenBlocks, std::vector<char>& buffer)
        : routed_(routed), grid_(grid), blocks_(blocks), seenGrid_(seenGrid), seenBlocks_(seenBlocks),
          changed_(buffer) {
        Refresh();
    }
    void Refresh() {
        const std::size_t n =
            std::min(std::min(grid_.size(), blocks_.size()), std::min(seenGrid_.size(), seenBlocks_.size()));
        changed_.resize(n);
        for (std::size_t x = 0; x < n; ++x)
            changed_[x] = grid_[x] != seenGrid_[x] || blocks_[x] != seenBlocks_[x];
    }
    bool operator()(std::size_t cellIndex, std::int32_t first, std::int32_t last) const {
        if (cellIndex < routed_.size() && routed_[cellIndex] != 0) return true;
        for (std::int32_t x = first < 0 ? 0 : first; x <= last; ++x) {
            const auto at = static_cast<std::size_t>(x);
            if (at >= changed_.size() || changed_[at] != 0) return true; // outside the grid: no column count
        }
        return false;
    }

private:
    const std::vector<char>& routed_;
    const std::vector<std::uint64_t>& grid_;
    const std::vector<std::uint64_t>& blocks_;
    const std::vector<std::uint64_t>& seenGrid_;
    const std::vector<std::uint64_t>& seenBlocks_;
    std::vector<char>& changed_; // the caller's, kept between scans
};

// Starts a fall, in gravity order, for every piece that can move down.
class GravityFallDetector {
public:
    GravityFallDetector(std::vector<ICell*>& sortedCells, GravityDestinationSearcher& destinationSearcher,
                        GravityFallLogic& fallLogic, GravityBlockerTracker& gravityBlockerTracker,
                        IGameBoard& gameBoard);
    virtual ~GravityFallDetector() = default;
    const std::vector<ICell*>& SortedCells() const { return sortedCells_; }
    // True when a piece was sent on a fall.
    bool DetectFalls() {
        keptCells_.clear(); // what a full scan finds is not kept: it may follow changes never compared
        return DetectFallsAllPriorities();
    }
    // The same, for the pieces `changed` names by their cell's place in the order and their
    // columns (first to last), asked as the scan goes. A cell whose own column has not changed
    // since the previous scan holds what it held then, so what that scan read of it is used
    // instead of reading its piece. Given `missed`, every piece is read, as the full scan reads
    // them, and each fall started by one `changed` leaves out, and each cell whose kept reading
    // differs from the live one, is counted there.
    bool DetectFallsInColumns(ChangedColumns& changed, std::int64_t* missed = nullptr);
    bool PieceCanFall(IPiece* piece) const;
    // Cells whose kept reading stood in for their piece.
    std::int64_t KeptCellsUsed() const { return keptCellsUsed_; }
    static GravityBusyState* TryFindGravityBusyStateAtOrBelow(const ICell* cell, const ICells& cells);

protected:
    virtual bool DetectFallsAllPriorities();
    bool DetectFall(IPiece* piece);

private:
    // What a column scan read of a cell: its column, and whether it holds the primary cell of a
    // piece, with the columns that piece stands in.
    struct KeptCell {
        bool known = false;
        bool primary = false;
        std::int32_t column = 0;
        std::int32_t first = 0;
        std::int32_t last = 0;
    };

    std::vector<ICell*>& sortedCells_;
    std::vector<KeptCell> keptCells_; // by place in sortedCells_
    std::int64_t keptCellsUsed_ = 0;
    GravityDestinationSearcher& destinationSearcher_;
    GravityFallLogic& fallLogic_;
    GravityBlockerTracker& gravityBlockerTracker_;
    IGameBoard& gameBoard_;
};

} // namespace BoardEngine
