#pragma once

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/Coord.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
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
class ICellTraitBlockDownwardsGravity;
class ICells;
class IGameBoard;
class IGameboardConfig;
class IPiece;
class Piece;
class TimedCellGravityBlocks;

// The busy state of every running fall, under the cell it currently falls into. Falls move cell
// by cell on every tick, so the grid's coordinates are kept in a table by cell; any other in a map.
class ActiveGravityStates {
public:
    void Resize(std::int32_t columns, std::int32_t rows);
    // Taken by reference: a fall sets its state at every cell it enters, and keeps its own.
    void SetStateAtCoord(Coord coord, const std::shared_ptr<GravityBusyState>& state);
    // RemoveAtCoord(from) then SetStateAtCoord(to, state); where `from` holds `state`, it is moved
    // on: a fall crosses a cell on most ticks, and a count taken and given back is an atomic pair.
    void MoveStateAtCoord(Coord from, Coord to, const std::shared_ptr<GravityBusyState>& state);
    void RemoveAtCoord(Coord coord) {
        if (InTable(coord))
            byCell_[Index(coord)].reset();
        else
            outside_.erase(coord);
    }
    GravityBusyState* TryGetGravityBusyStateAt(Coord coord) const;
    // Where the table keeps a coordinate's state, or -1 where the map does, for the table's size then.
    std::ptrdiff_t TableIndex(Coord coord) const {
        return InTable(coord) ? static_cast<std::ptrdiff_t>(Index(coord)) : -1;
    }
    std::int32_t TableColumns() const { return columns_; }
    std::int32_t TableRows() const { return rows_; }
    GravityBusyState* AtTableIndex(std::size_t index) const { return byCell_[index].get(); }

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

// Places in the gravity order, as bits, with each column's places at hand: a pass steps in gravity
// order through only the places marked, and can take in a whole column while it runs.
class SortedCellMarks {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // `placeColumns` holds each place's column; a place outside columns 0..columns-1 is in none.
    // Given each place's row too, each column's places from every row up are kept as well (in the
    // same block), so taking in a column from a row costs one look-up a word.
    void Build(const std::vector<std::int32_t>& placeColumns, std::size_t columns,
               const std::vector<std::int32_t>* placeRows = nullptr);
    std::size_t Places() const { return places_; }
    std::size_t Columns() const { return columns_; }
    void Clear() { std::fill_n(marks_.begin(), words_, 0); }
    // Both built for the same places.
    void CopyMarksFrom(const SortedCellMarks& other) {
        std::copy_n(other.marks_.begin(), std::min(words_, other.words_), marks_.begin());
    }
    void Set(std::size_t place, bool on) {
        if (place >= places_) return;
        const std::uint64_t bit = std::uint64_t{1} << (place & 63u);
        if (on)
            marks_[place >> 6] |= bit;
        else
            marks_[place >> 6] &= ~bit;
    }
    bool Has(std::size_t place) const {
        return place < places_ && (marks_[place >> 6] & (std::uint64_t{1} << (place & 63u))) != 0;
    }
    void AddColumn(std::size_t column);
    // The column's places whose row (`placeRows`, by place, the rows Build was given if any) is
    // `row` or above, or below 0.
    void AddColumnFrom(std::size_t column, std::int32_t row, const std::vector<std::int32_t>& placeRows);
    // The column's places that one of the `moved` rows (as ChangedColumns::RowBit sets them)
    // reaches: those whose `reach` (by place, as ChangedColumns::Reach makes it) holds one. With
    // the rows built in, a place's reach is taken to hold no row above its own (as Reach makes
    // it for a place in a row), so the places below the lowest moved row are not asked.
    void AddColumnReached(std::size_t column, std::uint64_t moved, const std::vector<std::uint64_t>& reach);
    void AddAll();
    // The first marked place at or after `from`, or npos.
    std::size_t Next(std::size_t from) const { return NextIn(marks_.data(), words_, from); }
    std::size_t Count() const;
    // The marks' words, which hold where they are until Build: a walk that keeps them at hand
    // steps and sets through them with NextIn and SetIn.
    std::uint64_t* Words() { return marks_.data(); }
    std::size_t WordCount() const { return words_; }
    static std::size_t NextIn(const std::uint64_t* marks, std::size_t words, std::size_t from) {
        std::size_t w = from >> 6;
        if (w >= words) return npos;
        std::uint64_t word = marks[w] & (~std::uint64_t{0} << (from & 63u));
        while (word == 0) {
            if (++w >= words) return npos;
            word = marks[w];
        }
        return w * 64 + static_cast<std::size_t>(std::countr_zero(word));
    }
    // Asked and set for a place below Places().
    static bool HasIn(const std::uint64_t* marks, std::size_t place) {
        return (marks[place >> 6] & (std::uint64_t{1} << (place & 63u))) != 0;
    }
    static void SetIn(std::uint64_t* marks, std::size_t place, bool on) {
        const std::uint64_t bit = std::uint64_t{1} << (place & 63u);
        marks[place >> 6] = on ? marks[place >> 6] | bit : marks[place >> 6] & ~bit;
    }

private:
    // The column's places from `row` up and those in no row, or null where the rows were not built.
    const std::uint64_t* ColumnFrom(std::size_t column, std::int32_t row) const {
        if (rowTables_ == 0) return nullptr;
        const std::size_t at = row < 0 ? 0 : std::min(static_cast<std::size_t>(row), rowTables_ - 1);
        return marks_.data() + ((columns_ + 1) + column * rowTables_ + at) * words_;
    }

