#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::HomeScreenActions {

// The framework's order when no override list is configured.
const std::vector<std::string>& DefaultActionOrder();

// Holds the actions by id; a second action of a known id is refused.
class HomeScreenActionsRegistry final : public IHomeScreenActionsRegisterer {
public:
    explicit HomeScreenActionsRegistry(std::vector<std::string> order = DefaultActionOrder())
        : order_(std::move(order)) {}

    void Register(std::shared_ptr<IHomeScreenAction> action) override;
    // The registered actions in the configured order; unlisted ones never run.
    std::vector<std::shared_ptr<IHomeScreenAction>> OrderedActions() const;

private:
    std::vector<std::string> order_;
    std::vector<std::shared_ptr<IHomeScreenAction>> actions_;
};

// Each run steps its own manual fiber once per step of the caller's routine, so the actions
// advance only while the main flow waits for them.
class HomeScreenActionsRunner final : public IHomeScreenActionsRunnerHandler {
public:
    explicit HomeScreenActionsRunner(std::shared_ptr<HomeScreenActionsRegistry> registry)
        : registry_(std::move(registry)) {}

    Fibers::Routine Invoke() override;
    bool IsAnyActionRunning() const override { return isRunning_ && currentAction_ != nullptr; }
    bool CanInterrupt() const override;
    void Interrupt() override { Kill(); }
    void Kill() override;
    Engine::Signal<>& OnActionCompleted() override { return actionCompleted_; }

private:
    Fibers::Routine RunActions(std::vector<std::shared_ptr<IHomeScreenAction>> actions);

    std::shared_ptr<HomeScreenActionsRegistry> registry_;
    Fibers::Fiber runFiber_{Fibers::FiberBucket::Manual};
    std::shared_ptr<IHomeScreenAction> currentAction_;
    bool isRunning_ = false;
    Engine::Signal<> actionCompleted_;
};

class HomeScreenActionsFacade final : public IHomeScreenActionsFacade {
public:
    HomeScreenActionsFacade();
    IHomeScreenActionsRegisterer& HomeScreenActionsRegisterer() override { return *registry_; }
    std::shared_ptr<IHomeScreenActionsRunnerHandler> HomeScreenActionsRunnerHandler() override {
        return runner_;
    }

private:
    std::shared_ptr<HomeScreenActionsRegistry> registry_;
    std::shared_ptr<HomeScreenActionsRunner> runner_;
};

class HomeScreenActionsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    HomeScreenActionsSystemComposer()
        : homeScreenActionsFacade(std::make_shared<HomeScreenActionsFacade>()) {}
    std::shared_ptr<IHomeScreenActionsFacade> homeScreenActionsFacade;
};

void RegisterHomeScreenActionsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::HomeScreenActions
