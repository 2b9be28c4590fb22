/*
 * Keeps the list of available targets up to date while a board is played, without recalculating it
 * on every change. Hits and unstable ticks only raise a flag; ScheduledCheck() turns the flag into
 * at most one recalculation per cooldown of board time, and only while a seeker or furnace piece
 * could still need a target. Start() has to run once before the targets are used, and Tick() then
 * advances the time that the cooldown is measured in. The factory builds the parts in dependency
 * order and hands them to the system, which owns them from then on.
 */
#include "board/rules/targets/TargetEvaluationSystem.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "board/rules/targets/ValueCalculatorSettingsGetterFromResources.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine::TargetValueEvaluation {

// Pieces are chosen by the components of their type, so a new kind of seeker takes part once its
// definition carries one of these two components.
SeekerPieceTrackingList::SeekerPieceTrackingList(IPieceTrackingListFactory& pieceTrackingListFactory)
    : seekerBoxTrackingList_(pieceTrackingListFactory.CreateEnabledPieceTrackingList(PieceTypePredicate{
          [](const IPieceDefinition& type) { return type.HasComponent<Elements::ISeekersSpawner>(); }, {}})),
      seekerPropellerTrackingList_(pieceTrackingListFactory.CreateEnabledPieceTrackingList(PieceTypePredicate{
          [](const IPieceDefinition& type) { return type.HasComponent<Elements::ISeekerPropeller>(); },
          {}})) {}

// One tracked spawner settles the answer. Otherwise a seeker counts only while its busyness is a
// seeker movement that hasn't reached its target: with no spawners, one arrived seeker and one in
// flight, the result is true because of the second.
bool SeekerPieceTrackingList::IsPieceOnBoard() const {
    if (seekerBoxTrackingList_->Count() > 0) return true;
    for (IPiece* piece : seekerPropellerTrackingList_->GetAllPieces()) {
        // The cast gives null both when there is no busyness and when it is of another kind, so
        // the single null test below covers both cases.
        const auto* movement = dynamic_cast<const ISeekerPropellerMovementState*>(piece->Busyness().Get());
        if (movement != nullptr && !movement->IsTargetReached()) return true;
    }
    return false;
}

FurnacePieceTrackingList::FurnacePieceTrackingList(IPieceTrackingListFactory& pieceTrackingListFactory)
    : furnaceTrackingList_(pieceTrackingListFactory.CreateEnabledPieceTrackingList(PieceTypePredicate{
          [](const IPieceDefinition& type) { return type.HasComponent<Elements::IFurnace>(); }, {}})),
      fireballTrackingList_(pieceTrackingListFactory.CreateEnabledPieceTrackingList(PieceTypePredicate{
          [](const IPieceDefinition& type) { return type.HasComponent<Elements::IFireball>(); }, {}})) {}

// A furnace counts whatever it is doing, while a fireball counts only during an unfinished
// movement.
bool FurnacePieceTrackingList::IsPieceOnBoard() const {
    if (furnaceTrackingList_->Count() > 0) return true;
    // A landed fireball stays a piece while its blast runs, but it looks for nothing any more.
    for (IPiece* piece : fireballTrackingList_->GetAllPieces()) {
        const auto* movement = dynamic_cast<const IFireballMovementState*>(piece->Busyness().Get());
        if (movement != nullptr && !movement->IsTargetReached()) return true;
    }
    return false;
}

// The subscriptions are made in the body, after every member is initialised, because the handlers
// use parts_ and the flag as soon as a signal arrives. A null system is skipped.
TargetEvaluationSystem::TargetEvaluationSystem(ICells& cells, const IBoardStability& boardStability,
                                               TargetEvaluationParts parts,
                                               ISeekerAttackNotifier* seekerSystem,
                                               IAttackSystem* attackSystem, const IBoardClock& clock)
    : cells_(cells), boardStability_(boardStability), clock_(clock), parts_(std::move(parts)) {
    if (attackSystem != nullptr)
        pieceWasHitSubscription_ = attackSystem->PieceWasHit().Subscribe([this](const HitInfo&) {
            // The flag must be set before the check, which returns at once without it. If the
            // cooldown is still running, the flag stays up and a later Tick() does the work.
            didBoardBecameUnstable_ = true;
            ScheduledCheck();
        });
    // An attacking seeker is taken out of the targets tracker right away. This handler doesn't
    // schedule a recalculation.
    if (seekerSystem != nullptr)
        seekerAttackSubscription_ = seekerSystem->OnSeekerAttack().Subscribe(
            [this](IPiece* seeker) { this->parts_.targetsTracker->Remove(seeker); });
}

TargetEvaluationSystem::~TargetEvaluationSystem() {
    // Handlers reach the parts: stop hearing before any part goes.
    pieceWasHitSubscription_ = Engine::Subscription();
    seekerAttackSubscription_ = Engine::Subscription();
}

// The calculator is initialised first because the recalculation obtains its values through it.
// This first pass ignores the cooldown and runs even with no seeker or furnace on the board.
void TargetEvaluationSystem::Start() {
    parts_.targetValueCalculator->Init();
    parts_.availableTargetsCache->RecalculateAvailableTargets();
}