    std::size_t places_ = 0;
    std::size_t columns_ = 0;
    std::size_t words_ = 0;
    // Rows kept a column: one past the highest row, and one for above it; 0 when not built.
    std::size_t rowTables_ = 0;
    // The marks (words_), then each column's places (words_ a column), then, by column, its
    // places from each row up (words_ a row), in one block.
    std::vector<std::uint64_t> marks_;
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
    // A drop collectable with nowhere to go but out of the bottom edge: it leaves its cell and falls
    // below the board, as many rows as it is tall; its landing there is announced.
    void OnDetachedPieceShouldReachBottom(IPiece* piece, Coord pieceSize);
    bool IsCellOccupiedByFall(const ICell* cell) const;
    // Most pieces asked have no fall: their clear bit tells without a look-up.
    bool HasFall(const IPiece* piece) const {
        return (fallingBits_ & FallBit(piece)) != 0 && FindFall(piece) != nullptr;
    }
    void RebuildCellMap();
    const IGameboardConfig& Config() const { return *gameboardConfig_; }
    // Steps every cell's piece, and counts each falling piece the column filter would have passed over.
    void SetCrossCheckColumns(bool value) { crossCheckColumns_ = value; }
    std::int64_t StepsMissedByColumns() const { return stepsMissedByColumns_; }
    std::int64_t CellsPassedOver() const { return cellsPassedOver_; }
    // Of those, seen only by the cross-check: cells of a column that held a fall.
    std::int64_t CellsPassedOverBesideFalls() const { return cellsPassedOverBesideFalls_; }
    // Changes made while the steps ran that were followed from the grid's log alone.
    std::int64_t ChangesFollowedFromLog() const { return changesFollowedFromLog_; }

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
        // A running fall owns itself, so no list of owners is kept: EraseFall (or the logic's
        // end) takes it back.
        std::shared_ptr<Fall> self;
    };
    // True when the fall has ended. `moved`: this tick's Move was already made.
    bool StepFall(Fall& fall, bool moved);
    void Move(GravityBusyState& busyState, float dt);
    // The piece's fall, or null: the falls' slots first, then the running falls (a few at a time).
    Fall* FindFall(const IPiece* piece) const {
        const FallSlot& slot = fallSlots_[FallSlotOf(piece)];
        if (slot.piece == piece) return slot.fall;
        for (const Falling& falling : fallOrder_)
            if (falling.piece == piece) return falling.fall;
        return nullptr;
    }
    void Land(Fall& fall, bool reportLanding);
    void StepPiece(IPiece* piece);
    // The part of a step past moving within the cell: the fall crosses into its next cell or ends.
    void StepCrossing(Fall& fall, bool moved);
    // A step of a fall found: on within its cell, or StepCrossing.
    void StepFound(Fall& fall, float dt);
    void EraseFall(const IPiece* piece);
    void KeepForReuse(std::shared_ptr<Fall> fall);
    // A fall being stepped (innermost first): one its step drops from the map is held here, not
    // made again, until the step returns.
    struct Stepping {
        const Fall* fall = nullptr;
        std::shared_ptr<Fall> dropped;
        Stepping* outer = nullptr;
    };
    // Steps the falls at the marked places in order, until the end or a change calls for every
    // cell (then `everyCell` is set): returns the place the walk goes on from, counting into `visited`.
    std::size_t WalkMarkedPlaces(bool& everyCell, std::size_t& visited);
    // Whether the piece in sorted cell `i` is a fall to step there.
    bool StepsAt(std::size_t i, IPiece*& piece) const;
    // Whether the places' columns, rows and marks were built for the order and grid as they are.
    bool PlacesHold(const GridChanges& changes, std::int32_t gridColumns, std::int32_t gridRows) const;
    void BuildPlaces(const GridChanges& changes, std::int32_t gridColumns, std::int32_t gridRows);
    // Marks the places of the falling pieces as this tick begins, with the grid's counts then,
    // and gathers their FallBits; returns how many columns hold a fall.
    std::size_t MarkFallingColumns();
    // A cell not marked can hold a falling piece only once a change to it was logged: takes in
    // each logged cell's place (a column's places from the logged row up where a change names no
    // one place), or every cell after a change anywhere or one the log no longer holds.
    void FollowChanges(bool& everyCell);
    void FollowLoggedChanges(bool& everyCell);
    // The index of a coordinate in placeOfCell_, or -1 off the grid.
    std::ptrdiff_t PlaceIndex(Coord at) const {
        if (at.x < 0 || at.y < 0 || at.x >= placeColumns_ || at.y >= placeRows_) return -1;
        return static_cast<std::ptrdiff_t>(at.x) * placeRows_ + at.y;
    }
    // One bit per piece, by its address: every falling piece's bit is set (a piece that stopped
    // may keep its bit until the next tick starts the mask afresh), so a clear bit tells, without
    // a look-up, that the piece in a cell has no fall to step.
    static std::uint64_t FallBit(const IPiece* piece) { return std::uint64_t{1} << FallSlotOf(piece); }
    static std::size_t FallSlotOf(const IPiece* piece) {
        const auto bits = reinterpret_cast<std::uintptr_t>(piece) >> 4;
        return static_cast<std::size_t>((bits ^ (bits >> 6) ^ (bits >> 12)) & 63u);
    }

