#include "board/engine/gravity/GravityFallLogic.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/gravity/GravityBlocks.h"
#include "board/engine/gravity/GravityDestinationSearcher.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/grid/Cell.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/Cells.h"
#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/Piece.h"
#include "board/engine/pieces/RoutedPieceSignals.h"

#include <algorithm>
#include <bit>
#include <typeinfo>

namespace BoardEngine {

void SortedCellMarks::Build(const std::vector<std::int32_t>& placeColumns, std::size_t columns,
                            const std::vector<std::int32_t>* placeRows) {
    places_ = placeColumns.size();
    columns_ = columns;
    words_ = (places_ + 63) / 64;
    // Rows above 63 share the rows' last bit: such a board keeps no tables.
    std::int32_t highest = -1;
    bool rowsFit = placeRows != nullptr && placeRows->size() == places_;
    if (rowsFit)
        for (std::int32_t row : *placeRows)
            highest = std::max(highest, row);
    rowsFit = rowsFit && highest < 63;
    rowTables_ = rowsFit ? static_cast<std::size_t>(highest) + 2 : 0;
    marks_.assign(words_ * (columns_ + 1 + columns_ * rowTables_), 0);
    // Through locals: the marks are words of the sizes' own type, so each store would otherwise
    // have every size read again.
    const std::size_t places = places_;
    const std::size_t columnCount = columns_;
    const std::size_t words = words_;
    const std::size_t rowTables = rowTables_;
    std::uint64_t* const marks = marks_.data();
    std::uint64_t* const tables = marks + (columnCount + 1) * words;
    const std::int32_t* const rows = rowTables != 0 ? placeRows->data() : nullptr;
    for (std::size_t place = 0; place < places; ++place) {
        const std::int32_t x = placeColumns[place];
        if (x < 0 || static_cast<std::size_t>(x) >= columnCount) continue;
        const std::uint64_t bit = std::uint64_t{1} << (place & 63u);
        const std::size_t word = place >> 6;
        marks[(static_cast<std::size_t>(x) + 1) * words + word] |= bit;
        if (rowTables == 0) continue;
        // Set at its own row (every row for one below 0), then carried down to the rows below.
        const std::int32_t row = rows[place];
        std::uint64_t* const table = tables + static_cast<std::size_t>(x) * rowTables * words;
        if (row < 0)
            for (std::size_t r = 0; r < rowTables; ++r)
                table[r * words + word] |= bit;
        else
            table[static_cast<std::size_t>(row) * words + word] |= bit;
    }
    for (std::size_t x = 0; x < columnCount && rowTables > 1; ++x) {
        std::uint64_t* const table = tables + x * rowTables * words;
        for (std::size_t r = rowTables - 1; r-- > 0;)
            for (std::size_t w = 0; w < words; ++w)
                table[r * words + w] |= table[(r + 1) * words + w];
    }
}

void SortedCellMarks::AddColumn(std::size_t column) {
    if (column >= columns_) return;
    const std::uint64_t* from = marks_.data() + (column + 1) * words_;
    for (std::size_t w = 0; w < words_; ++w)
        marks_[w] |= from[w];
}

void SortedCellMarks::AddColumnFrom(std::size_t column, std::int32_t row,
                                    const std::vector<std::int32_t>& placeRows) {
    if (row <= 0) {
        AddColumn(column);
        return;
    }
    if (column >= columns_) return;
    if (const std::uint64_t* table = ColumnFrom(column, row)) {
        for (std::size_t w = 0; w < words_; ++w)
            marks_[w] |= table[w];
        return;
    }
    const std::uint64_t* from = marks_.data() + (column + 1) * words_;
    for (std::size_t w = 0; w < words_; ++w)
        for (std::uint64_t word = from[w]; word != 0; word &= word - 1) {
            const std::size_t place = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
            if (place >= placeRows.size() || placeRows[place] >= row || placeRows[place] < 0)
                marks_[w] |= word & -word;
        }
}

void SortedCellMarks::AddColumnReached(std::size_t column, std::uint64_t moved,
                                       const std::vector<std::uint64_t>& reach) {
    if (column >= columns_ || moved == 0) return;
    // A place below the lowest moved row reaches none of them; one already marked needs no asking.
    const std::uint64_t* table = ColumnFrom(column, std::countr_zero(moved));
    const std::uint64_t* from = table != nullptr ? table : marks_.data() + (column + 1) * words_;
    const bool checked = reach.size() < places_;
    for (std::size_t w = 0; w < words_; ++w)
        for (std::uint64_t word = from[w] & ~marks_[w]; word != 0; word &= word - 1) {
            const std::size_t place = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
            if ((checked && place >= reach.size()) || (moved & reach[place]) != 0) marks_[w] |= word & -word;
        }
}

void SortedCellMarks::AddAll() {
    std::fill_n(marks_.begin(), words_, ~std::uint64_t{0});
    if (places_ % 64 != 0) marks_[words_ - 1] = (std::uint64_t{1} << (places_ % 64)) - 1;
}

void ChangedColumns::Start() {
    const std::size_t n = std::min(grid_.Columns().size(), blocks_.Columns().size());
    // The buffers keep their size from scan to scan, and the previous scan cleared what it moved.
    if (lowest_.size() != n || rows_.size() != n) {
        lowest_.assign(n, kNone);
        rows_.assign(n, 0);
    }
    rowsAt_ = rows_.data();
    lowestAt_ = lowest_.data();
    columns_ = n;
    routedAt_ = routed_.data();
    routedCount_ = routed_.size();
    ReadLogs();
}

ChangedColumns::~ChangedColumns() {
    // A column's rows or lowest row are only set along with its bit, while every column has one.
    if (columns_ > 64) {
        std::fill_n(lowestAt_, columns_, kNone);
        std::fill_n(rowsAt_, columns_, std::uint64_t{0});
        return;
    }
    for (std::uint64_t columns = movedColumns_; columns != 0; columns &= columns - 1) {
        const auto x = static_cast<std::size_t>(std::countr_zero(columns));
        lowestAt_[x] = kNone;
        rowsAt_[x] = 0;
    }
}

// Run for every logged change a scan reads, in ReadLogs' loops.
[[gnu::always_inline]] inline void ChangedColumns::Lower(std::size_t x, std::int32_t y) {
    if (x >= columns_) return;
    const std::uint64_t fresh = RowBit(y) & ~rowsAt_[x];
    rowsAt_[x] |= fresh;
    if (fresh != 0 && x < 64) movedColumns_ |= std::uint64_t{1} << x;
    if (fresh != 0 && follower_ != nullptr) follower_->AddColumnReached(x, fresh, *followerReach_);
    lowestAt_[x] = std::min(lowestAt_[x], y);
}

template <class F> bool ChangedColumns::ReadBothLogs(F&& lower) {
    // A log that has not grown since holds nothing to read.
    const bool held = (grid_.LogEnd() == gridRead_ || grid_.ForEachLoggedSince(gridRead_, lower)) &&
                      (blocks_.LogEnd() == blocksRead_ || blocks_.ForEachLoggedSince(blocksRead_, lower));
    gridRead_ = grid_.LogEnd();
    blocksRead_ = blocks_.LogEnd();
    return held;
}

void ChangedColumns::ReadLogs() {
    // As Lower, with the buffers at hand: the logs hold every change a fall makes, read one by one.
    std::uint64_t* const rows = rowsAt_;
    std::int32_t* const lowest = lowestAt_;
    const std::size_t columns = columns_;
    SortedCellMarks* const follower = follower_;
    std::uint64_t moved = 0;
    bool held = true;
    if (follower == nullptr) {
        // Nothing follows the rows yet (the scan has not begun): each change is only taken in.
        held = ReadBothLogs([&](std::int32_t x, std::int32_t y) {
            const auto at = static_cast<std::size_t>(x);
            if (at >= columns) return;
            lowest[at] = y < lowest[at] ? y : lowest[at];
            rows[at] |= RowBit(y);
            moved |= at < 64 ? std::uint64_t{1} << at : 0;
        });
    } else {
        held = ReadBothLogs([&](std::int32_t x, std::int32_t y) {
            const auto at = static_cast<std::size_t>(x);
            if (at >= columns) return;
            if (y < lowest[at]) lowest[at] = y;
            const std::uint64_t fresh = RowBit(y) & ~rows[at];
            if (fresh == 0) return;
            rows[at] |= fresh;
            moved |= at < 64 ? std::uint64_t{1} << at : 0;
            follower->AddColumnReached(at, fresh, *followerReach_);
        });
    }
    movedColumns_ |= moved;
    if (held) return;
    // Which rows moved is lost: every column reads as moved from its lowest row.
    overrun_ = true;
    for (std::size_t x = 0; x < columns_; ++x)
        Lower(x, -1);
}

std::size_t SortedCellMarks::Count() const {
    std::size_t count = 0;
    for (std::size_t w = 0; w < words_; ++w)
        count += static_cast<std::size_t>(std::popcount(marks_[w]));
    return count;
}

void ActiveGravityStates::Resize(std::int32_t columns, std::int32_t rows) {
    // States already kept move to the map, which takes any coordinate.
    for (std::int32_t y = 0; y < rows_; ++y)
        for (std::int32_t x = 0; x < columns_; ++x)
            if (auto& state = byCell_[Index(Coord(x, y))]) outside_[Coord(x, y)] = std::move(state);
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    byCell_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), nullptr);
    for (auto it = outside_.begin(); it != outside_.end();) {
        if (!InTable(it->first)) {
            ++it;
            continue;
        }
        byCell_[Index(it->first)] = std::move(it->second);
        it = outside_.erase(it);
    }
}

