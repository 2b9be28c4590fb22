#pragma once

#include "core/fibers/Routine.h"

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

class IHomeScreenActionsFacade {
public:
    virtual ~IHomeScreenActionsFacade() = default;
    virtual IHomeScreenActionsRegisterer& HomeScreenActionsRegisterer() = 0;
};

} // namespace KorvaneModules::HomeScreenActions
