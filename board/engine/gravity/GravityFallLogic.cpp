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

void ActiveGravityStates::SetStateAtCoord(Coord coord, std::shared_ptr<GravityBusyState> state) {
    if (state == nullptr)
        gravityBusyStates.erase(coord);
    else
        gravityBusyStates[coord] = std::move(state);
}

GravityBusyState* ActiveGravityStates::TryGetGravityBusyStateAt(Coord coord) const {
    auto it = gravityBusyStates.find(coord);
    return it == gravityBusyStates.end() ? nullptr : it->second.get();
}

GravityFallLogic::GravityFallLogic(IGameBoard& gameBoard_, ActiveGravityStates& activeGravityStates_, std::vector<ICell*>& sortedCells_,
                                   TimedCellGravityBlocks& timedCellGravityBlocks_, GravityDestinationSearcher& destinationSearcher_,
                                   std::shared_ptr<const IGameboardConfig> gameboardConfig_)
    : gameBoard(gameBoard_), activeGravityStates(activeGravityStates_), sortedCells(sortedCells_), timedCellGravityBlocks(timedCellGravityBlocks_),
      destinationSearcher(destinationSearcher_), gameboardConfig(std::move(gameboardConfig_)), cells(gameBoard_.Pieces().Cells()) {
    removedSubscription_ = gameBoard.Pieces().PieceRemoved().Subscribe([this](IPiece* piece) { StopPieceFalling(piece); });
    RebuildCellMap();
}

GravityFallLogic::~GravityFallLogic() = default;

void GravityFallLogic::StartFallLogic(IPiece* piece, Coord from, Coord target, float startingSpeed, const GravityBusyState* busyStateToCopy) {
    if (fallLogics.contains(piece)) return;
    if (startingSpeed < 0.0f) startingSpeed = gameboardConfig->StartSpeed();
    auto fall = std::make_shared<Fall>();
    fall->piece = piece;
    auto& states = piece->States();
    if (auto* allow = states.GetState<AllowGravityState>(); allow != nullptr && piece->IsBusy()) {
        fall->hadAllowGravity = true;
        fall->interchangeableBusyState = allow->InterchangeableBusyState;
        piece->Busyness().Clear<IBusyState>();
    }
    if (states.HasState<TopSpawnState>()) states.RemoveState<TopSpawnState>();
    const bool entering = states.HasState<PortalEntryState>();
    auto busyState = piece->Busyness().Set(std::make_shared<GravityBusyState>());
    busyState->acceleration = gameboardConfig->Acceleration();
    busyState->comingFrom = from;
    busyState->SetDestination(target);
    busyState->currentSpeed =
        busyStateToCopy != nullptr ? busyStateToCopy->currentSpeed * gameboardConfig->NewPieceSpeedInheritance() : startingSpeed;
    fall->busyState = busyState;
    if (!entering) piece->SetCell(cells.Get(target, CellsFilter::AllCells));
    timedCellGravityBlocks.BlockCellForSeconds(from, gameboardConfig->StackedPieceFallDelay());
    fallLogics.emplace(piece, std::move(fall));
    fallOrder.push_back(piece);
}

void GravityFallLogic::Move(GravityBusyState& busyState, float dt) {
    busyState.currentPositionNormalized += busyState.currentSpeed * dt;
    busyState.currentSpeed += busyState.acceleration * dt;
    busyState.currentSpeed = std::min(busyState.currentSpeed, gameboardConfig->MaxSpeed());
    auto next = nextCellMap.find(busyState.Destination());
    if (next != nextCellMap.end())
        if (const GravityBusyState* ahead = activeGravityStates.TryGetGravityBusyStateAt(next->second))
            busyState.currentSpeed = std::min(busyState.currentSpeed, ahead->currentSpeed);
}