    IGameBoard& gameBoard_;
    ActiveGravityStates& activeGravityStates_;
    std::vector<ICell*>& sortedCells_;
    TimedCellGravityBlocks& timedCellGravityBlocks_;
    GravityDestinationSearcher& destinationSearcher_;
    std::shared_ptr<const IGameboardConfig> gameboardConfig_;
    // By coordinate of the grid (column after column), the cell a fall into it goes on to, if any.
    struct NextCell {
        Coord to;
        bool any = false;
        std::int32_t state = -1; // the TableIndex of `to` in activeGravityStates_, if any
    };
    std::vector<NextCell> nextCells_;
    std::int32_t nextColumns_ = 0;
    std::int32_t nextRows_ = 0;
    // The table's size the indices were taken for; whether it still has it, as the tick began.
    std::int32_t statesColumns_ = 0;
    std::int32_t statesRows_ = 0;
    bool stateIndicesHold_ = false;
    // Every step finds its fall: by the piece's FallBit, a slot holds the first fall started
    // there, cleared as it ends (a fall in a slot is also in fallOrder_).
    struct FallSlot {
        const IPiece* piece = nullptr;
        Fall* fall = nullptr;
    };
    std::array<FallSlot, 64> fallSlots_{};
    // A running fall's piece, with its FallBit and its fall; a Piece is kept as one (its type never
    // changes), with the cell the last marks found it in, that cell's place and its column: a fall
    // still in that cell is marked again without finding its place.
    struct Falling {
        IPiece* piece = nullptr;
        std::uint64_t bit = 0;
        Fall* fall = nullptr;
        const Piece* made = nullptr;
        const ICell* markedCell = nullptr;
        std::uint32_t markedPlace = 0;
        std::uint32_t markedColumn = 0;
    };
    std::vector<Falling> fallOrder_;                // the order falls were started in
    std::uint64_t fallingBits_ = 0;                 // FallBit of every piece in fallOrder_, at least
    std::vector<std::shared_ptr<Fall>> spareFalls_; // ended falls, made again for the next pieces
    Stepping* stepping_ = nullptr;
    // Read as a tick begins: a board's step and the falls' top speed hold for the whole tick.
    float tickDelta_ = 0.0f;
    float maxSpeed_ = 0.0f;
    std::vector<IPiece*> detachedFallingPieces_;
    std::vector<std::int32_t> sortedColumns_; // the column of each sorted cell
    std::vector<std::int32_t> sortedRows_;    // the row of each sorted cell
    std::vector<char> fallingColumns_;        // the columns holding a fall as the tick began
    SortedCellMarks toStep_; // the falls' places, those changed since, and places in no column
    std::vector<std::uint32_t> outsideColumns_; // places in no column
    std::vector<std::int32_t> lowestTaken_;     // by column: the row from which every place is marked
    std::vector<std::int32_t> placeOfCell_;     // by coordinate on the grid: its place, or -1
    // By place: the fall of a Piece the marks found standing there, while `marks` is placedMarks_
    // (moved on by every fall started, too). The walk asks only whether the fall still runs and
    // its piece still stands there, not the piece's kind, its bit or its fall.
    struct PlacedFall {
        Fall* fall = nullptr;
        std::uint64_t marks = 0;
    };
    std::vector<PlacedFall> placedFalls_;
    // The fall placed at place i, if it still runs and its piece still stands in `cell` (the
    // order's cell there now) as the cell's main piece: the fall a read of the cell finds.
    static Fall* PlacedHere(const PlacedFall* placed, std::size_t count, std::uint64_t marks, std::size_t i,
                            const ICell* cell);
    // While the changes are followed: counts into stepsMissedByColumns_ a fall placed at place i
    // that the walk would step there and a read of the cell would not.
    void CrossCheckPlaced(std::size_t i);
    std::uint64_t placedMarks_ = 1; // moved on by each new set of marks
    std::int32_t placeColumns_ = 0;
    std::int32_t placeRows_ = 0;
    bool placesUnique_ = true;
    std::uint64_t countFollowed_ = 0;
    std::uint64_t logFollowed_ = 0;              // how far the grid's log was read this tick
    const GridChanges* changesAtTick_ = nullptr; // the grid's counts, found as the tick began
    std::uint64_t countAtMarks_ = 0;             // the grid's count as the marks were made
    std::size_t markedColumns_ = 0;              // the columns holding a fall then
    std::size_t detachedAtMarks_ = 0;            // and the falls in no cell
    bool fallsChanged_ = true;                   // a fall started or ended since
    std::uint64_t anywhereAtTick_ = 0;
    std::size_t columnsAtTick_ = 0;
    bool crossCheckColumns_ = false;
    std::int64_t stepsMissedByColumns_ = 0;
    std::int64_t cellsPassedOver_ = 0;
    std::int64_t cellsPassedOverBesideFalls_ = 0;
    std::int64_t changesFollowedFromLog_ = 0;
    std::unordered_set<const IPiece*> piecesFallingToBottom_;
    ICells& cells_;
    Engine::Subscription removedSubscription_;
    Engine::Subscription detachedSubscription_;
};