void ActiveGravityStates::SetStateAtCoord(Coord coord, const std::shared_ptr<GravityBusyState>& state) {
    if (InTable(coord))
        byCell_[Index(coord)] = state;
    else if (state == nullptr)
        outside_.erase(coord);
    else
        outside_[coord] = state;
}

void ActiveGravityStates::MoveStateAtCoord(Coord from, Coord to,
                                           const std::shared_ptr<GravityBusyState>& state) {
    if (InTable(from) && InTable(to)) {
        std::shared_ptr<GravityBusyState>& leaving = byCell_[Index(from)];
        if (leaving == state) {
            byCell_[Index(to)] = std::move(leaving);
            return;
        }
    }
    RemoveAtCoord(from);
    SetStateAtCoord(to, state);
}

GravityBusyState* ActiveGravityStates::TryGetGravityBusyStateAt(Coord coord) const {
    if (InTable(coord)) return byCell_[Index(coord)].get();
    auto it = outside_.find(coord);
    return it == outside_.end() ? nullptr : it->second.get();
}

GravityFallLogic::GravityFallLogic(IGameBoard& gameBoard_, ActiveGravityStates& activeGravityStates_,
                                   std::vector<ICell*>& sortedCells_,
                                   TimedCellGravityBlocks& timedCellGravityBlocks_,
                                   GravityDestinationSearcher& destinationSearcher_,
                                   std::shared_ptr<const IGameboardConfig> gameboardConfig_)
    : gameBoard_(gameBoard_), activeGravityStates_(activeGravityStates_), sortedCells_(sortedCells_),
      timedCellGravityBlocks_(timedCellGravityBlocks_), destinationSearcher_(destinationSearcher_),
      gameboardConfig_(std::move(gameboardConfig_)), cells_(gameBoard_.Pieces().Cells()) {
    removedSubscription_ =
        SubscribePieceRemoved(gameBoard_.Pieces(), [this](IPiece* piece) { StopPieceFalling(piece); });
    detachedSubscription_ = destinationSearcher_.DetachedPieceShouldReachBottom.Subscribe(
        [this](IPiece* piece, Coord pieceSize) { OnDetachedPieceShouldReachBottom(piece, pieceSize); });
    RebuildCellMap();
    // Built with the board, not by its first fall; an order made again later is built by the tick
    // after it, as a walk under way keeps the marks it steps through.
    BuildPlaces(cells_.Changes(), cells_.Columns(), cells_.Rows());
}

GravityFallLogic::~GravityFallLogic() {
    // The falls still running own themselves: taken back here.
    for (const Falling& falling : fallOrder_)
        falling.fall->self.reset();
}

void GravityFallLogic::StartFallLogic(IPiece* piece, Coord from, Coord target, float startingSpeed,
                                      const GravityBusyState* busyStateToCopy) {
    if (HasFall(piece)) return;
    if (startingSpeed < 0.0f) startingSpeed = gameboardConfig_->StartSpeed();
    std::shared_ptr<Fall> fall;
    if (spareFalls_.empty()) {
        fall = Fibers::MakePooledShared<Fall>();
    } else {
        fall = std::move(spareFalls_.back());
        spareFalls_.pop_back();
    }
    fall->piece = piece;
    auto& states = piece->States();
    if (auto* allow = states.GetState<AllowGravityState>(); allow != nullptr && piece->IsBusy()) {
        fall->hadAllowGravity = true;
        fall->interchangeableBusyState = allow->InterchangeableBusyState;
        piece->Busyness().Clear<IBusyState>();
    }
    if (states.HasState<TopSpawnState>()) states.RemoveState<TopSpawnState>();
    const bool entering = states.HasState<PortalEntryState>();
    auto busyState = piece->Busyness().SetShared(Fibers::MakePooledShared<GravityBusyState>());
    busyState->acceleration = gameboardConfig_->Acceleration();
    busyState->comingFrom = from;
    busyState->SetDestination(target);
    busyState->currentSpeed = busyStateToCopy != nullptr ? busyStateToCopy->currentSpeed *
                                                               gameboardConfig_->NewPieceSpeedInheritance()
                                                         : startingSpeed;
    fall->busyState = std::move(busyState);
    if (!entering) piece->SetCell(cells_.Get(target, CellsFilter::AllCells));
    timedCellGravityBlocks_.BlockCellForSeconds(from, gameboardConfig_->StackedPieceFallDelay());
    if (FallSlot& slot = fallSlots_[FallSlotOf(piece)]; slot.piece == nullptr)
        slot = FallSlot{piece, fall.get()};
    Falling falling;
    falling.piece = piece;
    falling.bit = FallBit(piece);
    falling.fall = fall.get();
    falling.made = AsMadePiece(piece);
    fallOrder_.push_back(falling);
    falling.fall->self = std::move(fall);
    fallsChanged_ = true;
    fallingBits_ |= FallBit(piece);
    ++placedMarks_; // the fall may be one made again from a fall placed this tick
}

