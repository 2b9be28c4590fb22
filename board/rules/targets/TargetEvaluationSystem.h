#pragma once

#include "board/rules/targets/AvailableTargets.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "board/rules/targets/TargetValueCalculator.h"
#include "board/rules/targets/TargetsTracker.h"

#include <memory>

namespace BoardEngine {
class IAttackSystem;
class IBoardStability;
class ICells;
class IGoalsTracker;
class IPieceTrackingList;
class IPieceTrackingListFactory;
} // namespace BoardEngine

namespace BoardEngine::TargetValueEvaluation {

// Seeker releasers (by SeekersSpawner) and flying seekers (by SeekerPropeller), off disabled cells.
class SeekerPieceTrackingList final : public ISeekerPieceTrackingList {
public:
    explicit SeekerPieceTrackingList(IPieceTrackingListFactory& pieceTrackingListFactory);
    bool IsPieceOnBoard() const override;

private:
    std::shared_ptr<IPieceTrackingList> seekerBoxTrackingList_;
    std::shared_ptr<IPieceTrackingList> seekerPropellerTrackingList_;
};

// Furnaces (by IFurnace) and fireballs still waiting or flying (by IFireball), off disabled cells.
class FurnacePieceTrackingList final : public IFurnacePieceTrackingList {
public:
    explicit FurnacePieceTrackingList(IPieceTrackingListFactory& pieceTrackingListFactory);
    bool IsPieceOnBoard() const override;

private:
    std::shared_ptr<IPieceTrackingList> furnaceTrackingList_;
    std::shared_ptr<IPieceTrackingList> fireballTrackingList_;
};

// Owns every part of the target evaluation of one board; the parts refer to each other, so the
// system keeps them together and destroys them in reverse order of construction.
struct TargetEvaluationParts {
    std::unique_ptr<PieceToValueEvaluatorTargetTracker> pieceToValueEvaluatorTargetTracker;
    std::unique_ptr<CellsToTargetedCountTracker> cellsToTargetedCountTracker;
    std::unique_ptr<TargetValueEvaluation::TargetsTracker> targetsTracker;
    std::unique_ptr<TargetValueCalculator> targetValueCalculator;
    std::unique_ptr<TargetedGoalClassifier> goalClassifier;
    std::unique_ptr<TargetCellInfoCache> targetCellInfoCache;
    std::unique_ptr<AvailableTargetsTracker> availableTargetsTracker;
    std::unique_ptr<TargetValueEvaluation::AvailableTargetsCache> availableTargetsCache;
    std::unique_ptr<TargetValueEvaluation::TargetSearcher> targetSearcher;
    std::unique_ptr<ISeekerPieceTrackingList> seekerPieceTrackingList;
    std::unique_ptr<IFurnacePieceTrackingList> furnacePieceTrackingList;
};

class TargetEvaluationSystem final : public ITargetEvaluationSystem {
public:
    static constexpr float UPDATE_COOLDOWN = 0.5f;

    // Seeker system and attack system may be null (a board without them never schedules on them).
    TargetEvaluationSystem(ICells& cells, const IBoardStability& boardStability, TargetEvaluationParts parts,
                           ISeekerAttackNotifier* seekerSystem, IAttackSystem* attackSystem,
                           const IBoardClock& clock);
    ~TargetEvaluationSystem() override;

    void Start() override;
    void Tick() override;
    void ForceRecalculateTargets() override;
    ITargetsTracker& TargetsTracker() override { return *parts_.targetsTracker; }
    IAvailableTargetsCache& AvailableTargetsCache() override { return *parts_.availableTargetsCache; }
    ITargetSearcher& TargetSearcher() override { return *parts_.targetSearcher; }

    // For tests and tools: the value cache and the classifier the values were made with.
    ITargetCellInfoCache& TargetCellInfoCache() { return *parts_.targetCellInfoCache; }
    ITargetedGoalClassifier& GoalClassifier() { return *parts_.goalClassifier; }
    float BoardTimeSeconds() const { return boardTime_; }

private:
    void ScheduledCheck();

    [[maybe_unused]] ICells& cells_;
    const IBoardStability& boardStability_;
    const IBoardClock& clock_;
    TargetEvaluationParts parts_;
    float boardTime_ = 0.0f;
    float lastUpdateTime_ = 0.0f;
    bool didBoardBecameUnstable_ = false;
    Engine::Subscription pieceWasHitSubscription_;
    Engine::Subscription seekerAttackSubscription_;
};

// Builds the target evaluation system of a board from its parts, in their fixed order.
class TargetEvaluationSystemFactory final : public ITargetEvaluationSystemFactory {
public:
    TargetEvaluationSystemFactory(IGameBoard& gameBoard, IPieceTrackingListFactory& pieceTrackingListFactory,
                                  IGoalsTracker& goalsTracker, const IBoardStability& boardStability,
                                  ISeekerAttackNotifier* seekerSystem, IAttackSystem* attackSystem,
                                  std::shared_ptr<IValueCalculatorSettingsGetter> settingsGetter = nullptr);
    // Each call builds an independent system; without a getter given, one over the resources, read
    // once for the boards of the board's caches.
    std::unique_ptr<ITargetEvaluationSystem> Create() override;

private:
    IGameBoard& gameBoard_;
    IPieceTrackingListFactory& pieceTrackingListFactory_;
    IGoalsTracker& goalsTracker_;
    const IBoardStability& boardStability_;
    ISeekerAttackNotifier* seekerSystem_;
    IAttackSystem* attackSystem_;
    std::shared_ptr<IValueCalculatorSettingsGetter> settingsGetter_;
};

} // namespace BoardEngine::TargetValueEvaluation
