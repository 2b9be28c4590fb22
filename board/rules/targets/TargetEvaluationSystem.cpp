#include "board/rules/targets/TargetEvaluationSystem.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "board/rules/targets/ValueCalculatorSettingsGetterFromResources.h"

namespace BoardEngine::TargetValueEvaluation {

SeekerPieceTrackingList::SeekerPieceTrackingList(IPieceTrackingListFactory& pieceTrackingListFactory)
    : seekerBoxTrackingList(pieceTrackingListFactory.CreateEnabledPieceTrackingList(
          [](IPiece* piece) { return piece->Definition().HasComponent<Elements::ISeekersSpawner>(); })),
      seekerPropellerTrackingList(pieceTrackingListFactory.CreateEnabledPieceTrackingList(
          [](IPiece* piece) { return piece->Definition().HasComponent<Elements::ISeekerPropeller>(); })) {}

bool SeekerPieceTrackingList::IsPieceOnBoard() const {
    if (seekerBoxTrackingList->Count() > 0) return true;
    for (IPiece* piece : seekerPropellerTrackingList->GetAllPieces()) {
        const auto* movement = dynamic_cast<const ISeekerPropellerMovementState*>(piece->Busyness().Get());
        if (movement != nullptr && !movement->IsTargetReached()) return true;
    }
    return false;
}

FurnacePieceTrackingList::FurnacePieceTrackingList(IPieceTrackingListFactory& pieceTrackingListFactory)
    : furnaceTrackingList(pieceTrackingListFactory.CreateEnabledPieceTrackingList([](IPiece* piece) {
          const auto& definition = piece->Definition();
          return definition.HasComponent<Elements::IFurnace>() || definition.HasComponent<Elements::IFireball>();
      })) {}

bool FurnacePieceTrackingList::IsPieceOnBoard() const { return furnaceTrackingList->Count() > 0; }

TargetEvaluationSystem::TargetEvaluationSystem(ICells& cells, const IBoardStability& boardStability, TargetEvaluationParts parts,
                                               ISeekerAttackNotifier* seekerSystem, IAttackSystem* attackSystem, const IBoardClock& clock)
    : cells(cells), boardStability(boardStability), clock(clock), parts(std::move(parts)) {
    if (attackSystem != nullptr)
        pieceWasHitSubscription = attackSystem->PieceWasHit().Subscribe([this](const HitInfo&) {
            didBoardBecameUnstable = true;
            ScheduledCheck();
        });
    if (seekerSystem != nullptr)
        seekerAttackSubscription = seekerSystem->OnSeekerAttack().Subscribe([this](IPiece* seeker) { this->parts.targetsTracker->Remove(seeker); });
}

TargetEvaluationSystem::~TargetEvaluationSystem() {
    // Handlers reach the parts: stop hearing before any part goes.
    pieceWasHitSubscription = Engine::Subscription();
    seekerAttackSubscription = Engine::Subscription();
}

void TargetEvaluationSystem::Start() {
    parts.targetValueCalculator->Init();
    parts.availableTargetsCache->RecalculateAvailableTargets();
}

void TargetEvaluationSystem::Tick() {
    boardTime += clock.DeltaTime();
    ScheduledCheck();
    if (!boardStability.IsBoardStable()) didBoardBecameUnstable = true;
}

void TargetEvaluationSystem::ForceRecalculateTargets() { parts.availableTargetsCache->RecalculateAvailableTargets(); }

void TargetEvaluationSystem::ScheduledCheck() {
    if (!didBoardBecameUnstable || boardTime - lastUpdateTime <= UPDATE_COOLDOWN) return;
    if (parts.seekerPieceTrackingList->IsPieceOnBoard() || parts.furnacePieceTrackingList->IsPieceOnBoard())
        parts.availableTargetsCache->RecalculateAvailableTargets();
    didBoardBecameUnstable = false;
    lastUpdateTime = boardTime;
}

TargetEvaluationSystemFactory::TargetEvaluationSystemFactory(IGameBoard& gameBoard, IPieceTrackingListFactory& pieceTrackingListFactory,
                                                             IGoalsTracker& goalsTracker, const IBoardStability& boardStability,
                                                             ISeekerAttackNotifier* seekerSystem, IAttackSystem* attackSystem,
                                                             std::shared_ptr<IValueCalculatorSettingsGetter> settingsGetter)
    : gameBoard(gameBoard),
      pieceTrackingListFactory(pieceTrackingListFactory),
      goalsTracker(goalsTracker),
      boardStability(boardStability),
      seekerSystem(seekerSystem),
      attackSystem(attackSystem),
      settingsGetter(std::move(settingsGetter)) {}

std::unique_ptr<ITargetEvaluationSystem> TargetEvaluationSystemFactory::Create() {
    ICells& cells = gameBoard.Cells();
    TargetEvaluationParts parts;
    parts.pieceToValueEvaluatorTargetTracker = std::make_unique<PieceToValueEvaluatorTargetTracker>();
    parts.cellsToTargetedCountTracker = std::make_unique<CellsToTargetedCountTracker>();
    parts.targetsTracker =
        std::make_unique<TargetValueEvaluation::TargetsTracker>(cells, *parts.pieceToValueEvaluatorTargetTracker, *parts.cellsToTargetedCountTracker);
    auto getter = settingsGetter != nullptr ? settingsGetter : std::make_shared<ValueCalculatorSettingsGetterFromResources>();
    parts.targetValueCalculator = std::make_unique<TargetValueCalculator>(gameBoard, gameBoard.Pieces(), cells, *parts.cellsToTargetedCountTracker,
                                                                          std::move(getter), gameBoard.CreateRandom());
    parts.goalClassifier = std::make_unique<TargetedGoalClassifier>(goalsTracker, *parts.cellsToTargetedCountTracker);
    parts.targetCellInfoCache = std::make_unique<TargetValueEvaluation::TargetCellInfoCache>(*parts.goalClassifier, *parts.targetValueCalculator);
    parts.availableTargetsTracker = std::make_unique<AvailableTargetsTracker>(*parts.goalClassifier, *parts.targetCellInfoCache,
                                                                              *parts.cellsToTargetedCountTracker, gameBoard.CreateRandom());
    parts.availableTargetsCache =
        std::make_unique<TargetValueEvaluation::AvailableTargetsCache>(*parts.availableTargetsTracker, *parts.targetCellInfoCache);
    parts.targetSearcher = std::make_unique<TargetValueEvaluation::TargetSearcher>(*parts.targetsTracker, *parts.availableTargetsCache);
    parts.seekerPieceTrackingList = std::make_unique<SeekerPieceTrackingList>(pieceTrackingListFactory);
    parts.furnacePieceTrackingList = std::make_unique<FurnacePieceTrackingList>(pieceTrackingListFactory);
    return std::make_unique<TargetEvaluationSystem>(cells, boardStability, std::move(parts), seekerSystem, attackSystem, *gameBoard.Clock());
}

} // namespace BoardEngine::TargetValueEvaluation