bool GravityFallLogic::StepFall(Fall& fall) {
    IPiece* piece = fall.piece;
    GravityBusyState& busy = *fall.busyState;
    if (!fall.started) {
        fall.started = true;
        activeGravityStates.SetStateAtCoord(busy.Destination(), fall.busyState);
        PieceStartedFalling.Raise(piece);
        if (piece->States().HasState<PortalExitState>()) {
            const ICell* below = cells.Get(busy.Destination() + Coord::Down, CellsFilter::OnlyEnabledCells);
            const IPiece* belowPiece = below != nullptr ? below->GetPiece() : nullptr;
            if (const auto* other = belowPiece != nullptr ? belowPiece->Busyness().Get<GravityBusyState>() : nullptr) {
                busy.acceleration = std::min(busy.acceleration, other->acceleration);
                busy.currentSpeed = std::min(busy.currentSpeed, other->currentSpeed);
            }
        }
        if (!fallLogics.contains(piece)) return true; // a handler took the piece off the board
    }
    Move(busy, gameBoard.Clock()->DeltaTime());
    while (busy.currentPositionNormalized >= 1.0f) {
        auto target = destinationSearcher.TryFindDestination(piece);
        if (!target) {
            Land(fall, true);
            return true;
        }
        if (busy.forceStopAtNextCoord) {
            piece->SetCell(cells.Get(busy.Destination(), CellsFilter::AllCells));
            Land(fall, false);
            return true;
        }
        busy.currentPositionNormalized -= 1.0f;
        const Coord previous = busy.Destination();
        busy.comingFrom = piece->Cell() != nullptr ? piece->Cell()->coord() : previous;
        busy.SetDestination(*target);
        activeGravityStates.RemoveAtCoord(previous);
        activeGravityStates.SetStateAtCoord(*target, fall.busyState);
        piece->SetCell(piece->States().HasState<PortalEntryState>() ? nullptr : cells.Get(*target, CellsFilter::AllCells));
    }
    return false;
}

void GravityFallLogic::Land(Fall& fall, bool reportLanding) {
    IPiece* piece = fall.piece;
    auto keepAlive = fall.busyState;
    if (reportLanding) {
        PieceLanded.Raise(piece);
        if (piecesFallingToBottom.erase(piece) > 0) DetachedPieceShouldReachBottom.Raise(piece);
    }
    activeGravityStates.RemoveAtCoord(keepAlive->Destination());
    if (piece->Busyness().Get<GravityBusyState>() == keepAlive.get()) piece->Busyness().Clear<GravityBusyState>();
    if (fall.hadAllowGravity && fall.interchangeableBusyState != nullptr && !piece->IsBusy())
        piece->Busyness().Set<IBusyState>(fall.interchangeableBusyState);
    if (keepAlive->forceStopAtNextCoord) keepAlive->InvokeItWasForceStopped();
    EraseFall(piece);
}

void GravityFallLogic::EraseFall(const IPiece* piece) {
    if (fallLogics.erase(piece) > 0) std::erase(fallOrder, piece);
}

void GravityFallLogic::StepPiece(IPiece* piece) {
    auto it = fallLogics.find(piece);
    if (it == fallLogics.end()) return;
    auto fall = it->second; // the step may drop the fall from the map
    StepFall(*fall);
}

void GravityFallLogic::Tick() {
    for (std::size_t i = 0; i < sortedCells.size(); ++i) {
        IPiece* piece = sortedCells[i]->GetPiece();
        if (piece == nullptr || piece->CellOccupancy() == nullptr || piece->CellOccupancy()->GetPrimaryCell() != sortedCells[i]) continue;
        StepPiece(piece);
    }
    detachedFallingPieces.clear();
    for (IPiece* piece : fallOrder)
        if (piece->Cell() == nullptr) detachedFallingPieces.push_back(piece);
    for (IPiece* piece : std::vector<IPiece*>(detachedFallingPieces)) StepPiece(piece);
}

void GravityFallLogic::StopPieceFalling(IPiece* piece) {
    piecesFallingToBottom.erase(piece);
    auto it = fallLogics.find(piece);
    if (it == fallLogics.end()) return;
    if (piece->Cell() != nullptr) activeGravityStates.RemoveAtCoord(piece->Cell()->coord());
    EraseFall(piece);
}