// Whether a scan must read the piece of a sorted cell: its cell is routed by a modifier, or a
// change since the previous scan began, in the grid's or the blocks' logs, lies in its column at
// or below its row (what a piece's fall finds rests only on its own cell and those below it), or,
// once a reading told how far down it rested, between that row and its own. For a piece
// standing in several cells, any change in its columns counts. Only a fall the scan starts
// changes the grid while it runs, so the logs are read on after each one, and a change the scan
// itself makes is seen by the pieces after it. A log that no longer holds every change since the
// previous scan counts every column as moved from its lowest row.
class ChangedColumns {
public:
    static constexpr std::int32_t kNone = INT32_MAX;
    // `routedPlaces` lists the places `routed` marks; `seenGridLog` and `seenBlocksLog` are the
    // logs' ends as the previous scan began.
    ChangedColumns(const std::vector<char>& routed, const std::vector<std::uint32_t>& routedPlaces,
                   const GridChanges& grid, const GridChanges& blocks, std::uint64_t seenGridLog,
                   std::uint64_t seenBlocksLog, std::vector<std::int32_t>& buffer,
                   std::vector<std::uint64_t>& rowsBuffer)
        : routed_(routed), routedPlaces_(routedPlaces), grid_(grid), blocks_(blocks), gridRead_(seenGridLog),
          blocksRead_(seenBlocksLog), lowest_(buffer), rows_(rowsBuffer) {
        Start();
    }
    // Leaves the buffers, which outlive it, as the next scan takes them: no row moved.
    ~ChangedColumns();
    // Called after each fall the scan starts; a log that has not grown leaves every column as it was.
    void Refresh() {
        if (LogsGrew()) ReadLogs();
    }
    // Marks the routed places and the places a moved row reaches (`reach`, by place, as Reach
    // makes it), and those reached by each row that moves from then on.
    void Follow(SortedCellMarks& marks, const std::vector<std::uint64_t>& reach) {
        follower_ = &marks;
        followerReach_ = &reach;
        if (marks.Columns() != lowest_.size()) {
            marks.AddAll();
            return;
        }
        for (std::uint32_t place : routedPlaces_)
            marks.Set(place, true);
        if (rows_.size() <= static_cast<std::size_t>(kRowBits)) { // every column has its bit
            for (std::uint64_t columns = movedColumns_; columns != 0; columns &= columns - 1) {
                const auto x = static_cast<std::size_t>(std::countr_zero(columns));
                marks.AddColumnReached(x, rows_[x], reach);
            }
            return;
        }
        for (std::size_t x = 0; x < rows_.size(); ++x)
            if (rows_[x] != 0) marks.AddColumnReached(x, rows_[x], reach);
    }
    // The questions below, asked through the buffers' data as Start sized them: those pointers
    // hold for the whole scan (only what they point at moves as falls start), so a walk that
    // keeps a copy need not load them again after every call it makes.
    struct Moved {
        const std::uint64_t* rows;
        const std::int32_t* lowest;
        std::size_t columns;
        const char* routed;
        std::size_t routedCount;

