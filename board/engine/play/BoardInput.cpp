#include "board/engine/play/BoardInput.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"

#include <algorithm>

namespace BoardEngine {

IBoardInputMatchable* BoardInputEntry::SetMatchableState(const ICell* cell) {
    for (IPiece* piece : cell->PiecesByLayer()) {
        if (piece == nullptr) continue;
        if (auto* state = CachedStateImplementing<IBoardInputMatchable>(piece->States())) {
            matchableState_ = state;
            return state;
        }
    }
    return nullptr;
}

bool BoardInputEntry::IsClusterBusy(const IGameBoard& gameBoard) const {
    auto* gravity = gameBoard.GetSystem<IBoardGravityState>();
    if (!clusterCoords_) return false;
    for (Coord coord : *clusterCoords_) {
        ICell* cell = gameBoard.Cells().Get(coord, CellsFilter::OnlyEnabledCells);
        IPiece* piece = cell != nullptr ? cell->GetPiece() : nullptr;
        // A hole in the cluster ends the scan as not busy, whatever follows it.
        if (piece == nullptr) return false;
        if (piece->IsBusy() || (gravity != nullptr && gravity->IsCellGravityBlocked(piece->Cell())))
            return true;
    }
    return false;
}

void BoardInputEntry::SetClusterCoords(const std::vector<IBoardInputMatchable*>& cluster) {
    clusterCoords_.emplace();
    clusterCoords_->reserve(cluster.size());
    for (IBoardInputMatchable* member : cluster) {
        IPiece* piece = member != nullptr ? member->OwnerPiece() : nullptr;
        ICell* cell = piece != nullptr ? piece->Cell() : nullptr;
        if (cell == nullptr) {
            clusterCoords_.emplace();
            return;
        }
        clusterCoords_->push_back(cell->coord());
    }
}

IMovesTracker* BoardInputMovesTrackerGetter::Get() const {
    return gameBoard_.GetSystem<BoardEngine::MovesTracker>();
}

IBoardInputClusterSystem* BoardInputClusterSystemGetter::Get() const {
    return gameBoard_.GetSystem<IBoardInputClusterSystem>();
}

bool BoardInputPowerClickRunner::BlocksInput(Coord coord) const {
    auto* stability = gameBoard_.GetSystem<StabilityMonitoringSystem>();
    if (stability == nullptr || stability->IsBoardStable()) return false;
    IPiece* piece = gameBoard_.Pieces().GetMainPieceAt(coord, CellsFilter::OnlyEnabledCells);
    return piece != nullptr && piece->Definition().HasComponent<BlockInputIfBoardIsNotStable>();
}

Fibers::Routine BoardInputPowerClickRunner::SingleClick(IGameBoard* gameBoard, Coord at) {
    if (auto* attacks = gameBoard->GetSystem<AttackSystem>())
        attacks->CreateAttackScope(0).QueueCellAttack(at, HitType::Click);
    co_yield nullptr;
}

void BoardInputPowerClickRunner::SetRunLogic(IBoardInputEntry& entry) {
    auto& coords = *entry.ClusterCoords();
    if (cellBlockerSystem_ != nullptr)
        for (auto i = static_cast<std::ptrdiff_t>(coords.size()) - 1; i >= 0; --i)
            if (cellBlockerSystem_->IsPositionBlocked(coords[static_cast<std::size_t>(i)]))
                coords.erase(coords.begin() + i);
    const Coord target = entry.TargetCoord();
    if (coords.empty() || std::find(coords.begin(), coords.end(), target) == coords.end()) return;
    if (coords.size() == 1) {
        if (BlocksInput(target)) return;
        entry.SetRunLogic(SingleClick(&gameBoard_, target));
        return;
    }
    for (Coord coord : coords)
        if (BlocksInput(coord)) return;
    if (auto* routines = gameBoard_.GetSystem<IBoardInputMoveRoutines>())
        entry.SetRunLogic(routines->DoCombo(std::move(coords), target));
}

void BoardInputMergingRunner::SetRunLogic(IBoardInputEntry& entry) {
    auto* routines = gameBoard_.GetSystem<IBoardInputMoveRoutines>();
    if (routines == nullptr) return;
    if (entry.IsRewardedMatch())
        entry.SetRunLogic(routines->MergeIntoPowerPiece(&entry));
    else // the entry is spent on this tap: the clear takes its list
        entry.SetRunLogic(
            routines->ClearCluster(std::move(*entry.ClusterCoords()), entry.DetectedInput().at));
}

void BoardInputRunner::SetRunLogic(IBoardInputEntry& entry) {
    IBoardInputMatchable* state = entry.MatchableState();
    IPiece* piece = state != nullptr ? state->OwnerPiece() : nullptr;
    if (piece != nullptr && piece->Definition().HasComponent<IPowerPieceComponent>()) {
        boardInputPowerClickRunner_.SetRunLogic(entry);
        return;
    }
    boardInputEventsTrigger_.TriggerWillClearCluster(*entry.ClusterCoords());
    if (entry.GetClusterSize() > 1)
        boardInputMergingRunner_.SetRunLogic(entry);
    else
        boardInputEventsTrigger_.TriggerCannotMatch(entry.TargetCoord());
}

void BoardInputRunner::Run(IBoardInputEntry& entry) {
    SetRunLogic(entry);
    if (!entry.RunLogic()) return;
    boardInputEventsTrigger_.TriggerWillMakeMove();
    gameBoard_.RunLogic(std::move(*entry.RunLogic()));
    entry.RunLogic().reset();
    boardInputEventsTrigger_.TriggerMadeMove(entry.DetectedInput());
}

BoardInput::BoardInput(IGameBoard& gameBoard, std::unique_ptr<BoardInputEvents> events,
                       std::unique_ptr<IBoardInputRunner> runner,
                       std::unique_ptr<IBoardInputEntryFactory> entryFactory,
                       std::unique_ptr<IBoardInputMovesTrackerGetter> movesTrackerGetter,
                       std::unique_ptr<IBoardInputClusterSystemGetter> clusterSystemGetter)
    : gameBoard_(gameBoard), boardInputEvents_(std::move(events)), boardInputRunner_(std::move(runner)),
      boardInputMovesTrackerGetter_(std::move(movesTrackerGetter)),
      boardInputClusterSystemGetter_(std::move(clusterSystemGetter)),
      boardInputEntryFactory_(std::move(entryFactory)) {
    // First subscriber, so the time is stored before anybody reacts to the move.
    lastInputTimeSubscription_ = boardInputEvents_->MadeMove().Subscribe(
        [this](const DetectedInput&) { lastInputTime_ = gameBoard_.Clock()->RealtimeSinceStartup(); });
}

bool BoardInput::IsBoardInteractable() const {
    if (disabledInput_) return false;
    IMovesTracker* moves = MovesTracker();
    if (moves == nullptr || moves->CurrentMoves() < 1) return false;
    return !AreAnySystemsBlockingInput();
}

bool BoardInput::AreAnySystemsBlockingInput() const {
    return std::any_of(inputBlockingSystems_.begin(), inputBlockingSystems_.end(),
                       [](const IInputBlockingSystem* system) { return system->IsBlockingInput(); });
}

void BoardInput::SetInputWhiteList(std::shared_ptr<const std::vector<Coord>> inputWhiteList) {
    inputWhiteList_ = std::move(inputWhiteList);
    boardInputEvents_->TriggerWhiteListChanged(inputWhiteList_.get());
}

bool BoardInput::IsWhiteListed(Coord coord) const {
    if (IsWhiteListEmpty()) return true;
    return std::find(inputWhiteList_->begin(), inputWhiteList_->end(), coord) != inputWhiteList_->end();
}

float BoardInput::TimeSinceLastInputInSeconds() const {
    return gameBoard_.Clock()->RealtimeSinceStartup() - lastInputTime_;
}

void BoardInput::HandleInput(const DetectedInput& info, bool forceInput) {
    if (!forceInput && !IsBoardInteractable()) return;
    boardInputEvents_->TriggerWillTryToMakeMove(info);
    auto entry = boardInputEntryFactory_->Create(info);
    Click(*entry);
}

void BoardInput::Click(IBoardInputEntry& entry) {
    ICell* cell = gameBoard_.Cells().Get(entry.TargetCoord(), CellsFilter::OnlyEnabledCells);
    if (cell == nullptr) return;
    for (const IPiece* piece : cell->PiecesByLayer())
        if (piece != nullptr && piece->Definition().HasComponent<TapBlocker>()) return;
    IBoardInputMatchable* state = entry.SetMatchableState(cell);
    IBoardInputClusterSystem* clusters = boardInputClusterSystemGetter_->Get();
    std::optional<std::vector<IBoardInputMatchable*>> cluster;
    if (clusters != nullptr) cluster = clusters->GetCluster(state != nullptr ? state->ClusterId() : -1);
    if (state == nullptr || !cluster) {
        boardInputEvents_->TriggerCannotMatch(entry.TargetCoord());
        return;
    }
    entry.SetClusterCoords(*cluster);
    if (entry.IsClusterValid() && !entry.IsClusterBusy(gameBoard_)) boardInputRunner_->Run(entry);
}

std::shared_ptr<BoardInput> BoardInputFactory::Create(IGameBoard& gameBoard) {
    auto events = std::make_unique<BoardInputEvents>();
    auto runner = std::make_unique<BoardInputRunner>(gameBoard, *events);
    return std::make_shared<BoardInput>(gameBoard, std::move(events), std::move(runner),
                                        std::make_unique<BoardInputEntryFactory>(),
                                        std::make_unique<BoardInputMovesTrackerGetter>(gameBoard),
                                        std::make_unique<BoardInputClusterSystemGetter>(gameBoard));
}

BoardInputUtility::BoardInputUtility(IBoardInput& boardInput) {
    subscription_ = boardInput.Events().MergeCompleted().Subscribe(
        [this](IPiece* piece, Coord) { mergeCompleted_.Raise(piece); });
}

} // namespace BoardEngine
