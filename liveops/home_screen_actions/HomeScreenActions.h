#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

struct HomeScreenActionsConstants {
    static constexpr const char* DEFAULT_ACTION_ID = "Reserved (Do not use)";
    static constexpr const char* FEATURE_ACTIVATION_ACTION = "Feature Activation";
    static constexpr const char* REWARD_INJECTION_ACTION = "Reward Injection";
    static constexpr const char* DEFERRED_PURCHASES_ACTION = "Process Deferred Purchases";
    static constexpr const char* PENDING_VISUAL_REWARDS_ACTION = "Pending Visual Rewards";
    static constexpr const char* NEW_APP_VERSION_ACTION = "New App Version";
    static constexpr const char* FEATURE_SIDE_BUTTON_ANIMATIONS_ACTION = "Feature Side Button Animations";
    static constexpr const char* VIEW_TUTORIALS_ACTION = "Trigger View Tutorials";
    static constexpr const char* PLACEMENT_ACTION = "Placements";
    // Steps an interrupted run gets to finish its fast-forwardable action before it is killed.
    static constexpr std::int32_t FAST_FORWARD_STEPS_PER_FRAME = 100;
};

// Stands in for an id nobody registered: does nothing and ends at its first step. Its id is the
// reserved one; the id it stands in for only names it in the log.
class DefaultHomeScreenAction final : public IHomeScreenAction {
public:
    DefaultHomeScreenAction() = default;
    explicit DefaultHomeScreenAction(std::string standsFor) : standsFor_(std::move(standsFor)) {}
    std::string Id() const override { return HomeScreenActionsConstants::DEFAULT_ACTION_ID; }
    Fibers::Routine Run() override;
    const std::string& StandsFor() const { return standsFor_; }

private:
    std::string standsFor_;
};

class IHomeScreenActionsRegisterer {
public:
    virtual ~IHomeScreenActionsRegisterer() = default;
    virtual void Register(std::shared_ptr<IHomeScreenAction> action) = 0;
};

class IHomeScreenActionsRegistry {
public:
    virtual ~IHomeScreenActionsRegistry() = default;
    // The registered action of that id, else a new placeholder; never null.
    virtual std::shared_ptr<IHomeScreenAction> GetAction(const std::string& id) const = 0;
};

class IHomeScreenActionsRegistrationQuerier {
public:
    virtual ~IHomeScreenActionsRegistrationQuerier() = default;
    virtual bool IsRegistered(const std::string& actionId) const = 0;
    virtual std::vector<std::string> RegisteredActionIds() const = 0;
};

class IHomeScreenActionsOrchestrator {
public:
    virtual ~IHomeScreenActionsOrchestrator() = default;
    // The run order; empty until boot has completed.
    virtual const std::vector<std::shared_ptr<IHomeScreenAction>>& Actions() const = 0;
};

class IHomeScreenActionsRunner {
public:
    virtual ~IHomeScreenActionsRunner() = default;
    // Runs the orchestrator's list once.
    virtual Fibers::Routine Run() = 0;
};

class IHomeScreenCurrentActionQuerier {
public:
    virtual ~IHomeScreenCurrentActionQuerier() = default;
    // The action being run, or a placeholder when none is.
    virtual std::shared_ptr<IHomeScreenAction> CurrentAction() const = 0;
};

class IHomeScreenActionsRunnerEvents {
public:
    virtual ~IHomeScreenActionsRunnerEvents() = default;
    virtual Engine::Signal<>& OnActionCompleted() = 0;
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
    // Steps the run ahead for a while, then ends it; the actions still queued are dropped.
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
