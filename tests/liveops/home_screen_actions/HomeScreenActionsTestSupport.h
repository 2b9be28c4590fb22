#pragma once

#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/home_screen_actions/HomeScreenActionsRunner.h"

#include <memory>

// The home-screen actions as the game composes them, over a boot the test completes itself.
namespace HomeScreenActionsTesting {

class TestLifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground_; }
    Engine::Signal<>& BootCompleted() override { return bootCompleted_; }
    void BootWasCompleted() override { bootCompleted_.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }

private:
    Engine::Signal<> foreground_, bootCompleted_;
};

struct ComposedHomeScreenActions {
    explicit ComposedHomeScreenActions(
        std::shared_ptr<KorvaneModules::HomeScreenActions::HomeScreenActionsList> list = nullptr)
        : composer(lifeCycle, std::move(list)) {}
    // Fixes the run list, as the end of boot does.
    void Boot() { lifeCycle->BootWasCompleted(); }

    std::shared_ptr<TestLifeCycle> lifeCycle = std::make_shared<TestLifeCycle>();
    KorvaneModules::HomeScreenActions::HomeScreenActionsSystemComposer composer;
    std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> facade =
        composer.homeScreenActionsFacade;
};

} // namespace HomeScreenActionsTesting
