/*
 * Declares actions for the home screen's sequence, the registry and runner behind the side-button
 * animations, and the composers that connect them. Animators enter through the registry, the
 * runner plays those with pending animations, and an action makes that run a step of the home
 * screen. The tutorial action is also a trigger, so its callback must be set before its step has
 * an effect. The activation refresher works outside the sequence, on feature events.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "platform/engine/core/Signal.h"
#include "story/view_tutorials/ViewTutorials.h"

#include <functional>
#include <memory>
#include <vector>

namespace KorvaneModules::FeatureActivation {
// A forward declaration is enough for this type and the two below, since the header only holds and
// moves shared pointers to them.
class IFeatureActivatorRunner;
}
namespace KorvaneModules::FeatureManager {
class IFeatureManager;
}
namespace KorvaneModules::FeatureSideButtons {
class IFeatureSideButtonsRefresher;
}

namespace Client::MainFlow {

// Puts the feature activators into the home screen's sequence, so they run when that step's turn
// comes.
class HomeScreenFeatureActivationAction final : public KorvaneModules::HomeScreenActions::IHomeScreenAction {
public:
    explicit HomeScreenFeatureActivationAction(
        std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRunner> runner)
        : runner_(std::move(runner)) {}
    std::string Id() const override { return "Feature Activation"; }
    Fibers::Routine Run() override;

private:
    std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRunner> runner_;
};

using KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker;
using KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator;
using KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry;

// Keeps a shared pointer to each animator, so an animator stays alive here until it is
// unregistered.
class SideButtonAnimatorRegistry final : public IFeatureSideButtonAnimatorRegistry {
public:
    void Register(std::shared_ptr<IFeatureSideButtonAnimator> animator) override;
    void Unregister(const std::shared_ptr<IFeatureSideButtonAnimator>& animator) override;
    // Returns the live list, not a copy. Register and Unregister change it, so an iterator into it
    // must not be kept across a yield.
    const std::vector<std::shared_ptr<IFeatureSideButtonAnimator>>& RegisteredAnimators() const {
        return registeredAnimators_;
    }

private:
    std::vector<std::shared_ptr<IFeatureSideButtonAnimator>> registeredAnimators_;
};

// Plays the pending animations of every registered side button side by side.
class SideButtonAnimationRunner final : public IFeatureSideButtonAnimationsInvoker {
public:
    // Takes the concrete registry, as it needs to read the list and not just add to it.
    explicit SideButtonAnimationRunner(std::shared_ptr<SideButtonAnimatorRegistry> registry)
        : registry_(std::move(registry)) {}
    Fibers::Routine Run() override;

private:
    // Shared with whoever registers animators, so each run sees the list as it stands at that
    // moment.
    std::shared_ptr<SideButtonAnimatorRegistry> registry_;
};

class HomeScreenFeatureSideButtonAnimationsAction final
    : public KorvaneModules::HomeScreenActions::IHomeScreenAction {
public:
    explicit HomeScreenFeatureSideButtonAnimationsAction(
        std::shared_ptr<IFeatureSideButtonAnimationsInvoker> invoker)
        : invoker_(std::move(invoker)) {}
    std::string Id() const override { return "Feature Side Button Animations"; }
    // Passes on the invoker's own routine, so this step lasts as long as the animations it plays.
    Fibers::Routine Run() override { return invoker_->Run(); }

private:
    std::shared_ptr<IFeatureSideButtonAnimationsInvoker> invoker_;
};

// Joins two roles in one object: as a trigger it is given a callback, and as an action it calls
// that callback and holds the sequence until no tutorial is running.
class HomeScreenViewTutorialTriggerAction final : public KorvaneModules::HomeScreenActions::IHomeScreenAction,
                                                  public KorvaneModules::Tutorials::IViewTutorialTrigger {
public:
    explicit HomeScreenViewTutorialTriggerAction(
        std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials)
        : tutorials_(std::move(tutorials)) {}
    std::string Id() const override { return "Trigger View Tutorials"; }
    Fibers::Routine Run() override;
    void Initialize(std::function<void()> onTriggeredAction) override {
        onTriggered_ = std::move(onTriggeredAction);
    }
    // Turns later runs into empty steps. A run already waiting goes on, because its loop asks
    // tutorials_ and no longer needs the callback.
    void Dispose() override { onTriggered_ = nullptr; }

private:
    std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials_;
    std::function<void()> onTriggered_;
};

// Has no members: what it creates is handed over to the registries during construction.
class HomeScreenActionsImplementationsSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    HomeScreenActionsImplementationsSystemComposer(
        std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
        std::shared_ptr<KorvaneModules::Tutorials::IViewTutorialTriggerRegistry> viewTutorialTriggerRegistry,
        std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRunner> featureActivatorRunner,
        std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials);
};

// Takes the interface type that SideButtonAnimationSystemComposer exposes as animationRunner, so
// it needs to know nothing of the registry.
class HomeScreenFeatureSideButtonAnimationsSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    HomeScreenFeatureSideButtonAnimationsSystemComposer(
        std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
        std::shared_ptr<IFeatureSideButtonAnimationsInvoker> animationRunner);
};

// Rebuilds the side-button containers on screen whenever a feature is activated or deactivated.
class FeatureSideButtonsActivationRefresher final {
public:
    FeatureSideButtonsActivationRefresher(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher);

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher_;
    // Declared after refresher_ so that they are destroyed before it: members go in reverse order,
    // and the callbacks use refresher_.
    Engine::Subscription activated_, deactivated_;
};

// Exposes nothing: the refresher works through its subscriptions for the run.
class FeatureSideButtonsClientSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    FeatureSideButtonsClientSystemComposer(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher)
        : refresher_(std::make_shared<FeatureSideButtonsActivationRefresher>(std::move(featureManager),
                                                                             std::move(refresher))) {}

private:
    // Owning the refresher here is what keeps its subscriptions in place; nothing else in this
    // class refers to it.
    std::shared_ptr<FeatureSideButtonsActivationRefresher> refresher_;
};

// Needs no dependencies and fills both fields itself. They rest on the same registry object, so an
// animator registered through the first is found by the second on its next run.
class SideButtonAnimationSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    SideButtonAnimationSystemComposer();
    std::shared_ptr<IFeatureSideButtonAnimatorRegistry> registry;
    std::shared_ptr<IFeatureSideButtonAnimationsInvoker> animationRunner;
};

} // namespace Client::MainFlow
