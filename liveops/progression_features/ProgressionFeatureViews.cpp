/*
 * Runs a feature's intro and info views and decides when its placement opens them. The placement
 * reads the configuration entry and the seen and clicked flags, runs the view controllers as
 * nested routines, then passes control to the client's flow. A controller creates a view, shows
 * it, waits for it to finish, then hides and destroys it, raising signals on the way. The tracker
 * turns those signals into model flags, which the placement reads back, so the order of signals
 * matters. Info buttons reach the info controller by a path of their own.
 */
#include "liveops/progression_features/ProgressionFeatureViews.h"

#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/progression_features/ProgressionFeatureButton.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "services/live_profiling/LiveProfilerHooks.h"

namespace FeaturesCommon::ProgressionFeature {

namespace {

using KorvaneModules::ViewFramework::IView;

// The presenter holds views as shared objects; a view shares its component's ownership.
template <class TView> std::shared_ptr<IView> SharedView(TView* view) {
    // A cross-cast from the view interface to the component base; it gives null when the view is
    // not a component.
    auto* component = dynamic_cast<Engine::Component*>(view);
    if (component == nullptr) return nullptr;
    // The aliasing constructor: the pointer refers to the view but counts as an owner of the
    // component, so no second, separate owner is created.
    return std::shared_ptr<IView>(component->shared_from_this(), view);
}

void DestroyView(IView* view) {
    if (Engine::GameObject* object = view->ViewGameObject()) Engine::Object::Destroy(object);
}

// Treats both first-time variants alike: with PlacementFirstTimePerFeatureInstance the result is
// true, just as with PlacementFirstTime, and with PlacementAlways it is false.
bool IsFirstTime(AutoShowViewBehaviour behaviour, AutoShowViewBehaviour firstTime,
                 AutoShowViewBehaviour perInstance) {
    return behaviour == firstTime || behaviour == perInstance;
}

// Ends a live-profiling sample however its run ends.
Fibers::FiberOnExit EndSampleOnExit(const char* sampleId) {
    // The callback keeps the bare pointer, so the id must outlive the run; a string literal does.
    return Fibers::FiberOnExit{
        [sampleId] { KorvaneModules::LiveProfiling::LiveProfilerHooks::EndSample(sampleId, ""); }};
}

} // namespace

std::vector<KorvaneAnalytics::EventParameter> IntroViewResultEvent::Parameters() const {
    using KorvaneModules::JSON::Value;
    return {{"FeatureInstanceId", Value(FeatureInstanceId.paramValue), true},
            {"FeatureType", Value(FeatureType.paramValue), true},
            {"PlayClicked", Value(PlayClicked.paramValue), true}};
}

Fibers::Routine ProgressionFeatureIntroView::Run() {
    // Gives control back on each pass until isRunning_ is cleared; the controller waits on this
    // routine.
    while (isRunning_)
        co_yield nullptr;
}

Fibers::Routine ProgressionFeatureInfoView::Run() {
    while (isRunning_)
        co_yield nullptr;
}

void ProgressionFeatureIntroViewWithControls::Awake() {
    // Either button may be left unassigned, and then it is skipped.
    if (playButton)
        play_ = playButton->onClick().AddListener([this] {
            // Marked before closing, because the controller reads IntroButtonClicked once the
            // view's run has ended.
            SetIntroButtonClicked();
            Close();
        });
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { Close(); });
}

void ProgressionFeatureIntroViewWithControls::OnDestroy() {
    // The callbacks capture this, so they are dropped before the view goes away.
    play_.Reset();
    close_.Reset();
}

void ProgressionFeatureInfoViewWithClose::Awake() {
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { Close(); });
}

void ProgressionFeatureAnalytics::LogIntroViewResult(bool playButtonClicked) {
    analytics_->LogEvent(std::make_shared<IntroViewResultEvent>(
        activation_->FeatureID(), featureTypeHandler_->FeatureType(), playButtonClicked));
}

Fibers::Routine ProgressionFeatureIntroViewController::Run() {
    if (!assets_->AreAssetsAvailable()) co_return;
    IProgressionFeatureIntroView* view = assets_->CreateIntroView();
    if (view == nullptr) {
        Engine::Debug::LogError(
            "ProgressionFeatureIntroViewController missing IntroView asset. Skipping view " + featureId_);
        co_return;
    }
    std::shared_ptr<IView> shared = SharedView(view);
    // Waits for the presenter to finish showing the view; only then do listeners hear that it was
    // shown.
    co_yield viewPresenter_->Show(shared);
    viewShown_.Raise();
    co_yield view->Run();
    // Read while the view still exists; it is destroyed further down.
    const bool clicked = view->IntroButtonClicked();
    if (clicked) introButtonClicked_.Raise();
    analytics_->LogIntroViewResult(clicked);
    co_yield viewPresenter_->Hide(shared);
    DestroyView(view);
    // Comes last, after the signals above have updated the flags.
    buttonEvents_->RefreshFeatureButton(featureId_);
}

