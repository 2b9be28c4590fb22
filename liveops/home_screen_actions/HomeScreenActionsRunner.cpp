#include "liveops/home_screen_actions/HomeScreenActionsRunner.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "liveops/home_screen_actions/LogCategory.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace KorvaneModules::HomeScreenActions {

using Fibers::Routine;

const std::vector<std::string>& DefaultActionOrder() {
    static const std::vector<std::string> order = {
        "Feature Activation",     "Reward Injection", "Process Deferred Purchases",
        "Pending Visual Rewards", "New App Version",  "Feature Side Button Animations",
        "Trigger View Tutorials", "Placements"};
    return order;
}

void HomeScreenActionsRegistry::Register(std::shared_ptr<IHomeScreenAction> action) {
    const std::string id = action->Id();
    for (const auto& known : actions_)
        if (known->Id() == id)
            throw System::InvalidOperationException("An action with ID: " + id + " is already registered!");
    if (std::find(order_.begin(), order_.end(), id) == order_.end())
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [id] {
            return "The home-screen action " + id + " is missing from the actions order and never runs";
        });
    actions_.push_back(std::move(action));
}

std::vector<std::shared_ptr<IHomeScreenAction>> HomeScreenActionsRegistry::OrderedActions() const {
    std::vector<std::shared_ptr<IHomeScreenAction>> ordered;
    for (const std::string& id : order_)
        for (const auto& action : actions_)
            if (action->Id() == id) ordered.push_back(action);
    return ordered;
}

bool HomeScreenActionsRunner::CanInterrupt() const {
    return IsAnyActionRunning() &&
           std::dynamic_pointer_cast<IFastForwardableHomeScreenAction>(currentAction_) != nullptr;
}

void HomeScreenActionsRunner::Kill() {
    runFiber_.Terminate();
    currentAction_ = nullptr;
}

Routine HomeScreenActionsRunner::RunActions(std::vector<std::shared_ptr<IHomeScreenAction>> actions) {
    for (auto& action : actions) {
        currentAction_ = action;
        co_yield action->Run();
        currentAction_ = nullptr;
        actionCompleted_.Raise();
    }
}

Routine HomeScreenActionsRunner::Invoke() {
    if (isRunning_) co_return;
    isRunning_ = true;
    co_yield Fibers::Fiber::OnExit{[this] {
        runFiber_.Terminate();
        currentAction_ = nullptr;
        isRunning_ = false;
    }};
    runFiber_.Start(RunActions(registry_->OrderedActions()));
    while (runFiber_.Step())
        co_yield nullptr;
}

HomeScreenActionsFacade::HomeScreenActionsFacade()
    : registry_(std::make_shared<HomeScreenActionsRegistry>()),
      runner_(std::make_shared<HomeScreenActionsRunner>(registry_)) {}

void RegisterHomeScreenActionsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.homescreenactions");
    package.Interface<IHomeScreenActionsFacade>("KorvaneModules.HomeScreenActions.IHomeScreenActionsFacade");
    package
        .Class<HomeScreenActionsSystemComposer>(
            "KorvaneModules.HomeScreenActions.HomeScreenActionsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("homeScreenActionsFacade", &HomeScreenActionsSystemComposer::homeScreenActionsFacade);
}

} // namespace KorvaneModules::HomeScreenActions
