#include "board/engine/gravity/GravityFallLogic.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/gravity/GravityBlocks.h"
#include "board/engine/gravity/GravityDestinationSearcher.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"

#include <algorithm>

namespace BoardEngine {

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

void ActiveGravityStates::SetStateAtCoord(Coord coord, std::shared_ptr<GravityBusyState> state) {
    if (InTable(coord))
        byCell_[Index(coord)] = std::move(state);
    else if (state == nullptr)
        outside_.erase(coord);
    else
        outside_[coord] = std::move(state);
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
        gameBoard_.Pieces().PieceRemoved().Subscribe([this](IPiece* piece) { StopPieceFalling(piece); });
    RebuildCellMap();
}

GravityFallLogic::~GravityFallLogic() = default;

void GravityFallLogic::StartFallLogic(IPiece* piece, Coord from, Coord target, float startingSpeed,
                                      const GravityBusyState* busyStateToCopy) {
    if (fallLogics_.contains(piece)) return;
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
    auto busyState = piece->Busyness().Set(Fibers::MakePooledShared<GravityBusyState>());
    busyState->acceleration = gameboardConfig_->Acceleration();
    busyState->comingFrom = from;
    busyState->SetDestination(target);
    busyState->currentSpeed = busyStateToCopy != nullptr ? busyStateToCopy->currentSpeed *
                                                               gameboardConfig_->NewPieceSpeedInheritance()
                                                         : startingSpeed;
    fall->busyState = busyState;
    if (!entering) piece->SetCell(cells_.Get(target, CellsFilter::AllCells));
    timedCellGravityBlocks_.BlockCellForSeconds(from, gameboardConfig_->StackedPieceFallDelay());
    fallLogics_.emplace(piece, std::move(fall));
    fallOrder_.push_back(piece);
    fallingBits_ |= FallBit(piece);
}

void GravityFallLogic::Move(GravityBusyState& busyState, float dt) {
    busyState.currentPositionNormalized += busyState.currentSpeed * dt;
    busyState.currentSpeed += busyState.acceleration * dt;
    busyState.currentSpeed = std::min(busyState.currentSpeed, gameboardConfig_->MaxSpeed());
    auto next = nextCellMap_.find(busyState.Destination());
    if (next != nextCellMap_.end())
        if (const GravityBusyState* ahead = activeGravityStates_.TryGetGravityBusyStateAt(next->second))
            busyState.currentSpeed = std::min(busyState.currentSpeed, ahead->currentSpeed);
}

bool GravityFallLogic::StepFall(Fall& fall) {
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
        if (!fallLogics_.contains(piece)) return true; // a handler took the piece off the board
    }
    Move(busy, gameBoard_.Clock()->DeltaTime());
    while (busy.currentPositionNormalized >= 1.0f) {
        auto target = destinationSearcher_.TryFindDestination(piece);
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
        busy.comingFrom = piece->Cell() != nullptr ? piece->Cell()->coord() : previous;
        busy.SetDestination(*target);
        activeGravityStates_.RemoveAtCoord(previous);
        activeGravityStates_.SetStateAtCoord(*target, fall.busyState);
        piece->SetCell(piece->States().HasState<PortalEntryState>()
                           ? nullptr
                           : cells_.Get(*target, CellsFilter::AllCells));
    }
    return false;
}

void GravityFallLogic::Land(Fall& fall, bool reportLanding) {
    IPiece* piece = fall.piece;
    auto keepAlive = fall.busyState;
    if (reportLanding) {
        PieceLanded.Raise(piece);
        if (piecesFallingToBottom_.erase(piece) > 0) DetachedPieceShouldReachBottom.Raise(piece);
    }
    activeGravityStates_.RemoveAtCoord(keepAlive->Destination());
    if (piece->Busyness().Get<GravityBusyState>() == keepAlive.get())
        piece->Busyness().Clear<GravityBusyState>();
    if (fall.hadAllowGravity && fall.interchangeableBusyState != nullptr && !piece->IsBusy())
        piece->Busyness().Set<IBusyState>(fall.interchangeableBusyState);
    if (keepAlive->forceStopAtNextCoord) keepAlive->InvokeItWasForceStopped();
    EraseFall(piece);
}

void GravityFallLogic::EraseFall(const IPiece* piece) {
    auto it = fallLogics_.find(piece);
    if (it == fallLogics_.end()) return;
    std::shared_ptr<Fall> fall = std::move(it->second);
    fallLogics_.erase(it);
    std::erase(fallOrder_, piece);
    KeepForReuse(std::move(fall));
}

void GravityFallLogic::KeepForReuse(std::shared_ptr<Fall> fall) {
    // Only a fall no step still holds; its busy states go now, as they went with the fall before.
    if (fall.use_count() != 1) return;
    *fall = Fall{};
    spareFalls_.push_back(std::move(fall));
}

void GravityFallLogic::StepPiece(IPiece* piece) {
    auto it = fallLogics_.find(piece);
    if (it == fallLogics_.end()) return;
    auto fall = it->second; // the step may drop the fall from the map
    StepFall(*fall);
    KeepForReuse(std::move(fall));
}