// Time advances before the check so that the current step counts towards the cooldown. Stability
// is read after the check, so instability noticed in this tick is acted on in the next one at the
// earliest, unless a hit triggers the check sooner.
void TargetEvaluationSystem::Tick() {
    boardTime_ += clock_.DeltaTime();
    ScheduledCheck();
    if (!boardStability_.IsBoardStable()) didBoardBecameUnstable_ = true;
}

// Leaves the flag and the cooldown untouched, so a pending scheduled update still takes place
// afterwards.
void TargetEvaluationSystem::ForceRecalculateTargets() {
    parts_.availableTargetsCache->RecalculateAvailableTargets();
}

// The cooldown must be exceeded, not just reached. With steps of 0.25 after an update, the check
// returns at 0.25 and at 0.5 and goes through at 0.75.
void TargetEvaluationSystem::ScheduledCheck() {
    if (!didBoardBecameUnstable_ || boardTime_ - lastUpdateTime_ <= UPDATE_COOLDOWN) return;
    if (parts_.seekerPieceTrackingList->IsPieceOnBoard() || parts_.furnacePieceTrackingList->IsPieceOnBoard())
        parts_.availableTargetsCache->RecalculateAvailableTargets();
    // Flag and time are reset even when no piece needed targets and the recalculation was skipped.
    // The next one then requires a new hit or unstable tick and a full cooldown.
    didBoardBecameUnstable_ = false;
    lastUpdateTime_ = boardTime_;
}

// Apart from the settings getter, these are kept as references or raw pointers, so they must
// outlive the factory and the systems it creates.
TargetEvaluationSystemFactory::TargetEvaluationSystemFactory(
    IGameBoard& gameBoard, IPieceTrackingListFactory& pieceTrackingListFactory, IGoalsTracker& goalsTracker,
    const IBoardStability& boardStability, ISeekerAttackNotifier* seekerSystem, IAttackSystem* attackSystem,
    std::shared_ptr<IValueCalculatorSettingsGetter> settingsGetter)
    : gameBoard_(gameBoard), pieceTrackingListFactory_(pieceTrackingListFactory), goalsTracker_(goalsTracker),
      boardStability_(boardStability), seekerSystem_(seekerSystem), attackSystem_(attackSystem),
      settingsGetter_(std::move(settingsGetter)) {}

std::unique_ptr<ITargetEvaluationSystem> TargetEvaluationSystemFactory::Create() {
    ICells& cells = gameBoard_.Cells();
    // The parts hold references to each other's objects. Moving this struct moves only the owning
    // pointers and leaves the objects at their addresses, so those references stay valid inside
    // the system.
    TargetEvaluationParts parts;
    parts.pieceToValueEvaluatorTargetTracker = std::make_unique<PieceToValueEvaluatorTargetTracker>();
    // This one count tracker is shared by the targets tracker, the calculator, the classifier and
    // the available targets tracker. Giving any of them a separate instance would make their views
    // of targeted cells drift apart.
    parts.cellsToTargetedCountTracker = std::make_unique<CellsToTargetedCountTracker>();
    parts.targetsTracker = std::make_unique<TargetValueEvaluation::TargetsTracker>(
        cells, *parts.pieceToValueEvaluatorTargetTracker, *parts.cellsToTargetedCountTracker);
    // A given getter is copied, not moved out of the member, so Create() can be called again. The
    // move below empties only this local pointer.
    auto getter =
        settingsGetter_ != nullptr
            ? settingsGetter_
            : Fibers::MakePooledShared<ValueCalculatorSettingsGetterFromResources>(gameBoard_.Caches());
    // The calculator and the available targets tracker each receive the result of their own
    // CreateRandom() call.
    parts.targetValueCalculator = std::make_unique<TargetValueCalculator>(
        gameBoard_, gameBoard_.Pieces(), cells, *parts.cellsToTargetedCountTracker, std::move(getter),
        gameBoard_.CreateRandom());
    parts.goalClassifier =
        std::make_unique<TargetedGoalClassifier>(goalsTracker_, *parts.cellsToTargetedCountTracker);
    parts.targetCellInfoCache = std::make_unique<TargetValueEvaluation::TargetCellInfoCache>(
        *parts.goalClassifier, *parts.targetValueCalculator);
    parts.availableTargetsTracker = std::make_unique<AvailableTargetsTracker>(
        *parts.goalClassifier, *parts.targetCellInfoCache, *parts.cellsToTargetedCountTracker,
        gameBoard_.CreateRandom());
    parts.availableTargetsCache = std::make_unique<TargetValueEvaluation::AvailableTargetsCache>(
        *parts.availableTargetsTracker, *parts.targetCellInfoCache);
    // Joins both sides: the targets already taken and the targets still on offer.
    parts.targetSearcher = std::make_unique<TargetValueEvaluation::TargetSearcher>(
        *parts.targetsTracker, *parts.availableTargetsCache);
    parts.seekerPieceTrackingList = std::make_unique<SeekerPieceTrackingList>(pieceTrackingListFactory_);
    parts.furnacePieceTrackingList = std::make_unique<FurnacePieceTrackingList>(pieceTrackingListFactory_);
    return std::make_unique<TargetEvaluationSystem>(cells, boardStability_, std::move(parts), seekerSystem_,
                                                    attackSystem_, *gameBoard_.Clock());
}

} // namespace BoardEngine::TargetValueEvaluation