        bool Routed(std::size_t cellIndex) const { return cellIndex < routedCount && routed[cellIndex] != 0; }
        bool operator()(std::size_t cellIndex, std::int32_t first, std::int32_t last) const {
            if (Routed(cellIndex)) return true;
            for (std::int32_t x = first < 0 ? 0 : first; x <= last; ++x) {
                const auto at = static_cast<std::size_t>(x);
                if (at >= columns || rows[at] != 0) return true; // outside the grid: no count
            }
            return false;
        }
        bool At(std::size_t cellIndex, std::int32_t x, std::int32_t y) const {
            if (Routed(cellIndex)) return true;
            if (x < 0 || static_cast<std::size_t>(x) >= columns) return true;
            const std::int32_t at = lowest[static_cast<std::size_t>(x)];
            return at != kNone && (y < 0 || at <= y);
        }
        bool Reaches(std::size_t cellIndex, std::int32_t x, std::uint64_t reach) const {
            if (Routed(cellIndex)) return true;
            if (static_cast<std::size_t>(static_cast<std::uint32_t>(x)) >= columns) return true; // x < 0 too
            return (rows[static_cast<std::size_t>(x)] & reach) != 0;
        }
    };
    Moved Rows() const { return Moved{rowsAt_, lowestAt_, columns_, routedAt_, routedCount_}; }
    // Whether anything moved in columns first to last.
    bool operator()(std::size_t cellIndex, std::int32_t first, std::int32_t last) const {
        return Rows()(cellIndex, first, last);
    }
    // Whether anything moved in column x at or below row y.
    bool At(std::size_t cellIndex, std::int32_t x, std::int32_t y) const {
        return Rows().At(cellIndex, x, y);
    }
    // Whether anything moved in column x among the rows `reach` holds (as Reach makes it).
    bool Reaches(std::size_t cellIndex, std::int32_t x, std::uint64_t reach) const {
        return Rows().Reaches(cellIndex, x, reach);
    }
    // Whether a modifier routes the place: it is read whatever moved.
    bool Routed(std::size_t cellIndex) const { return Rows().Routed(cellIndex); }
    // Whether anything moved in column x from row `from` up to row `to` (from <= to).
    bool Between(std::size_t cellIndex, std::int32_t x, std::int32_t from, std::int32_t to) const {
        return Reaches(cellIndex, x, Reach(from, to));
    }
    // The rows from `from` up to `to` as the moved rows are kept; every row, for a row below 0.
    static std::uint64_t Reach(std::int32_t from, std::int32_t to) {
        return to < 0 ? ~std::uint64_t{0} : RowBits(from, to);
    }
    // Whether a log no longer held every change since it was last read.
    bool Overrun() const { return overrun_; }
    // The bit a change at row y sets in its column's rows: one a row, the last standing for that row
    // and every one above; a row below 0 (a whole column) sets them all.
    static std::uint64_t RowBit(std::int32_t y) {
        // One test for the rows a board has (below 0 reads as past the last bit too).
        const auto row = static_cast<std::uint32_t>(y);
        if (row < kRowBits - 1) [[likely]]
            return std::uint64_t{1} << row;
        return y < 0 ? ~std::uint64_t{0} : std::uint64_t{1} << (kRowBits - 1);
    }
    // Reach(0, y), and Reach(y, y), which is RowBit(y), without the general clamps.
    static std::uint64_t ReachUpTo(std::int32_t y) {
        return y < 0 || y >= kRowBits - 1 ? ~std::uint64_t{0} : (std::uint64_t{2} << y) - 1;
    }
    static std::uint64_t RowBits(std::int32_t from, std::int32_t to) {
        const std::int32_t high = to < kRowBits - 1 ? to : kRowBits - 1;
        const std::int32_t low = from < 0 ? 0 : (from < high ? from : high);
        const std::uint64_t upTo =
            high == kRowBits - 1 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high + 1)) - 1;
        return upTo & ~((std::uint64_t{1} << low) - 1);
    }