// Every fall moves on every tick: inlined into its step.
[[gnu::always_inline]] inline void GravityFallLogic::Move(GravityBusyState& busyState, float dt) {
    busyState.currentPositionNormalized += busyState.currentSpeed * dt;
    busyState.currentSpeed += busyState.acceleration * dt;
    busyState.currentSpeed = std::min(busyState.currentSpeed, maxSpeed_);
    const Coord at = busyState.Destination();
    // The table's sizes are never below 0: one unsigned test a side.
    if (static_cast<std::uint32_t>(at.x) >= static_cast<std::uint32_t>(nextColumns_) ||
        static_cast<std::uint32_t>(at.y) >= static_cast<std::uint32_t>(nextRows_))
        return;
    const NextCell& next = nextCells_[static_cast<std::size_t>(at.x) * static_cast<std::size_t>(nextRows_) +
                                      static_cast<std::size_t>(at.y)];
    if (!next.any) return;
    const GravityBusyState* ahead =
        stateIndicesHold_ && next.state >= 0
            ? activeGravityStates_.AtTableIndex(static_cast<std::size_t>(next.state))
            : activeGravityStates_.TryGetGravityBusyStateAt(next.to);
    if (ahead != nullptr) busyState.currentSpeed = std::min(busyState.currentSpeed, ahead->currentSpeed);
}

bool GravityFallLogic::StepFall(Fall& fall, bool moved) {
    IPiece* piece = fall.piece;
    GravityBusyState& busy = *fall.busyState;
    if (!fall.started) {
        fall.started = true;
        activeGravityStates_.SetStateAtCoord(busy.Destination(), fall.busyState);
        PieceStartedFalling.Raise(piece);
        if (piece->States().HasState<PortalExitState>()) {
            const ICell* below = cells_.Get(busy.Destination() + Coord::Down, CellsFilter::OnlyEnabledCells);
            const IPiece* belowPiece = below != nullptr ? below->GetPiece() : nullptr;
            if (const auto* other =
                    belowPiece != nullptr ? belowPiece->Busyness().Get<GravityBusyState>() : nullptr) {
                busy.acceleration = std::min(busy.acceleration, other->acceleration);
                busy.currentSpeed = std::min(busy.currentSpeed, other->currentSpeed);
            }
        }
        if (FindFall(piece) == nullptr) return true; // a handler took the piece off the board
    }
    if (!moved) Move(busy, tickDelta_);
    while (busy.currentPositionNormalized >= 1.0f) {
        auto target = destinationSearcher_.TryFindNextDestination(piece);
        if (!target) {
            Land(fall, true);
            return true;
        }
        if (busy.forceStopAtNextCoord) {
            piece->SetCell(cells_.Get(busy.Destination(), CellsFilter::AllCells));
            Land(fall, false);
            return true;
        }
        busy.currentPositionNormalized -= 1.0f;
        const Coord previous = busy.Destination();
        const ICell* leaving = piece->Cell();
        busy.comingFrom = leaving != nullptr ? leaving->coord() : previous;
        busy.SetDestination(*target);
        activeGravityStates_.MoveStateAtCoord(previous, *target, fall.busyState);
        piece->SetCell(piece->States().HasState<PortalEntryState>()
                           ? nullptr
                           : cells_.Get(*target, CellsFilter::AllCells));
    }
    return false;
}

void GravityFallLogic::Land(Fall& fall, bool reportLanding) {
    IPiece* piece = fall.piece;
    // Not a copy: a landing runs inside its fall's step, which keeps a fall that a handler (or the
    // erase below) drops until the step returns, and with it the fall's busy state.
    GravityBusyState* const busy = fall.busyState.get();
    if (reportLanding) {
        PieceLanded.Raise(piece);
        // Empty in every play the game runs: asked without hashing the piece then.
        if (!piecesFallingToBottom_.empty() && piecesFallingToBottom_.erase(piece) > 0)
            DetachedPieceShouldReachBottom.Raise(piece);
    }
    activeGravityStates_.RemoveAtCoord(busy->Destination());
    if (piece->Busyness().Get<GravityBusyState>() == busy) piece->Busyness().Clear<GravityBusyState>();
    if (fall.hadAllowGravity && fall.interchangeableBusyState != nullptr && !piece->IsBusy())
        piece->Busyness().Set<IBusyState>(fall.interchangeableBusyState);
    if (busy->forceStopAtNextCoord) busy->InvokeItWasForceStopped();
    EraseFall(piece);
}

void GravityFallLogic::EraseFall(const IPiece* piece) {
    // A piece falls once at a time: its one entry.
    const auto at = std::find_if(fallOrder_.begin(), fallOrder_.end(),
                                 [piece](const Falling& falling) { return falling.piece == piece; });
    if (at == fallOrder_.end()) return;
    std::shared_ptr<Fall> fall = std::move(at->fall->self);
    fallOrder_.erase(at);
    if (FallSlot& slot = fallSlots_[FallSlotOf(piece)]; slot.piece == piece) slot = FallSlot{};
    fallsChanged_ = true;
    for (Stepping* step = stepping_; step != nullptr; step = step->outer)
        if (step->fall == fall.get()) {
            step->dropped = std::move(fall); // its step still reads it
            return;
        }
    KeepForReuse(std::move(fall));
}

void GravityFallLogic::KeepForReuse(std::shared_ptr<Fall> fall) {
    // Only a fall no step still holds; its busy states go now, as they went with the fall before.
    if (fall.use_count() != 1) return;
    // Member by member, in their order: no temporary fall is made and moved in.
    Fall& ended = *fall;
    ended.piece = nullptr;
    ended.busyState.reset();
    ended.interchangeableBusyState.reset();
    ended.hadAllowGravity = false;
    ended.started = false;
    ended.self.reset();
    spareFalls_.push_back(std::move(fall));
}

// Most steps move the piece on within its cell and call nothing: told before StepCrossing's frame.
[[gnu::always_inline]] inline void GravityFallLogic::StepFound(Fall& fall, float dt) {
    const bool moved = fall.started;
    if (moved) {
        GravityBusyState& busy = *fall.busyState;
        Move(busy, dt);
        if (!(busy.currentPositionNormalized >= 1.0f)) return;
    }
    StepCrossing(fall, moved);
}

void GravityFallLogic::StepPiece(IPiece* piece) {
    if (Fall* fall = FindFall(piece)) StepFound(*fall, tickDelta_);
}

// Out of line: the walk in Tick keeps its registers for the steps that only move within a cell.
[[gnu::noinline]] void GravityFallLogic::StepCrossing(Fall& fall, bool moved) {
    // The step may drop the fall from the map: EraseFall then leaves it to this frame.
    Stepping step{&fall, nullptr, stepping_};
    stepping_ = &step;
    StepFall(fall, moved);
    stepping_ = step.outer;
    if (step.dropped != nullptr) KeepForReuse(std::move(step.dropped));
}

bool GravityFallLogic::StepsAt(std::size_t i, IPiece*& piece) const {
    const ICell* cell = sortedCells_[i];
    piece = cell->GetPiece();
    // A piece without its bit has no fall: stepping it would find none.
    if (piece == nullptr || (fallingBits_ & FallBit(piece)) == 0) return false;
    const ICellOccupancy* occupancy = piece->CellOccupancy();
    return occupancy != nullptr && occupancy->GetPrimaryCell() == cell;
}

bool GravityFallLogic::PlacesHold(const GridChanges& changes, std::int32_t gridColumns,
                                  std::int32_t gridRows) const {
    return sortedColumns_.size() == sortedCells_.size() && toStep_.Columns() == changes.Columns().size() &&
           placeColumns_ == std::max(gridColumns, 0) && placeRows_ == std::max(gridRows, 0);
}