void GravityFallLogic::Tick() {
    if (fallOrder_.empty()) return;
    fallingBits_ = 0;
    for (const IPiece* piece : fallOrder_)
        fallingBits_ |= FallBit(piece);
    for (std::size_t i = 0; i < sortedCells_.size(); ++i) {
        IPiece* piece = sortedCells_[i]->GetPiece();
        // A piece without its bit has no fall: stepping it would find none.
        if (piece == nullptr || (fallingBits_ & FallBit(piece)) == 0 || piece->CellOccupancy() == nullptr ||
            piece->CellOccupancy()->GetPrimaryCell() != sortedCells_[i])
            continue;
        StepPiece(piece);
    }
    detachedFallingPieces_.clear();
    for (IPiece* piece : fallOrder_)
        if (piece->Cell() == nullptr) detachedFallingPieces_.push_back(piece);
    for (IPiece* piece : std::vector<IPiece*>(detachedFallingPieces_))
        StepPiece(piece);
}

void GravityFallLogic::StopPieceFalling(IPiece* piece) {
    piecesFallingToBottom_.erase(piece);
    auto it = fallLogics_.find(piece);
    if (it == fallLogics_.end()) return;
    if (piece->Cell() != nullptr) activeGravityStates_.RemoveAtCoord(piece->Cell()->coord());
    EraseFall(piece);
}

bool GravityFallLogic::IsCellOccupiedByFall(const ICell* cell) const {
    if (cell == nullptr) return false;
    for (const IPiece* piece : fallOrder_)
        if (piece->Cell() == cell) return true;
    return false;
}

void GravityFallLogic::RebuildCellMap() {
    nextCellMap_.clear();
    for (std::int32_t x = 0; x < cells_.Columns(); ++x)
        for (std::int32_t y = cells_.Rows() - 1; y >= 0; --y) {
            if (cells_.Get(x, y, CellsFilter::OnlyEnabledCells) == nullptr) continue;
            for (std::int32_t r = y - 1; r >= 0; --r) {
                const ICell* lower = cells_.Get(x, r, CellsFilter::OnlyEnabledCells);
                if (lower == nullptr || GravityUtility::CellHasFallThrough(lower)) continue;
                if (!lower->Traits().Has<CellTraitBlockDownwardsGravity>())
                    nextCellMap_[Coord(x, y)] = lower->coord();
                break;
            }
        }
}

GravityFallDetector::GravityFallDetector(std::vector<ICell*>& sortedCells_,
                                         GravityDestinationSearcher& destinationSearcher_,
                                         GravityFallLogic& fallLogic_,
                                         GravityBlockerTracker& gravityBlockerTracker_,
                                         IGameBoard& gameBoard_)
    : sortedCells_(sortedCells_), destinationSearcher_(destinationSearcher_), fallLogic_(fallLogic_),
      gravityBlockerTracker_(gravityBlockerTracker_), gameBoard_(gameBoard_) {}

bool GravityFallDetector::PieceCanFall(IPiece* piece) const {
    if (piece->Cell() == nullptr || !GravityUtility::IsGravitablePiece(piece)) return false;
    if (piece->IsBusy() &&
        (!piece->States().HasState<AllowGravityState>() || piece->Busyness().Get() == nullptr))
        return false;
    if (gravityBlockerTracker_.DoesCellHaveGravityBlocker(piece->Cell())) return false;
    return !piece->States().HasState<PieceGravityBlockingState>();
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

bool GravityFallDetector::DetectFallsInColumns(
    const std::function<bool(std::size_t, std::int32_t, std::int32_t)>& changed, std::int64_t* missed) {
    bool started = false;
    for (std::size_t i = 0; i < sortedCells_.size(); ++i) {
        ICell* cell = sortedCells_[i];
        IPiece* piece = cell->GetPiece();
        if (piece == nullptr) continue;
        const ICellOccupancy* occupancy = piece->CellOccupancy();
        if (occupancy == nullptr || occupancy->GetPrimaryCell() != cell) continue;
        std::int32_t first = cell->coord().x;
        std::int32_t last = first;
        if (occupancy->CoordCount() > 1) {
            const std::int32_t x = first;
            for (Coord offset : occupancy->IterateCoords()) {
                first = std::min(first, x + offset.x);
                last = std::max(last, x + offset.x);
            }
        }
        const bool read = changed(i, first, last);
        if (!read && missed == nullptr) continue;
        // A piece already falling is "sent" again to no effect: no fall a left-out read misses.
        const bool wasFalling = !read && fallLogic_.HasFall(piece);
        if (PieceCanFall(piece) && DetectFall(piece)) {
            started = true;
            if (!read && !wasFalling) ++*missed;
        }
    }
    return started;
}

bool GravityFallDetector::DetectFall(IPiece* piece) {
    const Coord from = piece->Cell()->coord();
    if (auto target = destinationSearcher_.TryFindDestination(piece)) {
        if (piece->States().HasState<PortalEntryState>()) piece->SetCell(nullptr);
        fallLogic_.StartFallLogic(piece, from, *target, fallLogic_.Config().StartSpeed(), nullptr);
        return true;
    }
    if (!piece->States().HasState<TopSpawnState>()) return false;
    const ICells& cells = gameBoard_.Pieces().Cells();
    const ICell* below = cells.FindNextCell(piece->Cell(), Coord::Down, CellsFilter::OnlyEnabledCells);
    const GravityBusyState* copy =
        below != nullptr ? TryFindGravityBusyStateAtOrBelow(below, cells) : nullptr;
    fallLogic_.StartFallLogic(piece, from + Coord::Up, from, fallLogic_.Config().StartSpeed(), copy);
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