private:
    bool LogsGrew() const { return grid_.LogEnd() != gridRead_ || blocks_.LogEnd() != blocksRead_; }
    void Start();
    void ReadLogs();
    // Reads both logs on from where they were read, calling `lower(x, y)` for each change; false
    // when one no longer holds them all.
    template <class F> bool ReadBothLogs(F&& lower);
    // Takes column x in from row y up.
    void Lower(std::size_t x, std::int32_t y);

    const std::vector<char>& routed_;
    const std::vector<std::uint32_t>& routedPlaces_;
    const GridChanges& grid_;
    const GridChanges& blocks_;
    std::uint64_t gridRead_;   // how far the grid's log was read
    std::uint64_t blocksRead_; // and the blocks'
    static constexpr std::int32_t kRowBits = 64;
    std::vector<std::int32_t>& lowest_; // the caller's, kept between scans: kNone, or the lowest moved row
    std::vector<std::uint64_t>& rows_;  // the caller's too: by column, RowBit of each moved row
    std::uint64_t movedColumns_ = 0;    // of columns 0..63, those with a moved row
    // The buffers' and the routed marks' data, taken once they are sized: asked for every place read.
    std::uint64_t* rowsAt_ = nullptr;
    std::int32_t* lowestAt_ = nullptr;
    std::size_t columns_ = 0;
    const char* routedAt_ = nullptr;
    std::size_t routedCount_ = 0;
    SortedCellMarks* follower_ = nullptr;
    const std::vector<std::uint64_t>* followerReach_ = nullptr;
    bool overrun_ = false;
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
    // columns (first to last), asked as the scan goes. A cell whose column has not changed at or
    // below it since the previous scan holds what it held then, so what that scan read of it is used
    // instead of reading its piece. Given `missed`, every piece is read, as the full scan reads
    // them, and each fall started by one `changed` leaves out, and each cell whose kept reading
    // differs from the live one, is counted there.
    bool DetectFallsInColumns(ChangedColumns& changed, std::int64_t* missed = nullptr);
    bool PieceCanFall(IPiece* piece) const;
    // Cells whose kept reading stood in for their piece.
    std::int64_t KeptCellsUsed() const { return keptCellsUsed_; }
    // Cells a column scan stepped over without looking at what it kept of them: their column had
    // not changed and nothing kept asked for them to be read.
    std::int64_t CellsSteppedOver() const { return cellsSteppedOver_; }
    // Of those, the cells of a changed column that none of its changes reached.
    std::int64_t CellsBelowChangesSteppedOver() const { return cellsBelowChangesSteppedOver_; }
    // Pieces not asked again although their column changed below them: only below the row their
    // last reading rested on.
    std::int64_t ReadsLeftBelowSupports() const { return readsLeftBelowSupports_; }
    // Pieces asked again that were told without the full search that they rest on the piece below.
    std::int64_t SearchesLeftOut() const { return searchesLeftOut_; }
    static GravityBusyState* TryFindGravityBusyStateAtOrBelow(const ICell* cell, const ICells& cells);