void GravityFallLogic::BuildPlaces(const GridChanges& changes, std::int32_t gridColumns,
                                   std::int32_t gridRows) {
    sortedColumns_.resize(sortedCells_.size());
    sortedRows_.resize(sortedCells_.size());
    for (std::size_t i = 0; i < sortedCells_.size(); ++i) {
        const Coord at = sortedCells_[i]->coord();
        sortedColumns_[i] = at.x;
        sortedRows_[i] = at.y;
    }
    // Without the tables of each column's places by row: a change takes in a column from a row
    // only where it names no one place (a whole column, two places at a coordinate), seldom
    // enough for the walk over the column's places to serve.
    toStep_.Build(sortedColumns_, changes.Columns().size());
    // Places in no column have no count to follow: they are stepped on every tick.
    outsideColumns_.clear();
    for (std::size_t i = 0; i < sortedColumns_.size(); ++i)
        if (sortedColumns_[i] < 0 || static_cast<std::size_t>(sortedColumns_[i]) >= toStep_.Columns())
            outsideColumns_.push_back(static_cast<std::uint32_t>(i));
    placeColumns_ = std::max(gridColumns, 0);
    placeRows_ = std::max(gridRows, 0);
    placeOfCell_.assign(static_cast<std::size_t>(placeColumns_) * static_cast<std::size_t>(placeRows_), -1);
    placesUnique_ = true;
    placedFalls_.assign(sortedCells_.size(), PlacedFall{});
    for (Falling& falling : fallOrder_)
        falling.markedCell = nullptr; // its place is found again in the new places
    for (std::size_t i = 0; i < sortedCells_.size(); ++i) {
        const std::ptrdiff_t at = PlaceIndex(Coord(sortedColumns_[i], sortedRows_[i]));
        if (at < 0) continue;
        std::int32_t& place = placeOfCell_[static_cast<std::size_t>(at)];
        if (place >= 0) placesUnique_ = false; // two places at one coordinate: marked by column
        place = static_cast<std::int32_t>(i);
    }
}

std::size_t GravityFallLogic::MarkFallingColumns() {
    // Asked on every tick: a Cells (the grid the game makes) gives its changes and sizes without
    // virtual calls.
    const Cells* grid = typeid(cells_) == typeid(Cells) ? static_cast<const Cells*>(&cells_) : nullptr;
    const GridChanges& changes = grid != nullptr ? grid->Cells::Changes() : cells_.Changes();
    const std::int32_t gridColumns = grid != nullptr ? grid->Cells::Columns() : cells_.Columns();
    const std::int32_t gridRows = grid != nullptr ? grid->Cells::Rows() : cells_.Rows();
    const bool rebuilt = !PlacesHold(changes, gridColumns, gridRows);
    if (rebuilt) BuildPlaces(changes, gridColumns, gridRows);
    // Nothing on the grid changed since the marks were made, the previous tick's steps included,
    // and no fall started or ended: every fall stands where it stood, and the marks hold.
    if (!rebuilt && !fallsChanged_ && changesAtTick_ == &changes && changes.Count() == countAtMarks_ &&
        columnsAtTick_ == changes.Columns().size())
        return markedColumns_;
    fallsChanged_ = false;
    countAtMarks_ = changes.Count();
    changesAtTick_ = &changes;
    columnsAtTick_ = changes.Columns().size();
    anywhereAtTick_ = changes.Anywhere();
    countFollowed_ = changes.Count();
    logFollowed_ = changes.LogEnd();
    // Same sizes tick after tick: filled in place.
    if (fallingColumns_.size() == columnsAtTick_ && lowestTaken_.size() == columnsAtTick_) {
        std::fill(fallingColumns_.begin(), fallingColumns_.end(), 0);
        std::fill(lowestTaken_.begin(), lowestTaken_.end(), ChangedColumns::kNone);
    } else {
        fallingColumns_.assign(columnsAtTick_, 0);
        lowestTaken_.assign(columnsAtTick_, ChangedColumns::kNone);
    }
    toStep_.Clear();
    for (std::uint32_t place : outsideColumns_)
        toStep_.Set(place, true);
    // A fall is stepped at its piece's primary cell: that place is marked, or, where a coordinate
    // names no one place, the whole column. Read through locals: the byte stores below would
    // otherwise make every member be read again.
    std::size_t columns = 0;
    char* const fallingColumns = fallingColumns_.data();
    std::int32_t* const lowestTaken = lowestTaken_.data();
    const std::size_t columnCount = fallingColumns_.size();
    // Inlined: a fall's own cell is marked on every tick for every fall. Returns the one place
    // marked, or -1.
    auto mark = [&](const ICell* cell) __attribute__((always_inline))->std::int32_t {
        if (cell == nullptr) return -1;
        const Coord coord = static_cast<const Cell*>(cell)->Cell::coord(); // Cell is the one ICell
        const std::int32_t x = coord.x;
        if (x < 0 || static_cast<std::size_t>(x) >= columnCount) return -1;
        const auto at = static_cast<std::size_t>(x);
        if (fallingColumns[at] == 0) {
            fallingColumns[at] = 1;
            ++columns;
        }
        if (lowestTaken[at] <= 0) return -1;
        const std::ptrdiff_t index = placesUnique_ ? PlaceIndex(coord) : -1;
        const std::int32_t place = index >= 0 ? placeOfCell_[static_cast<std::size_t>(index)] : -1;
        if (place >= 0 && sortedCells_[static_cast<std::size_t>(place)] == cell) {
            toStep_.Set(static_cast<std::size_t>(place), true);
            return place;
        }
        toStep_.AddColumn(at);
        lowestTaken[at] = 0;
        return -1;
    };
    // Each new set of marks places its falls afresh.
    const std::uint64_t placedMarks = ++placedMarks_;
    PlacedFall* const placed = placedFalls_.data();
    std::uint64_t bits = 0;
    std::size_t detached = 0;
    Falling* const falls = fallOrder_.data();
    const std::size_t fallCount = fallOrder_.size();
    for (std::size_t f = 0; f < fallCount; ++f) {
        Falling& falling = falls[f];
        bits |= falling.bit;
        const IPiece* piece = falling.piece;
        // A Piece's cell is its occupancy's primary cell (or none without one): one mark, asked
        // without virtual calls.
        if (const Piece* made = falling.made) {
            const ICell* cell = made->Piece::Cell();
            // Most falls move on within the cell the last marks found them in: its place is theirs
            // still, as the places were not built again since, unless its column was taken whole.
            if (cell == falling.markedCell && cell != nullptr) {
                const std::size_t at = falling.markedColumn;
                if (fallingColumns[at] == 0) {
                    fallingColumns[at] = 1;
                    ++columns;
                }
                if (lowestTaken[at] <= 0) continue;
                toStep_.Set(falling.markedPlace, true);
                placed[falling.markedPlace] = PlacedFall{falling.fall, placedMarks};
                continue;
            }
            if (cell == nullptr) ++detached;
            // Placed where it is marked: the walk finds it there without asking the piece's kind,
            // bit or fall again.
            const std::int32_t place = mark(cell);
            falling.markedCell = place >= 0 ? cell : nullptr;
            if (place < 0) continue;
            falling.markedPlace = static_cast<std::uint32_t>(place);
            falling.markedColumn =
                static_cast<std::uint32_t>(sortedColumns_[static_cast<std::size_t>(place)]);
            placed[place] = PlacedFall{falling.fall, placedMarks};
            continue;
        }
        const ICell* cell = piece->Cell();
        if (cell == nullptr) ++detached;
        mark(cell);
        if (const ICellOccupancy* occupancy = piece->CellOccupancy())
            if (const ICell* primary = occupancy->GetPrimaryCell(); primary != cell) mark(primary);
    }
    fallingBits_ = bits;
    markedColumns_ = columns;
    detachedAtMarks_ = detached;
    return columns;
}

