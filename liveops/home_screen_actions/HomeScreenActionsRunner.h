#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

namespace KorvaneModules::HomeScreenActions {

// The framework's order when no override list is configured.
const std::vector<std::string>& DefaultActionOrder();

// An override of the run order; an empty list keeps the default one.
struct HomeScreenActionsList {
    std::vector<std::string> actionIds;
};

// Holds the actions by id, in registration order; a second action of a known id is refused.
class HomeScreenActionsRegistry final : public IHomeScreenActionsRegistry,
                                        public IHomeScreenActionsRegisterer,
                                        public IHomeScreenActionsRegistrationQuerier {
public:
    void Register(std::shared_ptr<IHomeScreenAction> action) override;
    std::shared_ptr<IHomeScreenAction> GetAction(const std::string& id) const override;
    bool IsRegistered(const std::string& actionId) const override;
    std::vector<std::string> RegisteredActionIds() const override;

private:
    std::vector<std::shared_ptr<IHomeScreenAction>> actions_;
};

// Fixes the run list once, when boot completes: every package has registered by then, and an
// action registered later never runs.
class HomeScreenActionsOrchestrator final : public IHomeScreenActionsOrchestrator {
public:
    HomeScreenActionsOrchestrator(
        std::shared_ptr<IHomeScreenActionsRegistry> registry,
        std::shared_ptr<IHomeScreenActionsRegistrationQuerier> querier,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
        std::shared_ptr<HomeScreenActionsList> actionsList);

    const std::vector<std::shared_ptr<IHomeScreenAction>>& Actions() const override { return actions_; }

private:
    void FixActions();

    std::shared_ptr<IHomeScreenActionsRegistry> registry_;
    std::shared_ptr<IHomeScreenActionsRegistrationQuerier> querier_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents_;
    std::shared_ptr<HomeScreenActionsList> actionsList_;
    std::vector<std::shared_ptr<IHomeScreenAction>> actions_;
    bool fixed_ = false;
    Engine::Subscription bootCompleted_;
};

class HomeScreenActionsRunner final : public IHomeScreenActionsRunner,
                                      public IHomeScreenCurrentActionQuerier,
                                      public IHomeScreenActionsRunnerEvents {
public:
    HomeScreenActionsRunner(std::shared_ptr<IHomeScreenActionsRegistrationQuerier> querier,
                            std::shared_ptr<IHomeScreenActionsOrchestrator> orchestrator)
        : querier_(std::move(querier)), orchestrator_(std::move(orchestrator)) {}

    Fibers::Routine Run() override;
    std::shared_ptr<IHomeScreenAction> CurrentAction() const override { return currentAction_; }
    Engine::Signal<>& OnActionCompleted() override { return onActionCompleted_; }

private:
    std::shared_ptr<IHomeScreenActionsRegistrationQuerier> querier_;
    std::shared_ptr<IHomeScreenActionsOrchestrator> orchestrator_;
    std::shared_ptr<IHomeScreenAction> currentAction_ = std::make_shared<DefaultHomeScreenAction>();
    Engine::Signal<> onActionCompleted_;
};

// Steps the run's own manual fiber once per frame of the caller's routine, so the actions advance
// only while the main flow waits for them.
class HomeScreenActionsRunnerHandler final : public IHomeScreenActionsRunnerHandler {
public:
    // The runner must also offer its events and its current action (an InvalidCastException
    // otherwise).
    explicit HomeScreenActionsRunnerHandler(std::shared_ptr<IHomeScreenActionsRunner> runner);

    Fibers::Routine Invoke() override;
    bool IsAnyActionRunning() const override;
    bool CanInterrupt() const override;
    void Interrupt() override;
    void Kill() override;
    Engine::Signal<>& OnActionCompleted() override { return onActionCompleted_; }

private:
    std::shared_ptr<IHomeScreenActionsRunner> runner_;
    IHomeScreenActionsRunnerEvents* runnerEvents_;
    IHomeScreenCurrentActionQuerier* currentAction_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    bool isForwarding_ = false;
    Engine::Signal<> onActionCompleted_;
    Engine::Subscription runnerCompleted_;
};

class HomeScreenActionsFacade final : public IHomeScreenActionsFacade {
public:
    HomeScreenActionsFacade(std::shared_ptr<HomeScreenActionsRegistry> registry,
                            std::shared_ptr<IHomeScreenActionsRunnerHandler> runnerHandler)
        : registry_(std::move(registry)), runnerHandler_(std::move(runnerHandler)) {}
    IHomeScreenActionsRegisterer& HomeScreenActionsRegisterer() override { return *registry_; }
    std::shared_ptr<IHomeScreenActionsRunnerHandler> HomeScreenActionsRunnerHandler() override {
        return runnerHandler_;
    }

private:
    std::shared_ptr<HomeScreenActionsRegistry> registry_;
    std::shared_ptr<IHomeScreenActionsRunnerHandler> runnerHandler_;
};

class HomeScreenActionsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // The game binds no list: the default order is the one in force.
    HomeScreenActionsSystemComposer(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<HomeScreenActionsList> homeScreenActionsList);
    std::shared_ptr<IHomeScreenActionsFacade> homeScreenActionsFacade;
};

void RegisterHomeScreenActionsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::HomeScreenActions
