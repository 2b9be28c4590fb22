#pragma once

#include "board/engine/board/ISystem.h"
#include "board/rules/targets/IAvailableTargetsCache.h"
#include "board/rules/targets/ITargetsTracker.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace BoardEngine {
class IPiece;
}

namespace BoardEngine::TargetValueEvaluation {

// The board's single owner of target values and claims. Registered by this interface.
class ITargetEvaluationSystem : public ITickableSystem {
public:
    virtual void ForceRecalculateTargets() = 0;
    virtual ITargetsTracker& TargetsTracker() = 0;
    virtual IAvailableTargetsCache& AvailableTargetsCache() = 0;
    virtual ITargetSearcher& TargetSearcher() = 0;
};

class ITargetEvaluationSystemFactory {
public:
    virtual ~ITargetEvaluationSystemFactory() = default;
    virtual std::unique_ptr<ITargetEvaluationSystem> Create() = 0;
};

// Whether something that looks for targets (a seeker releaser or a seeker in flight) is on the board.
class ISeekerPieceTrackingList {
public:
    virtual ~ISeekerPieceTrackingList() = default;
    virtual bool IsPieceOnBoard() const = 0;
};

// The furnaces and their fireballs, seen the same way.
class IFurnacePieceTrackingList {
public:
    virtual ~IFurnacePieceTrackingList() = default;
    virtual bool IsPieceOnBoard() const = 0;
};

// What the evaluation needs of the seeker system: the moment a seeker attacks, so its claim ends.
// The seeker system implements it.
class ISeekerAttackNotifier {
public:
    virtual ~ISeekerAttackNotifier() = default;
    virtual Engine::Signal<IPiece*>& OnSeekerAttack() = 0;
};

// A seeker in flight: its busy state tells whether it has reached its target.
class ISeekerPropellerMovementState {
public:
    virtual ~ISeekerPropellerMovementState() = default;
    virtual bool IsTargetReached() const = 0;
};

// A fireball from its creation to its arrival: its busy state tells whether it has landed.
class IFireballMovementState {
public:
    virtual ~IFireballMovementState() = default;
    virtual bool IsTargetReached() const = 0;
};

} // namespace BoardEngine::TargetValueEvaluation