// Asked at every marked place the walk visits: inlined there.
[[gnu::always_inline]] inline GravityFallLogic::Fall*
GravityFallLogic::PlacedHere(const PlacedFall* placed, std::size_t count, std::uint64_t marks, std::size_t i,
                             const ICell* cell) {
    if (i >= count || placed[i].marks != marks) return nullptr;
    Fall* fall = placed[i].fall;
    // Still running, so still the fall of the Piece the marks placed (no fall started since, so
    // none was made again from it): its cell is its occupancy's primary cell.
    if (fall->self == nullptr) return nullptr;
    const auto* piece = static_cast<const Piece*>(fall->piece);
    return static_cast<const Cell*>(cell)->Cell::GetPiece() == piece && piece->Piece::Cell() == cell
               ? fall
               : nullptr;
}

std::size_t GravityFallLogic::WalkMarkedPlaces(bool& everyCell, std::size_t& visited) {
    // The marks' words hold where they are for the whole tick (only Build moves them); the order
    // and the falls' bits are read again after every step that may call out.
    const std::uint64_t* const marks = toStep_.Words();
    const std::size_t words = toStep_.WordCount();
    ICell* const* order = sortedCells_.data();
    std::size_t cells = sortedCells_.size();
    std::uint64_t bits = fallingBits_;
    const PlacedFall* placed = placedFalls_.data();
    std::size_t placedCount = placedFalls_.size();
    std::uint64_t placedMarks = placedMarks_;
    const float dt = tickDelta_;
    std::size_t seen = 0;
    auto next = [&](std::size_t from) {
        const std::size_t place = SortedCellMarks::NextIn(marks, words, from);
        return place == SortedCellMarks::npos ? cells : place;
    };
    // As StepFound, telling whether the fall only moved on within its cell: that calls nothing, so
    // the grid, the order and the falls are as they were and there is no change to follow.
    auto movedWithin = [&](Fall & fall) __attribute__((always_inline)) {
        const bool moved = fall.started;
        if (moved) {
            GravityBusyState& busy = *fall.busyState;
            Move(busy, dt);
            if (!(busy.currentPositionNormalized >= 1.0f)) return true;
        }
        StepCrossing(fall, moved);
        return false;
    };
    std::size_t i = next(0);
    for (; i < cells; i = next(i + 1)) {
        ++seen;
        if (Fall* fall = PlacedHere(placed, placedCount, placedMarks, i, order[i])) {
            if (movedWithin(*fall)) continue;
        } else {
            // As StepsAt and StepPiece, with Cell (the one ICell) and a Piece asked without virtual
            // calls: a Piece's primary cell is its cell.
            const ICell* cell = order[i];
            IPiece* piece = static_cast<const Cell*>(cell)->Cell::GetPiece();
            if (piece == nullptr || (bits & FallBit(piece)) == 0) continue;
            if (const Piece* made = AsMadePiece(piece)) {
                if (made->Piece::Cell() != cell) continue;
            } else {
                const ICellOccupancy* occupancy = piece->CellOccupancy();
                if (occupancy == nullptr || occupancy->GetPrimaryCell() != cell) continue;
            }
            Fall* found = FindFall(piece);
            if (found == nullptr || movedWithin(*found)) continue;
        }
        FollowChanges(everyCell);
        order = sortedCells_.data();
        cells = sortedCells_.size();
        bits = fallingBits_;
        placed = placedFalls_.data();
        placedCount = placedFalls_.size();
        placedMarks = placedMarks_;
        if (everyCell) {
            ++i; // the rest of the walk visits every cell
            break;
        }
    }
    visited += seen;
    return i < cells ? i : cells;
}

// Most steps change nothing the tick has not followed yet: told without a call.
inline void GravityFallLogic::FollowChanges(bool& everyCell) {
    if (!everyCell && changesAtTick_->Count() != countFollowed_) FollowLoggedChanges(everyCell);
}

void GravityFallLogic::FollowLoggedChanges(bool& everyCell) {
    const GridChanges& changes = *changesAtTick_;
    countFollowed_ = changes.Count();
    if (changes.Anywhere() != anywhereAtTick_ || changes.Columns().size() != columnsAtTick_) {
        everyCell = true; // the cells or their order may be new
        return;
    }
    // Only a cell changed since the tick began can hold a fall not marked (a piece that moves, or
    // starts or stops falling, notes its cell): that cell's one place is taken in, or, where a
    // change names no one place (a whole column, a row off the grid, two places at a coordinate),
    // its column's places from that row up.
    const bool held = changes.ForEachLoggedSince(logFollowed_, [this](std::int32_t x, std::int32_t y) {
        const auto at = static_cast<std::size_t>(x);
        if (at >= lowestTaken_.size() || y >= lowestTaken_[at]) return;
        if (const std::ptrdiff_t index = placesUnique_ && y >= 0 ? PlaceIndex(Coord(x, y)) : -1; index >= 0) {
            // A coordinate with no place holds nothing the walk could step.
            if (const std::int32_t place = placeOfCell_[static_cast<std::size_t>(index)]; place >= 0)
                toStep_.Set(static_cast<std::size_t>(place), true);
            return;
        }
        toStep_.AddColumnFrom(at, y, sortedRows_);
        lowestTaken_[at] = y;
    });
    logFollowed_ = changes.LogEnd();
    if (held)
        ++changesFollowedFromLog_;
    else
        everyCell = true;
}

void GravityFallLogic::Tick() {
    if (fallOrder_.empty()) return;
    tickDelta_ = gameBoard_.Clock()->DeltaTime();
    maxSpeed_ = gameboardConfig_->MaxSpeed();
    stateIndicesHold_ = activeGravityStates_.TableColumns() == statesColumns_ &&
                        activeGravityStates_.TableRows() == statesRows_;
    // Falls keep to few cells: a cell that held none as the tick began, and whose column did not
    // change at or below it since, holds no fall, so only the marked cells are visited, in gravity
    // order.
    MarkFallingColumns();
    const std::uint64_t countAtStart = changesAtTick_->Count();
    // The walk steps only the marked places, in gravity order, even with a fall in every column:
    // a visit of a marked place costs less than a read of every cell. Without columns there are
    // no marks to follow.
    bool everyCell = fallingColumns_.empty();
    std::size_t visited = 0;
    const bool crossCheck = crossCheckColumns_;
    const bool walked = !everyCell && !crossCheck;
    const std::size_t start = walked ? WalkMarkedPlaces(everyCell, visited) : 0;
    auto next = [&](std::size_t from) {
        if (everyCell || crossCheckColumns_) return from;
        const std::size_t place = toStep_.Next(from);
        return place == SortedCellMarks::npos ? sortedCells_.size() : place;
    };
    // What the walk above left (every cell from where a change anywhere was found), or the whole
    // walk when every cell is visited or cross-checked.
    for (std::size_t i = walked ? start : next(0); i < sortedCells_.size(); i = next(i + 1)) {
        IPiece* piece = nullptr;
        if (crossCheck && !everyCell) CrossCheckPlaced(i);
        if (!everyCell && !toStep_.Has(i)) {
            ++cellsPassedOver_;
            const std::int32_t x = sortedColumns_[i];
            if (x >= 0 && static_cast<std::size_t>(x) < fallingColumns_.size() &&
                fallingColumns_[static_cast<std::size_t>(x)] != 0)
                ++cellsPassedOverBesideFalls_;
            if (StepsAt(i, piece) && HasFall(piece)) {
                ++stepsMissedByColumns_;
                StepPiece(piece);
                FollowChanges(everyCell);
            }
            continue;
        }
        ++visited;
        if (StepsAt(i, piece)) {
            StepPiece(piece);
            FollowChanges(everyCell);
        }
    }
    if (!crossCheckColumns_ && visited < sortedCells_.size())
        cellsPassedOver_ += static_cast<std::int64_t>(sortedCells_.size() - visited);
    // A piece leaves its cell only by a change the grid counts: with none, and no fall started or
    // ended, the falls in no cell are those there were as the tick began.
    if (detachedAtMarks_ == 0 && !fallsChanged_ && changesAtTick_->Count() == countAtStart) return;
    detachedFallingPieces_.clear();
    for (const Falling& falling : fallOrder_)
        if ((falling.made != nullptr ? falling.made->Piece::Cell() : falling.piece->Cell()) == nullptr)
            detachedFallingPieces_.push_back(falling.piece);
    if (detachedFallingPieces_.empty()) return;
    for (IPiece* piece : std::vector<IPiece*>(detachedFallingPieces_))
        StepPiece(piece);
}

