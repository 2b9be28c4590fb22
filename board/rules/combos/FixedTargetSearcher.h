#pragma once

#include "board/rules/seekers/SeekerFlightTypes.h"
#include "board/rules/targets/ValueEvaluatorTarget.h"

namespace BoardEngine {

// Steers the carrier of a propeller carry: it hands out the destination the carry picked, and
// tells the flight when that choice has been made or changed.
class FixedTargetSearcher final : public IFixedTargetSearcher {
public:
    FixedTargetSearcher(ICell* cell, Coord fallback) : target_(cell, fallback) {}

    TargetValueEvaluation::ValueEvaluatorTarget GetTarget(IPiece*) override { return target_; }
    void UpdateTarget(IPiece*) override { hasPendingTargetUpdate_ = false; }
    void SetTarget(ICell* cell, Coord fallback) {
        target_ = TargetValueEvaluation::ValueEvaluatorTarget(cell, fallback);
        isTargetSelected_ = true;
        hasPendingTargetUpdate_ = true;
    }

    bool IsTargetSelected() const override { return isTargetSelected_; }
    bool HasPendingTargetUpdate() const override { return hasPendingTargetUpdate_; }

private:
    TargetValueEvaluation::ValueEvaluatorTarget target_;
    bool isTargetSelected_ = false;
    bool hasPendingTargetUpdate_ = false;
};

} // namespace BoardEngine
