#pragma once

#include "board/engine/play/GoalsTracker.h"
#include "board/rules/targets/TargetCellInfo.h"
#include "board/rules/targets/ValueEvaluatorTarget.h"

namespace BoardEngine {
class ICell;
class IPiece;
} // namespace BoardEngine

namespace BoardEngine::TargetValueEvaluation {

// The goal classifier every evaluation uses: goal pieces whose remaining amount the attacks in
// flight already cover are no longer wanted.
class ITargetedGoalClassifier : public IGoalClassifier {
public:
    virtual bool IsTargetedToCompleteGoal(IPiece* piece) const = 0;
    // Between true and false the board does not change (a full valuation runs): answers that
    // walk the board may be remembered until then.
    virtual void HoldStill(bool /*still*/) const {}
};

// Target values as the attackers read them.
class IAvailableTargetsCache {
public:
    virtual ~IAvailableTargetsCache() = default;
    // The last calculation's entry for the cell, or null.
    virtual std::shared_ptr<const TargetCellInfo> GetTargetCellInfo(const ICell* cell) = 0;
    // The best free cell (seeded tie-break), or null when none qualifies.
    virtual std::shared_ptr<const TargetCellInfo> GetPriorityValidTargetCellInfo() = 0;
    // A full recalculation of the values.
    virtual void RecalculateAvailableTargets() = 0;
};

class IAvailableTargetsTracker {
public:
    virtual ~IAvailableTargetsTracker() = default;
    virtual std::shared_ptr<const TargetCellInfo> GetPriorityTarget() = 0;
};

class ITargetSearcher {
public:
    virtual ~ITargetSearcher() = default;
    virtual ValueEvaluatorTarget GetTarget(IPiece* sourcePiece) = 0;
    // A new target for a source without one; a better one when the current one lost its worth.
    virtual void UpdateTarget(IPiece* sourcePiece) = 0;
};

} // namespace BoardEngine::TargetValueEvaluation