void GravityFallLogic::CrossCheckPlaced(std::size_t i) {
    const Fall* placed =
        PlacedHere(placedFalls_.data(), placedFalls_.size(), placedMarks_, i, sortedCells_[i]);
    if (placed == nullptr) return;
    // The walk would step it here: a fall is placed only where the marks are, and must be the one
    // a read of the cell finds.
    IPiece* piece = nullptr;
    if (!toStep_.Has(i) || !StepsAt(i, piece) || FindFall(piece) != placed) ++stepsMissedByColumns_;
}

void GravityFallLogic::OnDetachedPieceShouldReachBottom(IPiece* piece, Coord pieceSize) {
    if (piece == nullptr ||
        piece->Definition().FindComponentImplementing<IGravityDropCollectible>() == nullptr)
        return;
    const ICell* cell = piece->Cell();
    if (cell == nullptr) return;
    const Coord from = cell->coord();
    piece->SetCell(nullptr);
    // A drop caught at the end of a fall already has one: it lands where it is, off the grid.
    StartFallLogic(piece, from, Coord(from.x, -pieceSize.y), gameboardConfig_->StartSpeed(), nullptr);
    piecesFallingToBottom_.insert(piece);
}

void GravityFallLogic::StopPieceFalling(IPiece* piece) {
    if (!piecesFallingToBottom_.empty()) piecesFallingToBottom_.erase(piece);
    if (FindFall(piece) == nullptr) return;
    if (const ICell* cell = piece->Cell()) activeGravityStates_.RemoveAtCoord(cell->coord());
    EraseFall(piece);
}

bool GravityFallLogic::IsCellOccupiedByFall(const ICell* cell) const {
    if (cell == nullptr) return false;
    for (const Falling& falling : fallOrder_)
        if (falling.piece->Cell() == cell) return true;
    return false;
}

void GravityFallLogic::RebuildCellMap() {
    sortedColumns_.clear(); // the order may have changed: its columns are read again
    nextColumns_ = std::max(cells_.Columns(), 0);
    nextRows_ = std::max(cells_.Rows(), 0);
    statesColumns_ = activeGravityStates_.TableColumns();
    statesRows_ = activeGravityStates_.TableRows();
    nextCells_.assign(static_cast<std::size_t>(nextColumns_) * static_cast<std::size_t>(nextRows_),
                      NextCell{});
    // A tap sets most of a board falling at once: room for a fall per cell, taken now, spares the
    // first cascade growing the lists step by step.
    fallOrder_.reserve(nextCells_.size());
    spareFalls_.reserve(nextCells_.size());
    // Each enabled cell leads to the nearest enabled cell below it that holds no fall-through piece,
    // unless that one blocks the way down: one walk up each column finds them all.
    for (std::int32_t x = 0; x < nextColumns_; ++x) {
        const ICell* lower = nullptr;
        for (std::int32_t y = 0; y < nextRows_; ++y) {
            const ICell* cell = cells_.Get(x, y, CellsFilter::OnlyEnabledCells);
            if (cell == nullptr) continue;
            if (lower != nullptr && !lower->Traits().Has<CellTraitBlockDownwardsGravity>())
                nextCells_[static_cast<std::size_t>(x) * static_cast<std::size_t>(nextRows_) +
                           static_cast<std::size_t>(y)] =
                    NextCell{lower->coord(), true,
                             static_cast<std::int32_t>(activeGravityStates_.TableIndex(lower->coord()))};
            if (!GravityUtility::CellHasFallThrough(cell)) lower = cell;
        }
    }
}

namespace {

// A fall the scan found a destination for, from the piece's cell at `from`.
void StartFallInto(GravityFallLogic& fallLogic, IPiece* piece, Coord from, Coord target) {
    if (piece->States().HasState<PortalEntryState>()) piece->SetCell(nullptr);
    fallLogic.StartFallLogic(piece, from, target, fallLogic.Config().StartSpeed(), nullptr);
}

// A top spawn with nowhere to go falls in from above into its own cell, at the speed of what
// falls below it.
void StartTopSpawnFall(GravityFallLogic& fallLogic, const ICells& cells, IPiece* piece, Coord at) {
    const ICell* below = cells.FindNextCell(piece->Cell(), Coord::Down, CellsFilter::OnlyEnabledCells);
    const GravityBusyState* copy =
        below != nullptr ? GravityFallDetector::TryFindGravityBusyStateAtOrBelow(below, cells) : nullptr;
    fallLogic.StartFallLogic(piece, at + Coord::Up, at, fallLogic.Config().StartSpeed(), copy);
}

bool FallsInto(const IPiece* piece, Coord target) {
    const auto* busy = piece->Busyness().Get<GravityBusyState>();
    return busy != nullptr && busy->Destination() == target;
}

} // namespace

GravityFallDetector::GravityFallDetector(std::vector<ICell*>& sortedCells_,
                                         GravityDestinationSearcher& destinationSearcher_,
                                         GravityFallLogic& fallLogic_,
                                         GravityBlockerTracker& gravityBlockerTracker_,
                                         IGameBoard& gameBoard_)
    : sortedCells_(sortedCells_), destinationSearcher_(destinationSearcher_), fallLogic_(fallLogic_),
      gravityBlockerTracker_(gravityBlockerTracker_), gameBoard_(gameBoard_) {}

namespace {

// Whether a piece standing in `cell` can fall, past its cell: asked of it as its own type, so that
// a Piece (final) is asked without virtual calls. Inlined in the column scan, which asks it of
// most pieces it reads.
template <class P>
[[gnu::always_inline]] inline bool CanFallFrom(const P& piece, const ICell* cell,
                                               const GravityBlockerTracker& tracker) {
    // Busy first: most pieces a scan asks again are on a fall already.
    if (piece.IsBusy() &&
        (!piece.States().template HasState<AllowGravityState>() || piece.Busyness().Get() == nullptr))
        return false;
    if (!piece.Definition().template HasComponent<Gravity>()) return false; // IsGravitablePiece, inline
    if (tracker.DoesCellHaveGravityBlocker(cell)) return false;
    return !piece.States().template HasState<PieceGravityBlockingState>();
}

} // namespace

