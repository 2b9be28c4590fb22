/*
 * Shows a progression feature's side button and runs what a press on it starts. The side button
 * factory creates the button and hands it to the feature's controller, which sets the preview or
 * normal state and passes a press on only while the feature is active and not in preview. The flow
 * handler hears those presses and starts a flow on its fiber: configured views first, then the
 * client's routine. All flows share one running id, so a second flow started meanwhile ends with a
 * logged error.
 */
#include "liveops/progression_features/ProgressionFeatureButton.h"

#include "core/analytics/ClientErrorEvent.h"
#include "core/localization/L.h"
#include "liveops/progression_features/ProgressionFeatureRegistry.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "services/live_profiling/LiveProfilerHooks.h"

#include <source_location>

namespace FeaturesCommon::ProgressionFeature {

namespace {

// Shared by all flows. It returns a reference so that Run can claim the slot and the exit handler
// in Views can empty it.
std::string& RunningFlow() {
    static std::string runningFlowId;
    return runningFlowId;
}

bool IsButtonFirstTime(AutoShowViewBehaviour behaviour) {
    return behaviour == AutoShowViewBehaviour::FeatureButtonFirstTime ||
           behaviour == AutoShowViewBehaviour::FeatureButtonFirstTimePerFeatureInstance;
}

} // namespace

void ProgressionFeatureButton::SetPreviewState(bool isPreviewButton, std::int32_t unlockAtLevel) {
    if (isPreviewButton) {
        // Written for a preview only. A format whose second line is {0} shows 12 there for unlock
        // level 12.
        if (Engine::UI::Text* label = previewUnlockText.get())
            label->SetText(System::Format(L::Get(previewUnlockTextString), unlockAtLevel));
    }
    if (Engine::GameObject* root = previewStateRoot.get()) root->SetActive(isPreviewButton);
    if (Engine::GameObject* root = normalStateRoot.get()) root->SetActive(!isPreviewButton);
}

void ProgressionFeatureButtonController::ButtonCreated(ProgressionFeatureButton* button, const std::string&) {
    // Tested through the flag, since button_ can read null once the engine object is gone while
    // ButtonDestroyed is still due.
    if (holdsButton_)
        throw System::InvalidOperationException(
            "ProgressionFeatureButtonController only supports one instance at a time");
    holdsButton_ = true;
    button_ = button;
    button->SetPreviewState(activator_->ShouldPreview(), activator_->UnlockLevel());
    OnButtonInstanceCreated();
    pressed_ = button->ButtonPressed().Subscribe([this] { OnPressed(); });
}

void ProgressionFeatureButtonController::ButtonDestroyed() {
    if (!holdsButton_) return;
    // The press subscription goes first and button_ is cleared last, so the hook can still reach
    // the instance through ButtonInstance() if it exists.
    pressed_ = Engine::Subscription();
    OnButtonInstanceDestroyed();
    button_ = nullptr;
    holdsButton_ = false;
}

void ProgressionFeatureButtonController::OnPressed() {
    // An active feature still in preview swallows the press, and so does an inactive one; neither
    // reaches the flow handler.
    if (activator_->IsActive() && !activator_->ShouldPreview()) buttonPressed_.Raise();
}

bool ProgressionFeatureButtonController::HasAnimationsToPlay() {
    return activator_->ShouldPreview() != inPreviewState_;
}

Fibers::Routine ProgressionFeatureButtonController::PlayAnimations() {
    // Stored even when the button is gone, so HasAnimationsToPlay turns false until the preview
    // state changes again. When preview goes from true to false, one run redraws the button as
    // normal.
    inPreviewState_ = activator_->ShouldPreview();
    if (ProgressionFeatureButton* button = button_.get())
        button->SetPreviewState(inPreviewState_, activator_->UnlockLevel());
    co_return;
}

ProgressionFeatureSideButtonFactory::ProgressionFeatureSideButtonFactory(
    std::string featureId, std::shared_ptr<IProgressionFeatureAssets> assets,
    std::shared_ptr<IProgressionFeatureActivator> activator,
    std::shared_ptr<ProgressionFeatureButtonController> buttonController,
    std::shared_ptr<IProgressionFeatureClient> client,
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
        animators)
    : featureId_(std::move(featureId)), assets_(std::move(assets)), activator_(std::move(activator)),
      buttonController_(std::move(buttonController)), client_(std::move(client)),
      animators_(std::move(animators)) {}

bool ProgressionFeatureSideButtonFactory::CanBeShown() {
    return (activator_->IsActive() || activator_->ShouldPreview()) && assets_->AreAssetsAvailable() &&
           client_->ShouldShowFeatureButton();
}

KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance*
ProgressionFeatureSideButtonFactory::CreateInstance() {
    ProgressionFeatureButton* button = assets_->CreateFeatureButton();
    // Returning before ButtonCreated leaves the controller free for a later attempt.
    if (button == nullptr) return nullptr;
    buttonController_->ButtonCreated(button, featureId_);
    if (animators_) animators_->Register(buttonController_);
    return button;
}

void ProgressionFeatureSideButtonFactory::DestroyInstance(
    KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* instance) {
    if (animators_) animators_->Unregister(buttonController_);
    buttonController_->ButtonDestroyed();
    // The container may have taken the button with it already.
    Engine::Ref<KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance> alive(instance);
    if (auto* live = alive.get()) Engine::Object::Destroy(live->gameObject());
}

const std::string& ProgressionFeatureButtonFlow::RunningFlowId() {
    return RunningFlow();
}

Fibers::Routine ProgressionFeatureButtonFlow::Run() {
    const std::string featureId = feature_->FeatureId;
    // A missing configuration entry, a disabled feature or unavailable assets end the flow
    // quietly, before the running id is touched.
    if (!entry_ || !entry_->FeatureEnabled || !feature_->Assets->AreAssetsAvailable()) co_return;
    // Ending here, before Views sets up its exit handler, leaves the id with the flow that holds
    // it.
    if (!RunningFlow().empty()) {
        const std::string running = RunningFlow();
        Engine::Debug::LogError("Attempting to run multiple ProgressionFeatureButtonFlows at once Current: " +
                                running + " New: " + featureId);
        analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
            "Attempting to run multiple ProgressionFeatureButtonFlows at once ",
            Fibers::StackTrace::Capture(std::source_location::current()).ToString(), nullptr, running,
            featureId));
        co_return;
    }
    RunningFlow() = featureId;
    // Nested: the fiber keeps this flow alive through the exit handler of the state that runs
    // Run, so the exit handlers below go on states of their own.
    co_yield Views(featureId);
}

