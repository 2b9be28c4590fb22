/*
 * Implements steps the home screen runs as actions: activating features, playing side-button
 * animations and triggering view tutorials. The steps are coroutines, so one that yields can span
 * several frames. The composers register them with the home screen actions facade while being
 * constructed. Apart from those steps, a refresher redraws the side-button containers when
 * features come and go.
 */
#include "game/home_screen/HomeScreenActionImplementations.h"

#include "core/fibers/FiberHelper.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"

#include <algorithm>

namespace Client::MainFlow {

using Fibers::Routine;

// Calls the runner in one go and never yields, so this step itself waits for nothing.
Routine HomeScreenFeatureActivationAction::Run() {
    runner_->Run();
    co_return;
}

// Compares pointers, so registering the same animator twice keeps one entry and its animations
// can't play twice in a run.
void SideButtonAnimatorRegistry::Register(std::shared_ptr<IFeatureSideButtonAnimator> animator) {
    if (std::find(registeredAnimators_.begin(), registeredAnimators_.end(), animator) ==
        registeredAnimators_.end())
        registeredAnimators_.push_back(std::move(animator));
}

void SideButtonAnimatorRegistry::Unregister(const std::shared_ptr<IFeatureSideButtonAnimator>& animator) {
    std::erase(registeredAnimators_, animator);
}

Routine SideButtonAnimationRunner::Run() {
    // Collected before any plays: an animator registered meanwhile waits for the next run.
    std::vector<Routine> animations;
    // PlayAnimations is called here for each animator with something pending, and only the
    // routines are kept. Registering or unregistering while they play therefore can't disturb this
    // loop.
    for (const auto& animator : registry_->RegisteredAnimators())
        if (animator->HasAnimationsToPlay()) animations.push_back(animator->PlayAnimations());
    co_yield Fibers::FiberHelper::RunParallel(std::move(animations));
}

Routine HomeScreenViewTutorialTriggerAction::Run() {
    // The callback is empty before Initialize and after Dispose; the step then ends at once.
    if (!onTriggered_) co_return;
    onTriggered_();
    // Gives a tutorial set off by the callback a frame to show up as running. If none is running
    // by then the loop is passed over and the step ends; otherwise it lasts until no tutorial
    // runs.
    co_yield nullptr;
    while (tutorials_->RunningTutorial() != nullptr)
        co_yield nullptr;
}

HomeScreenActionsImplementationsSystemComposer::HomeScreenActionsImplementationsSystemComposer(
    std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
    std::shared_ptr<KorvaneModules::Tutorials::IViewTutorialTriggerRegistry> viewTutorialTriggerRegistry,
    std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRunner> featureActivatorRunner,
    std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials) {
    // One object goes to both registries: Initialize stores the callback on it, and Run calls that
    // callback. Two separate objects would leave Run with nothing to call.
    auto tutorialAction = std::make_shared<HomeScreenViewTutorialTriggerAction>(std::move(tutorials));
    homeScreenActionsFacade->HomeScreenActionsRegisterer().Register(tutorialAction);
    viewTutorialTriggerRegistry->Register(tutorialAction);
    homeScreenActionsFacade->HomeScreenActionsRegisterer().Register(
        std::make_shared<HomeScreenFeatureActivationAction>(std::move(featureActivatorRunner)));
}

HomeScreenFeatureSideButtonAnimationsSystemComposer::HomeScreenFeatureSideButtonAnimationsSystemComposer(
    std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
    std::shared_ptr<IFeatureSideButtonAnimationsInvoker> animationRunner) {
    homeScreenActionsFacade->HomeScreenActionsRegisterer().Register(
        std::make_shared<HomeScreenFeatureSideButtonAnimationsAction>(std::move(animationRunner)));
}

FeatureSideButtonsActivationRefresher::FeatureSideButtonsActivationRefresher(
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher)
    : featureManager_(std::move(featureManager)), refresher_(std::move(refresher)) {
    // Ignores which feature changed and refreshes all active containers. The lambda captures this,
    // so the refresher must outlive both subscriptions.
    auto refresh = [this](const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData&) {
        refresher_->RefreshActiveContainers();
    };
    activated_ = featureManager_->OnFeatureActivated().Subscribe(refresh);
    deactivated_ = featureManager_->OnFeatureDeactivated().Subscribe(refresh);
}

SideButtonAnimationSystemComposer::SideButtonAnimationSystemComposer() {
    // Held by its concrete type because the runner reads RegisteredAnimators, while the public
    // field exposes it as the interface.
    auto animators = std::make_shared<SideButtonAnimatorRegistry>();
    registry = animators;
    animationRunner = std::make_shared<SideButtonAnimationRunner>(animators);
}

} // namespace Client::MainFlow