bool GravityFallDetector::PieceCanFall(IPiece* piece) const {
    const ICell* cell = piece->Cell(); // nothing asked below moves the piece
    return cell != nullptr && CanFallFrom(*piece, cell, gravityBlockerTracker_);
}

bool GravityFallDetector::DetectFallsAllPriorities() {
    bool started = false;
    for (std::size_t i = 0; i < sortedCells_.size(); ++i) {
        ICell* cell = sortedCells_[i];
        IPiece* piece = cell->GetPiece();
        if (piece == nullptr || piece->CellOccupancy() == nullptr ||
            piece->CellOccupancy()->GetPrimaryCell() != cell)
            continue;
        if (PieceCanFall(piece) && DetectFall(piece)) started = true;
    }
    return started;
}

void GravityFallDetector::StartKeeping() {
    keptCells_.assign(sortedCells_.size(), KeptCell{});
    reach_.assign(sortedCells_.size(), ~std::uint64_t{0});
    // Traits are level data, fixed once the board is loaded (the searches' memo is cross-checked
    // for it); a change anywhere makes a full scan, after which these are read again.
    mayBlock_.resize(sortedCells_.size());
    for (std::size_t i = 0; i < sortedCells_.size(); ++i)
        mayBlock_[i] = destinationSearcher_.BlockingTraitOf(sortedCells_[i]) != nullptr ? 1 : 0;
    placeColumns_.resize(sortedCells_.size());
    placeRows_.resize(sortedCells_.size());
    for (std::size_t i = 0; i < sortedCells_.size(); ++i) {
        const Coord at = sortedCells_[i]->coord();
        placeColumns_[i] = at.x;
        placeRows_[i] = at.y;
    }
    const std::size_t columns = gameBoard_.Pieces().Cells().Changes().Columns().size();
    alwaysRead_.Build(placeColumns_, columns);
    alwaysRead_.AddAll(); // nothing kept yet
    toRead_.Build(placeColumns_, columns, &placeRows_);
}

bool GravityFallDetector::DetectFallsInColumns(ChangedColumns& changed, std::int64_t* missed) {
    const std::size_t cells = sortedCells_.size();
    if (keptCells_.size() != cells || reach_.size() != cells || mayBlock_.size() != cells ||
        alwaysRead_.Places() != cells)
        StartKeeping();
    // The cells to visit: those whose kept reading cannot decide alone, the routed ones and those
    // of the changed columns, taking in each column a fall started here changes.
    toRead_.CopyMarksFrom(alwaysRead_);
    changed.Follow(toRead_, reach_);
    std::int64_t none = 0;
    return missed != nullptr ? ScanPlaces<true>(changed, *missed) : ScanPlaces<false>(changed, none);
}