Fibers::Routine ProgressionFeatureInfoViewController::Run() {
    if (!shouldShow_) co_return;
    IProgressionFeatureInfoView* view = assets_->CreateInfoView();
    if (view == nullptr) {
        Engine::Debug::LogError(
            "ProgressionFeatureInfoViewController missing InfoView asset. Skipping view " + featureId_);
        co_return;
    }
    std::shared_ptr<IView> shared = SharedView(view);
    // Shown and hidden without waiting, unlike the intro.
    viewPresenter_->ShowInstantly(shared);
    viewShown_.Raise();
    co_yield view->Run();
    viewPresenter_->HideInstantly(shared);
    DestroyView(view);
}

ProgressionFeatureViewsTracker::ProgressionFeatureViewsTracker(
    IProgressionFeatureInfoViewController& infoController,
    IProgressionFeatureIntroViewController& introController, std::string featureId,
    std::shared_ptr<IProgressionFeaturesModel> model)
    : featureId_(std::move(featureId)), model_(std::move(model)) {
    introShown_ = introController.ViewShown().Subscribe([this] {
        // Each showing clears the earlier press, so the flag tells of the latest intro only:
        // pressed once, then shown again and closed unpressed, it ends up false.
        model_->SetIntroButtonHasBeenClicked(featureId_, false);
        model_->SetIntroViewHasBeenSeen(featureId_, true);
    });
    introClicked_ = introController.IntroButtonClicked().Subscribe(
        [this] { model_->SetIntroButtonHasBeenClicked(featureId_, true); });
    infoShown_ =
        infoController.ViewShown().Subscribe([this] { model_->SetInfoViewHasBeenSeen(featureId_, true); });
}

void ProgressionFeatureInfoButtonLifecycleHandler::RegisterViewController(
    std::shared_ptr<IProgressionFeatureInfoViewController> controller, const std::string& featureId) {
    // Registering the same id again replaces the earlier controller.
    controllers_[featureId] = std::move(controller);
}

void ProgressionFeatureInfoButtonLifecycleHandler::InitializeComponent(ProgressionFeatureInfoButton* button) {
    buttons_[button] =
        button->Pressed().Subscribe([this](const std::string& featureId) { OnPressed(featureId); });
}

void ProgressionFeatureInfoButtonLifecycleHandler::TeardownComponent(ProgressionFeatureInfoButton* button) {
    buttons_.erase(button);
}

void ProgressionFeatureInfoButtonLifecycleHandler::OnPressed(const std::string& featureId) {
    // One fiber serves all the info buttons, so a press while an info view is still running is
    // dropped, not queued.
    if (!fiber_.IsTerminated()) return;
    auto found = controllers_.find(featureId);
    if (found == controllers_.end() || !found->second) return;
    fiber_.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(found->second));
}

// Not a pure query: when the client asks for an early end, it deactivates the feature before
// returning false.
bool ProgressionFeaturePlacement::WillRun() {
    if (!activator_->IsActive() || !assets_->AreAssetsAvailable()) return false;
    if (client_->ShouldDeactivateFeatureEarly()) {
        activator_->Deactivate();
        return false;
    }
    // The data check counts only if the client asks for it: without that wish the result is true
    // whatever the distribution state.
    return !client_->ShouldPlacementRunOnlyIfFeatureDataDistributed() ||
           dataDistribution_->IsDataDistributed();
}

Fibers::Routine ProgressionFeaturePlacement::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) {
    // Checked again because the state may have changed since the placement was asked.
    if (!WillRun()) co_return;
    KorvaneModules::LiveProfiling::LiveProfilerHooks::BeginSample("FeaturePlacement", featureId_, featureId_,
                                                                  "");
    // Yielded straight after BeginSample, so the sample is closed even if a later step cuts the
    // run short.
    co_yield EndSampleOnExit("FeaturePlacement");
    if (auto entry = configGetter_->TryGetConfig(featureId_)) {
        const AutoShowViewBehaviour intro = entry->IntroViewBehaviour;
        const AutoShowViewBehaviour info = entry->InfoViewBehaviour;
        // With PlacementFirstTime and the flag unset the intro runs; once seen, it is skipped.
        // PlacementAlways ignores the flag.
        const bool introDue = intro == AutoShowViewBehaviour::PlacementAlways ||
                              (IsFirstTime(intro, AutoShowViewBehaviour::PlacementFirstTime,
                                           AutoShowViewBehaviour::PlacementFirstTimePerFeatureInstance) &&
                               !model_->HasIntroViewBeenSeen(featureId_));
        if (introDue) co_yield Fibers::Fiber::FiberRunnableToEnumerator(introController_);
        // Worked out after the intro has finished, so a press made just now already counts in the
        // check below.
        const bool infoDue = info == AutoShowViewBehaviour::PlacementAlways ||
                             (IsFirstTime(info, AutoShowViewBehaviour::PlacementFirstTime,
                                          AutoShowViewBehaviour::PlacementFirstTimePerFeatureInstance) &&
                              !model_->HasInfoViewBeenSeen(featureId_));
        // The info view follows an intro the player engaged with, not one closed unpressed.
        if (infoDue && intro != AutoShowViewBehaviour::Never && model_->HasIntroButtonBeenClicked(featureId_))
            co_yield Fibers::Fiber::FiberRunnableToEnumerator(infoController_);
    }
    // Runs whether or not a view was shown, and also when the configuration entry is missing.
    co_yield client_->FeatureMainPlacementFlow(breakFlow);
}

} // namespace FeaturesCommon::ProgressionFeature