bool GravityFallLogic::IsCellOccupiedByFall(const ICell* cell) const {
    if (cell == nullptr) return false;
    for (const IPiece* piece : fallOrder)
        if (piece->Cell() == cell) return true;
    return false;
}

void GravityFallLogic::RebuildCellMap() {
    nextCellMap.clear();
    for (std::int32_t x = 0; x < cells.Columns(); ++x)
        for (std::int32_t y = cells.Rows() - 1; y >= 0; --y) {
            if (cells.Get(x, y, CellsFilter::OnlyEnabledCells) == nullptr) continue;
            for (std::int32_t r = y - 1; r >= 0; --r) {
                const ICell* lower = cells.Get(x, r, CellsFilter::OnlyEnabledCells);
                if (lower == nullptr || GravityUtility::CellHasFallThrough(lower)) continue;
                if (!lower->Traits().Has<CellTraitBlockDownwardsGravity>()) nextCellMap[Coord(x, y)] = lower->coord();
                break;
            }
        }
}

GravityFallDetector::GravityFallDetector(std::vector<ICell*>& sortedCells_, GravityDestinationSearcher& destinationSearcher_,
                                         GravityFallLogic& fallLogic_, GravityBlockerTracker& gravityBlockerTracker_, IGameBoard& gameBoard_)
    : sortedCells(sortedCells_), destinationSearcher(destinationSearcher_), fallLogic(fallLogic_), gravityBlockerTracker(gravityBlockerTracker_),
      gameBoard(gameBoard_) {}

bool GravityFallDetector::PieceCanFall(IPiece* piece) const {
    if (piece->Cell() == nullptr || !GravityUtility::IsGravitablePiece(piece)) return false;
    if (piece->IsBusy() && (!piece->States().HasState<AllowGravityState>() || piece->Busyness().Get() == nullptr)) return false;
    if (gravityBlockerTracker.DoesCellHaveGravityBlocker(piece->Cell())) return false;
    return !piece->States().HasState<PieceGravityBlockingState>();
}

void GravityFallDetector::DetectFallsAllPriorities() {
    for (std::size_t i = 0; i < sortedCells.size(); ++i) {
        ICell* cell = sortedCells[i];
        IPiece* piece = cell->GetPiece();
        if (piece == nullptr || piece->CellOccupancy() == nullptr || piece->CellOccupancy()->GetPrimaryCell() != cell) continue;
        if (PieceCanFall(piece)) DetectFall(piece);
    }
}

void GravityFallDetector::DetectFall(IPiece* piece) {
    const Coord from = piece->Cell()->coord();
    if (auto target = destinationSearcher.TryFindDestination(piece)) {
        if (piece->States().HasState<PortalEntryState>()) piece->SetCell(nullptr);
        fallLogic.StartFallLogic(piece, from, *target, fallLogic.Config().StartSpeed(), nullptr);
        return;
    }
    if (!piece->States().HasState<TopSpawnState>()) return;
    const ICells& cells = gameBoard.Pieces().Cells();
    const ICell* below = cells.FindNextCell(piece->Cell(), Coord::Down, CellsFilter::OnlyEnabledCells);
    const GravityBusyState* copy = below != nullptr ? TryFindGravityBusyStateAtOrBelow(below, cells) : nullptr;
    fallLogic.StartFallLogic(piece, from + Coord::Up, from, fallLogic.Config().StartSpeed(), copy);
}

GravityBusyState* GravityFallDetector::TryFindGravityBusyStateAtOrBelow(const ICell* cell, const ICells& cells) {
    while (cell != nullptr) {
        const IPiece* main = cell->GetPiece();
        if (main != nullptr && !main->Definition().HasComponent<GravityFallThrough>()) return main->Busyness().Get<GravityBusyState>();
        if (cell->Traits().Has<CellTraitBlockDownwardsGravity>()) return nullptr;
        cell = cells.FindNextCell(cell, Coord::Down, CellsFilter::OnlyEnabledCells);
    }
    return nullptr;
}

} // namespace BoardEngine