Fibers::Routine ProgressionFeatureButtonFlow::Views(std::string featureId) {
    // Comes before any view so that the id is released however far the flow gets; if it stayed
    // set, later button flows would be refused.
    co_yield Fibers::FiberOnExit{[] { RunningFlow().clear(); }};

    // FeatureButtonAlways opens the info view on each press, a first-time value only until the
    // model reports it seen. Other values open nothing here.
    const AutoShowViewBehaviour info = entry_->InfoViewBehaviour;
    if (info == AutoShowViewBehaviour::FeatureButtonAlways ||
        (IsButtonFirstTime(info) && !model_->HasInfoViewBeenSeen(featureId)))
        co_yield Fibers::Fiber::FiberRunnableToEnumerator(feature_->InfoViewController);

    // Unlike the info view, the remaining values leave the choice to the client, yet still only
    // for an unseen intro. With the intro already seen, FeatureButtonAlways gives true and every
    // other value false.
    const AutoShowViewBehaviour intro = entry_->IntroViewBehaviour;
    bool introDue;
    if (intro == AutoShowViewBehaviour::FeatureButtonAlways)
        introDue = true;
    else if (IsButtonFirstTime(intro))
        introDue = !model_->HasIntroViewBeenSeen(featureId);
    else
        introDue =
            feature_->Client->ShouldFeatureButtonShowIntroView() && !model_->HasIntroViewBeenSeen(featureId);
    if (introDue) co_yield Fibers::Fiber::FiberRunnableToEnumerator(feature_->IntroViewController);

    co_yield FeatureRoutine(featureId);
}

Fibers::Routine ProgressionFeatureButtonFlow::FeatureRoutine(std::string featureId) {
    // The sample spans only the client's routine, not the time spent in the views.
    KorvaneModules::LiveProfiling::LiveProfilerHooks::BeginSample("ButtonFlow", featureId, featureId, "");
    co_yield Fibers::FiberOnExit{
        [] { KorvaneModules::LiveProfiling::LiveProfilerHooks::EndSample("ButtonFlow", ""); }};
    co_yield feature_->Client->FeatureButtonFlow();
}

std::shared_ptr<ProgressionFeatureButtonFlow>
ProgressionFeatureButtonFlowFactory::CreateFlow(std::shared_ptr<const ProgressionFeature> feature) {
    // Looked up anew for each flow, and before feature is moved away below. A null entry is passed
    // on, and Run then ends at once.
    auto entry = configGetter_->TryGetConfig(feature->FeatureId);
    return std::make_shared<ProgressionFeatureButtonFlow>(std::move(feature), std::move(entry), model_,
                                                          analytics_);
}

ProgressionFeatureButtonFlowHandler::ProgressionFeatureButtonFlowHandler(
    std::shared_ptr<const ProgressionFeature> feature, IProgressionFeatureButtonController& buttonController,
    std::shared_ptr<ProgressionFeatureButtonFlowFactory> flowFactory)
    : feature_(std::move(feature)), flowFactory_(std::move(flowFactory)) {
    pressed_ = buttonController.ButtonPressed().Subscribe([this] { OnPressed(); });
}

ProgressionFeatureButtonFlowHandler::~ProgressionFeatureButtonFlowHandler() {
    fiber_.Terminate();
}

void ProgressionFeatureButtonFlowHandler::OnPressed() {
    // Drops presses only while this feature's own flow runs; a running flow of another feature is
    // met by the check in Run.
    if (!fiber_.IsTerminated()) return;
    fiber_.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flowFactory_->CreateFlow(feature_)));
}

} // namespace FeaturesCommon::ProgressionFeature
