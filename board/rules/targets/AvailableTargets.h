#pragma once

#include "board/rules/targets/IAvailableTargetsCache.h"
#include "board/rules/targets/ITargetsTracker.h"
#include "board/rules/targets/TargetValueCalculator.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace BoardEngine {
class IGoalsTracker;
class IGoalData;
}

namespace BoardEngine::TargetValueEvaluation {

// The goals as the attacks in flight leave them; rebuilt whenever a claim changes.
class TargetedGoalClassifier final : public ITargetedGoalClassifier {
public:
    TargetedGoalClassifier(IGoalsTracker& goalsTracker, ICellsToTargetedCountTracker& cellsToTargetedCountTracker);
    bool IsTargetedToCompleteGoal(IPiece* piece) const override;
    bool IsGoalPiece(IPiece* piece) const override;

private:
    void RebuildCounters();

    IGoalsTracker& goalsTracker;
    ICellsToTargetedCountTracker& cellsToTargetedCountTracker;
    // Absent until the first claim change.
    std::optional<std::unordered_map<const IPiece*, std::int32_t>> pieceHitsCounter;
    std::optional<std::unordered_map<const IGoalData*, std::int32_t>> goalHitsCounter;
    Engine::Subscription trackerUpdatedSubscription;
};

class AvailableTargetsTracker final : public IAvailableTargetsTracker {
public:
    AvailableTargetsTracker(const ITargetedGoalClassifier& goalClassifier, ITargetCellInfoCache& targetCellInfoCache,
                            const ICellsToTargetedCountTracker& cellsToTargetedCountTracker, std::unique_ptr<IRandom> random)
        : goalClassifier(goalClassifier), targetCellInfoCache(targetCellInfoCache), counts(cellsToTargetedCountTracker), random(std::move(random)) {}
    // The best available cell by value (never below 0), ties broken by the seeded shuffle.
    std::shared_ptr<const TargetCellInfo> GetPriorityTarget() override;

private:
    bool IsAvailable(const ICell* cell) const;

    const ITargetedGoalClassifier& goalClassifier;
    ITargetCellInfoCache& targetCellInfoCache;
    const ICellsToTargetedCountTracker& counts;
    std::unique_ptr<IRandom> random;
    // The best-valued available infos of one pick, pointing into the result the pick holds.
    std::vector<const std::shared_ptr<const TargetCellInfo>*> candidates;
};

class AvailableTargetsCache final : public IAvailableTargetsCache {
public:
    AvailableTargetsCache(IAvailableTargetsTracker& availableTargetsTracker, ITargetCellInfoCache& targetCellInfoCache)
        : availableTargetsTracker(availableTargetsTracker), targetCellInfoCache(targetCellInfoCache) {}
    std::shared_ptr<const TargetCellInfo> GetTargetCellInfo(const ICell* cell) override { return targetCellInfoCache.GetCachedTargetCellInfo(cell); }
    std::shared_ptr<const TargetCellInfo> GetPriorityValidTargetCellInfo() override { return availableTargetsTracker.GetPriorityTarget(); }
    void RecalculateAvailableTargets() override { targetCellInfoCache.Recalculate(); }

private:
    IAvailableTargetsTracker& availableTargetsTracker;
    ITargetCellInfoCache& targetCellInfoCache;
};

class TargetSearcher final : public ITargetSearcher {
public:
    TargetSearcher(ITargetsTracker& targetsTracker, IAvailableTargetsCache& availableTargetsCache)
        : targetsTracker(targetsTracker), availableTargetsCache(availableTargetsCache) {}
    ValueEvaluatorTarget GetTarget(IPiece* sourcePiece) override { return targetsTracker.Get(sourcePiece); }
    void UpdateTarget(IPiece* sourcePiece) override;

private:
    ITargetsTracker& targetsTracker;
    IAvailableTargetsCache& availableTargetsCache;
};

} // namespace BoardEngine::TargetValueEvaluation