protected:
    virtual bool DetectFallsAllPriorities();
    bool DetectFall(IPiece* piece);

private:
    // What a column scan read of a cell: its column, and whether it holds the primary cell of a
    // piece, with whether that piece stands in several cells and the columns it stands in; and
    // (in reach_) the rows of its column that reading rests on.
    struct KeptCell {
        bool known = false;
        bool primary = false;
        bool several = false;
        std::int32_t column = 0;
        std::int32_t first = 0;
        std::int32_t last = 0;
    };

    std::vector<ICell*>& sortedCells_;
    // A cell whose kept reading cannot decide from its own column below it alone: none kept yet,
    // the primary cell of a piece in several cells, or a cell in no column (of `columns`).
    static bool ReadWhateverChanged(const KeptCell& kept, std::size_t columns) {
        return !kept.known || (kept.primary && kept.several) || kept.column < 0 ||
               static_cast<std::size_t>(kept.column) >= columns;
    }
    void StartKeeping();
    // The column scan's walk over the places: every place, counting into `missed`, for the
    // cross-check, else only the marked ones.
    template <bool kEveryCell> bool ScanPlaces(ChangedColumns& changed, std::int64_t& missed);

    std::vector<KeptCell> keptCells_;  // by place in sortedCells_
    std::vector<std::uint64_t> reach_; // by place: ChangedColumns::Reach of the rows its reading rests on
    // By place: whether the cell had a trait that may block a fall from it. Only the bit is kept,
    // never the trait: a trait taken away while the game runs would leave it dangling.
    std::vector<std::uint8_t> mayBlock_;
    SortedCellMarks alwaysRead_; // the places ReadWhateverChanged names
    SortedCellMarks toRead_;     // a scan's: those, the routed places and the changed columns'
    std::vector<std::int32_t> placeColumns_;
    std::vector<std::int32_t> placeRows_;
    std::int64_t keptCellsUsed_ = 0;
    std::int64_t cellsSteppedOver_ = 0;
    std::int64_t cellsBelowChangesSteppedOver_ = 0;
    std::int64_t readsLeftBelowSupports_ = 0;
    std::int64_t searchesLeftOut_ = 0;
    GravityDestinationSearcher& destinationSearcher_;
    GravityFallLogic& fallLogic_;
    GravityBlockerTracker& gravityBlockerTracker_;
    IGameBoard& gameBoard_;
};

} // namespace BoardEngine