template <bool kEveryCell>
bool GravityFallDetector::ScanPlaces(ChangedColumns& changed, std::int64_t& missed) {
    const std::size_t cells = sortedCells_.size();
    // Only the cross-check counts what a left-out reading would have missed.
    const auto miss = [&] {
        if constexpr (kEveryCell) ++missed;
    };
    // Kept at hand for the whole walk, as the compiler cannot tell that the calls made for each
    // piece leave them be: the buffers are only resized by StartKeeping, the moved rows' data
    // holds for the scan, and the order is read again after each fall started (whose handlers
    // may rebuild it).
    const ChangedColumns::Moved moved = changed.Rows();
    KeptCell* const keptAt = keptCells_.data();
    std::uint64_t* const reachAt = reach_.data();
    const std::int32_t* const rowAt = placeRows_.data();
    const std::int32_t* const columnAt = placeColumns_.data();
    const std::uint8_t* const mayBlockAt = mayBlock_.data();
    std::uint64_t* const alwaysRead = alwaysRead_.Words();
    const std::uint64_t* const toRead = toRead_.Words();
    const std::size_t toReadWords = toRead_.WordCount();
    const std::size_t alwaysReadColumns = alwaysRead_.Columns();
    // A place the moved rows marked has moved among the rows its kept reading rests on (its kept
    // column is its place's, and only its own visit changes its reach): that reading cannot
    // hold. Only the places always read, and every place where Follow marked them all (the
    // columns' counts differ), are asked.
    const bool everyPlaceMarked = toRead_.Columns() != moved.columns;
    ICell* const* order = sortedCells_.data();
    std::size_t orderSize = cells;
    const auto reorder = [&] {
        order = sortedCells_.data();
        orderSize = sortedCells_.size();
    };
    auto next = [&](std::size_t from) {
        if (kEveryCell) return from;
        const std::size_t place = SortedCellMarks::NextIn(toRead, toReadWords, from);
        return place == SortedCellMarks::npos ? cells : place;
    };
    // Counted here and added as the walk ends.
    std::int64_t readsLeftBelowSupports = 0;
    std::int64_t keptCellsUsed = 0;
    std::int64_t searchesLeftOut = 0;
    bool started = false;
    std::size_t visited = 0;
    for (std::size_t i = next(0); i < cells && i < orderSize; i = next(i + 1)) {
        KeptCell& kept = keptAt[i];
        std::uint64_t& reach = reachAt[i];
        const std::int32_t row = rowAt[i];
        const bool mayHold = everyPlaceMarked || SortedCellMarks::HasIn(alwaysRead, i);
        const bool keptHolds = (kEveryCell || mayHold) && kept.known && !moved.Reaches(i, kept.column, reach);
        // The cross-check asks every place: one the moved rows alone marked must have no reading that holds.
        if (kEveryCell && keptHolds && !mayHold && toRead_.Has(i)) miss();
        const bool keptDecides =
            keptHolds && (!kept.primary || !kept.several || !moved(i, kept.first, kept.last));
        if (keptDecides && kept.primary && moved.At(i, kept.column, row)) ++readsLeftBelowSupports;
        if (kEveryCell && !toRead_.Has(i)) { // otherwise only marked places are stepped to
            // Only the cross-check looks here: a cell stepped over must be one its kept reading decides.
            ++cellsSteppedOver_;
            if (!keptDecides) miss();
            if (moved(i, kept.column, kept.column)) ++cellsBelowChangesSteppedOver_;
        } else {
            ++visited;
        }
        if (keptHolds) ++keptCellsUsed;
        if (keptDecides && !kEveryCell) continue;
        // Cell is the one ICell: its main layer's piece is read without a virtual call.
        ICell* cell = order[i];
        IPiece* piece = static_cast<const Cell*>(cell)->Cell::GetPiece();
        if (piece == nullptr) {
            // Read as below for a cell holding no piece's primary cell, without the piece's part.
            const std::int32_t column = columnAt[i];
            if (kEveryCell &&
                (cell->coord().x != column || (keptHolds && (kept.column != column || kept.primary))))
                miss();
            kept = KeptCell{true, false, false, column, column, column};
            reach = ChangedColumns::RowBit(row);
            SortedCellMarks::SetIn(alwaysRead, i, ReadWhateverChanged(kept, alwaysReadColumns));
            continue;
        }
        // The game makes its pieces as Piece, most standing in a SingleCellOccupancy (both final):
        // those are asked without virtual calls, any other kind through its interface.
        const Piece* made = AsMadePiece(piece);
        const ICellOccupancy* occupancy = made != nullptr ? made->CellOccupancy() : piece->CellOccupancy();
        const auto* single = occupancy != nullptr && typeid(*occupancy) == typeid(SingleCellOccupancy)
                                 ? static_cast<const SingleCellOccupancy*>(occupancy)
                                 : nullptr;
        KeptCell live;
        live.known = true;
        // A cell keeps its coordinate; the cross-check reads it afresh.
        live.column = columnAt[i];
        if (kEveryCell && cell->coord().x != live.column) miss();
        live.primary = single != nullptr ? single->GetPrimaryCell() == cell
                                         : occupancy != nullptr && occupancy->GetPrimaryCell() == cell;
        live.several = live.primary && single == nullptr && occupancy->CoordCount() > 1;
        live.first = live.column;
        live.last = live.column;
        if (live.several)
            for (Coord offset : occupancy->IterateCoords()) {
                live.first = std::min(live.first, live.column + offset.x);
                live.last = std::max(live.last, live.column + offset.x);
            }
        if (kEveryCell && keptHolds &&
            (kept.column != live.column || kept.primary != live.primary ||
             (live.primary &&
              (kept.several != live.several || kept.first != live.first || kept.last != live.last))))
            miss();
        // A cell holding no piece's primary cell reads only itself; a piece not asked again keeps
        // what its last answer rested on, and one never answered since the last full scan rests on
        // its whole column below.
        const std::uint64_t restedOn =
            kept.known && kept.primary && !kept.several ? reach : ChangedColumns::ReachUpTo(row);
        const bool read = live.several   ? moved(i, live.first, live.last)
                          : live.primary ? moved.Reaches(i, live.column, restedOn)
                                         : false;
        kept = live;
        reach = live.primary ? restedOn : ChangedColumns::RowBit(row);
        SortedCellMarks::SetIn(alwaysRead, i, ReadWhateverChanged(live, alwaysReadColumns));
        if (!live.primary) continue;
        if (!read && !kEveryCell) continue;
        // A piece already falling is "sent" again to no effect: no fall a left-out read misses.
        const bool wasFalling = !read && fallLogic_.HasFall(piece);
        reach = ChangedColumns::ReachUpTo(row);
        // A Piece's cell is its occupancy's primary cell: this one.
        if (made != nullptr ? CanFallFrom(*made, cell, gravityBlockerTracker_) : PieceCanFall(piece)) {
            // A 1x1 piece in a cell no modifier routes whose straight fall has a plain answer needs
            // no full search: with a trait that blocks its way down or nowhere below to go (the piece
            // below, a cell that takes nothing in, the bottom) it rests on the cell's support, or on
            // its whole column where a trait may block, unless it is a top spawn, which then falls
            // in from above. Where the cell below takes it in, that is where the search sends it.
            using StraightFall = GravityDestinationSearcher::StraightFall;
            std::int32_t support = 0;
            const ICell* into = nullptr;
            // Read as the search reads it (the memo of traits), where the cell had one at the start.
            const ICellTraitBlockDownwardsGravity* blocking =
                mayBlockAt[i] != 0 ? destinationSearcher_.BlockingTraitOf(cell) : nullptr;
            StraightFall straight = StraightFall::Unknown;
            if (!live.several && !moved.Reaches(i, live.column, 0) &&
                (made != nullptr || piece->Cell() == cell) &&
                (single != nullptr || occupancy->CalculateSize() == Coord(1, 1)))
                straight = blocking != nullptr && blocking->IsBlocking()
                               ? StraightFall::Nowhere
                               : destinationSearcher_.ReadStraightFall(piece, cell, support, into);
            // A drop resting on nothing may be on its way out of the bottom edge: the search tells.
            if (straight == StraightFall::Nowhere && (blocking == nullptr || !blocking->IsBlocking()) &&
                piece->Definition().FindComponentImplementing<IGravityDropCollectible>() != nullptr)
                straight = StraightFall::Unknown;
            const bool topSpawn =
                straight == StraightFall::Nowhere && piece->States().HasState<TopSpawnState>();
            if (straight != StraightFall::Unknown) ++searchesLeftOut;
            if (straight == StraightFall::Nowhere && !topSpawn) {
                reach = ChangedColumns::Reach(blocking != nullptr ? 0 : support, row);
                if (!kEveryCell) continue;
            }
            if (topSpawn && !kEveryCell) {
                StartTopSpawnFall(fallLogic_, gameBoard_.Pieces().Cells(), piece, cell->coord());
                changed.Refresh();
                reorder();
                started = true;
                continue;
            }
            if (straight == StraightFall::Into && !kEveryCell) {
                StartFallInto(fallLogic_, piece, cell->coord(), into->coord());
                changed.Refresh();
                reorder();
                started = true;
                continue;
            }
            const std::uint64_t restsReach = reach;
            // A piece already falling is sent again to no effect, the same either way.
            const bool hadFall = straight == StraightFall::Into && fallLogic_.HasFall(piece);
            const bool fell = DetectFall(piece);
            // Nowhere to fall rests on what the search read; a fall started moves the piece on.
            if (!fell && !live.several)
                reach = ChangedColumns::Reach(destinationSearcher_.LastSupportRow(), row);
            changed.Refresh();
            reorder();
            if (fell) {
                started = true;
                if (!read && !wasFalling) miss();
            }
            // Only the cross-check gets here for a piece whose search was left out: it must agree.
            if (straight == StraightFall::Nowhere && (topSpawn ? !fell : fell || reach != restsReach)) miss();
            if (straight == StraightFall::Into && (!fell || (!hadFall && !FallsInto(piece, into->coord()))))
                miss();
        } else if (!live.several) {
            reach = ChangedColumns::RowBit(row); // held by its own states, busyness or cell
        }
    }
    readsLeftBelowSupports_ += readsLeftBelowSupports;
    keptCellsUsed_ += keptCellsUsed;
    searchesLeftOut_ += searchesLeftOut;
    if (!kEveryCell) {
        keptCellsUsed_ += static_cast<std::int64_t>(cells - visited);
        cellsSteppedOver_ += static_cast<std::int64_t>(cells - visited);
    }
    return started;
}

bool GravityFallDetector::DetectFall(IPiece* piece) {
    const Coord from = piece->Cell()->coord();
    const bool wasFalling = fallLogic_.HasFall(piece);
    if (auto target = destinationSearcher_.TryFindDestination(piece)) {
        StartFallInto(fallLogic_, piece, from, *target);
        return true;
    }
    // The search sent a drop out of the bottom edge.
    if (!wasFalling && fallLogic_.HasFall(piece)) return true;
    if (!piece->States().HasState<TopSpawnState>()) return false;
    StartTopSpawnFall(fallLogic_, gameBoard_.Pieces().Cells(), piece, from);
    return true;
}

GravityBusyState* GravityFallDetector::TryFindGravityBusyStateAtOrBelow(const ICell* cell,
                                                                        const ICells& cells) {
    while (cell != nullptr) {
        const IPiece* main = cell->GetPiece();
        if (main != nullptr && !main->Definition().HasComponent<GravityFallThrough>())
            return main->Busyness().Get<GravityBusyState>();
        if (cell->Traits().Has<CellTraitBlockDownwardsGravity>()) return nullptr;
        cell = cells.FindNextCell(cell, Coord::Down, CellsFilter::OnlyEnabledCells);
    }
    return nullptr;
}

} // namespace BoardEngine
