#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"

#include <memory>

namespace KorvaneModules::PuzzleGames::GameCore {

// A long-lived activity at the top level of the game, run by the flow stack in a fiber of its own.
class IFlow : public Fibers::IFiberRunnable {};

// Told synchronously when it gains or loses the top; costs no fiber step. The flow interfaces
// derive virtually from IFlow so that one class may implement both (it is then treated as this
// kind only).
class INotifiedFlow : public virtual IFlow {
public:
    virtual void Enter(std::shared_ptr<IFlow> previousFlow) = 0;
    virtual void Leave(std::shared_ptr<IFlow> nextFlow) = 0;
};

// Its enter and leave routines run to their end inside the fiber that changes the top.
class IFlowWithTransitions : public virtual IFlow {
public:
    virtual Fibers::Routine Enter(std::shared_ptr<IFlow> oldFlow) = 0;
    virtual Fibers::Routine Leave(std::shared_ptr<IFlow> newFlow) = 0;
    virtual void LeaveInstantly() = 0;
};

} // namespace KorvaneModules::PuzzleGames::GameCore
