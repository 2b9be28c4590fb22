#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace KorvaneModules::HomeScreenActions {

// One step that runs each time control comes back to the home screen.
class IHomeScreenAction {
public:
    virtual ~IHomeScreenAction() = default;
    virtual std::string Id() const = 0;
    virtual Fibers::Routine Run() = 0;
};

// An action the runner may step ahead and end when the player leaves the home screen meanwhile.
class IFastForwardableHomeScreenAction : public IHomeScreenAction {};

class IHomeScreenActionsRegisterer {
public:
    virtual ~IHomeScreenActionsRegisterer() = default;
    virtual void Register(std::shared_ptr<IHomeScreenAction> action) = 0;
};

// Runs the registered actions, in the framework's order, one after another.
class IHomeScreenActionsRunnerHandler {
public:
    virtual ~IHomeScreenActionsRunnerHandler() = default;
    // Ends at once when a run is in progress; otherwise runs every action and ends after the last.
    virtual Fibers::Routine Invoke() = 0;
    virtual bool IsAnyActionRunning() const = 0;
    // The running action may be stepped ahead and ended.
    virtual bool CanInterrupt() const = 0;
    // Ends the run now; the actions still queued are dropped.
    virtual void Interrupt() = 0;
    virtual void Kill() = 0;
    // Raised each time one action has finished.
    virtual Engine::Signal<>& OnActionCompleted() = 0;
};

class IHomeScreenActionsFacade {
public:
    virtual ~IHomeScreenActionsFacade() = default;
    virtual IHomeScreenActionsRegisterer& HomeScreenActionsRegisterer() = 0;
    virtual std::shared_ptr<IHomeScreenActionsRunnerHandler> HomeScreenActionsRunnerHandler() = 0;
};

} // namespace KorvaneModules::HomeScreenActions
