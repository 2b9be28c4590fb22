#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/rules/targets/IAvailableTargetsCache.h"
#include "board/rules/targets/ITargetsTracker.h"
#include "board/rules/targets/TargetValueCalculator.h"
#include "core/fibers/BlockPool.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace BoardEngine {
class IGoalsTracker;
class IGoalData;
class IPieceDefinition;
} // namespace BoardEngine

namespace BoardEngine::TargetValueEvaluation {

// The goals as the attacks in flight leave them; rebuilt whenever a claim changes.
class TargetedGoalClassifier final : public ITargetedGoalClassifier {
public:
    TargetedGoalClassifier(IGoalsTracker& goalsTracker,
                           ICellsToTargetedCountTracker& cellsToTargetedCountTracker);
    bool IsTargetedToCompleteGoal(IPiece* piece) const override;
    bool IsGoalPiece(IPiece* piece) const override;
    void HoldStill(bool still) const override;

private:
    void RebuildCounters();
    bool IsGoalPieceNow(IPiece* piece) const;
    // A goal's distance walks the board's pieces; while the board holds still, once a goal.
    std::int32_t DistanceLeft(const IGoalData& goal) const;

    IGoalsTracker& goalsTracker_;
    ICellsToTargetedCountTracker& cellsToTargetedCountTracker_;
    // Both refilled on every claim change, only ever looked up, their nodes from the block pool.
    std::unordered_map<const IPiece*, std::int32_t, std::hash<const IPiece*>, std::equal_to<const IPiece*>,
                       Fibers::PoolAllocator<std::pair<const IPiece* const, std::int32_t>>>
        pieceHitsCounter_;
    // A level's few goals: pairs found by a walk.
    std::vector<std::pair<const IGoalData*, std::int32_t>,
                Fibers::PoolAllocator<std::pair<const IGoalData*, std::int32_t>>>
        goalHitsCounter_;
    std::int32_t& GoalHits(const IGoalData* goal);
    const std::int32_t* FindGoalHits(const IGoalData* goal) const;
    // False until the first claim change.
    bool countersBuilt_ = false;
    Engine::Subscription trackerUpdatedSubscription_;
    mutable bool still_ = false;
    mutable std::vector<std::pair<const IGoalData*, std::int32_t>> stillDistances_;
    // While the board holds still, the answer for each type and colours, found for the first piece
    // of the kind: the tracker finds a piece's goal by its type and colours alone, and no goal moves
    // during a valuation. A board shows a handful of kinds; past that, pieces are asked one by one.
    struct StillKind {
        const IPieceDefinition* definition;
        MatchColors colors;
        bool goalPiece;
    };
    static constexpr std::size_t kStillKinds = 16;
    mutable std::array<StillKind, kStillKinds> stillKinds_{};
    mutable std::size_t stillKindCount_ = 0;
};

class AvailableTargetsTracker final : public IAvailableTargetsTracker {
public:
    AvailableTargetsTracker(const ITargetedGoalClassifier& goalClassifier,
                            ITargetCellInfoCache& targetCellInfoCache,
                            const ICellsToTargetedCountTracker& cellsToTargetedCountTracker,
                            std::unique_ptr<IRandom> random)
        : goalClassifier_(goalClassifier), targetCellInfoCache_(targetCellInfoCache),
          counts_(cellsToTargetedCountTracker), random_(std::move(random)) {}
    // The best available cell by value (never below 0), ties broken by the seeded shuffle.
    std::shared_ptr<const TargetCellInfo> GetPriorityTarget() override;

private:
    bool IsAvailable(const ICell* cell) const;

    const ITargetedGoalClassifier& goalClassifier_;
    ITargetCellInfoCache& targetCellInfoCache_;
    const ICellsToTargetedCountTracker& counts_;
    std::unique_ptr<IRandom> random_;
    // The best-valued available infos of one pick, by their places in the result the pick holds.
    std::vector<std::size_t> candidates_;
};

class AvailableTargetsCache final : public IAvailableTargetsCache {
public:
    AvailableTargetsCache(IAvailableTargetsTracker& availableTargetsTracker,
                          ITargetCellInfoCache& targetCellInfoCache)
        : availableTargetsTracker_(availableTargetsTracker), targetCellInfoCache_(targetCellInfoCache) {}
    std::shared_ptr<const TargetCellInfo> GetTargetCellInfo(const ICell* cell) override {
        return targetCellInfoCache_.GetCachedTargetCellInfo(cell);
    }
    std::shared_ptr<const TargetCellInfo> GetPriorityValidTargetCellInfo() override {
        return availableTargetsTracker_.GetPriorityTarget();
    }
    void RecalculateAvailableTargets() override { targetCellInfoCache_.Recalculate(); }

private:
    IAvailableTargetsTracker& availableTargetsTracker_;
    ITargetCellInfoCache& targetCellInfoCache_;
};

class TargetSearcher final : public ITargetSearcher {
public:
    TargetSearcher(ITargetsTracker& targetsTracker, IAvailableTargetsCache& availableTargetsCache)
        : targetsTracker_(targetsTracker), availableTargetsCache_(availableTargetsCache) {}
    ValueEvaluatorTarget GetTarget(IPiece* sourcePiece) override { return targetsTracker_.Get(sourcePiece); }
    void UpdateTarget(IPiece* sourcePiece) override;

private:
    ITargetsTracker& targetsTracker_;
    IAvailableTargetsCache& availableTargetsCache_;
};

} // namespace BoardEngine::TargetValueEvaluation
