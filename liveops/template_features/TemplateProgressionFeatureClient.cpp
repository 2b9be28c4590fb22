/*
 * Runs the progression feature on screen: it creates views from bundle assets, shows the levels
 * won, pays out at the end and animates the side button. A button press or a placement makes the
 * client build a fresh main flow, which shows the main view while the instance runs and the end
 * flow once it has expired. The flows are fiber routines, so each co_yield waits and the world may
 * change before the next line. The client composer ties it all together and gives the client its
 * activator last; until then the client's flows end at once.
 */
#include "liveops/template_features/TemplateProgressionFeatureClient.h"

#include "core/fibers/FiberAnimation.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/progression_features/ProgressionFeatureRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace FM = KorvaneModules::FeatureManager;
namespace PF = FeaturesCommon::ProgressionFeature;

namespace Client::TemplateProgressionFeature {

namespace TF = Client::TemplateFeatures;

void TemplateProgressionFeatureMainView::Refresh(const TemplateProgressionFeatureMainViewData& viewData) {
    if (levelsWonText) levelsWonText->SetText(std::to_string(viewData.levelsWon));
}

// The listener captures this, so the subscription is kept in close_ and dropped in OnDestroy. A
// template without a close button just gets no listener.
void TemplateProgressionFeatureMainView::Awake() {
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { OnCloseClicked(); });
}

void TemplateProgressionFeatureButton::Awake() {
    if (button) click_ = button->onClick().AddListener([this] { InvokeButtonPressed(); });
}

// Each call makes a new object from the template, and the caller has to destroy it when done.
TemplateProgressionFeatureMainView* TemplateProgressionFeatureAssetModelBase::CreateMainView() {
    return TF::Instantiate<TemplateProgressionFeatureMainView>(GetAsset(MainViewAsset));
}
PF::ProgressionFeatureButton* TemplateProgressionFeatureAssetModelBase::CreateFeatureButton() {
    return TF::Instantiate<PF::ProgressionFeatureButton>(GetAsset(ButtonAsset));
}
PF::ProgressionFeatureIntroView* TemplateProgressionFeatureAssetModelBase::CreateIntroView() {
    return TF::Instantiate<PF::ProgressionFeatureIntroView>(GetAsset(IntroViewAsset));
}

// Null when no asset model is available, as for the button and the main view below, so callers
// have to check.
PF::IProgressionFeatureIntroView* TemplateProgressionFeatureAssets::CreateIntroView() {
    auto model = assets_->GetAssetModel();
    return model ? model->CreateIntroView() : nullptr;
}

PF::ProgressionFeatureButton* TemplateProgressionFeatureAssets::CreateFeatureButton() {
    auto model = assets_->GetAssetModel();
    return model ? model->CreateFeatureButton() : nullptr;
}

TemplateProgressionFeatureMainView* TemplateProgressionFeatureAssets::CreateMainView() {
    auto model = assets_->GetAssetModel();
    return model ? model->CreateMainView() : nullptr;
}

Fibers::Routine TemplateProgressionMainViewController::ShowView() {
    TemplateProgressionFeatureMainView* created = assets_->CreateMainView();
    if (created == nullptr) co_return;
    // Shares the ownership count the view already has while keeping the derived pointer type.
    // Building a shared_ptr from the raw pointer alone would start a second count and delete the
    // object twice.
    std::shared_ptr<TemplateProgressionFeatureMainView> view(created->shared_from_this(), created);
    // Filled before the presenter shows it, so the player does not see the template's own text.
    // The count is read once and does not change while the view is open.
    view->Refresh({progression_->LevelsWon()});
    viewOpen_ = true;
    // Leaves the reset of viewOpen_ to the fiber's exit as well, so that the flag need not depend
    // on the routine reaching its last line.
    co_yield Fibers::Fiber::OnExit{[this] { viewOpen_ = false; }};
    co_yield viewPresenter_->Show(view);
    // Shared between the routine and the listener, so the flag outlives whichever of them goes
    // first.
    auto closed = std::make_shared<bool>(false);
    Engine::Subscription close = view->CloseClicked().Subscribe([closed] { *closed = true; });
    while (!*closed)
        co_yield nullptr;
    close.Reset();
    co_yield viewPresenter_->Hide(view);
    // Hide may take a while, and the object can be destroyed in the meantime, for instance with
    // its scene; destroying it again has to be avoided.
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
    viewOpen_ = false;
}

// The milestone is logged after the wrapped flow has finished. A run that is stopped halfway logs
// none.
Fibers::Routine TemplateProgressionFeatureEndFlowMilestoneLoggerDecorator::Run() {
    co_yield endFlow_->Run();
    analytics_->LogMilestoneReached();
}

// Expiry is checked when the routine runs, not when the flow is created.
Fibers::Routine TemplateProgressionFeatureMainFlow::Run() {
    if (activator_->HasExpired()) {
        co_yield endFlow_->Run();
        co_return;
    }
    co_yield mainViewController_->ShowView();
}

std::shared_ptr<TemplateProgressionFeatureMainFlow> TemplateProgressionFeatureMainFlowFactory::Create(
    std::shared_ptr<PF::IProgressionFeatureActivator> activator) {
    // Made before the end flow can run, because the analytics remember the instance id at
    // construction and the end flow deactivates the instance. Made later, they could find no id to
    // report.
    auto analytics = std::make_shared<TemplateProgressionFeatureAnalytics>(notifier_, activator);
    auto endFlow = std::make_shared<TemplateProgressionFeatureEndFlow>(rewards_, rewardFlow_, activator);
    auto decorated = std::make_shared<TemplateProgressionFeatureEndFlowMilestoneLoggerDecorator>(
        endFlow, std::move(analytics));
    return std::make_shared<TemplateProgressionFeatureMainFlow>(mainViewController_, std::move(decorated),
                                                                std::move(activator));
}

// The locked activator and the flow are locals of the routine, which keeps both alive while the
// inner routine runs; Run uses members of the flow throughout.
Fibers::Routine TemplateProgressionFeatureClient::FeatureButtonFlow() {
    const auto activator = activator_.lock();
    if (!activator) co_return;
    const auto flow = mainFlowFactory_->Create(activator);
    co_yield flow->Run();
}

Fibers::Routine
TemplateProgressionFeatureClient::FeatureMainPlacementFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>>) {
    const auto activator = activator_.lock();
    // A placement must not open the main view by itself, so a running instance is left alone here
    // and only the button shows it.
    if (!activator || !activator->HasExpired()) co_return;
    const auto flow = mainFlowFactory_->Create(activator);
    co_yield flow->Run();
}

bool TemplateProgressionFeatureButtonController::HasAnimationsToPlay() {
    return ProgressionFeatureButtonController::HasAnimationsToPlay() ||
           progression_->LevelsWon() != lastKnownLevelsWon_;
}

void TemplateProgressionFeatureButtonController::OnButtonInstanceCreated() {
    ProgressionFeatureButtonController::OnButtonInstanceCreated();
    // Takes the current count as the baseline, so a newly made button does not punch for wins from
    // before it existed.
    lastKnownLevelsWon_ = progression_->LevelsWon();
}

// The count is stored before the first wait, so a win that arrives during the animations still
// differs from it and is left for the next call. Going from 3 to 5 wins gives one punch, not two.
Fibers::Routine TemplateProgressionFeatureButtonController::PlayAnimations() {
    const std::int32_t levelsWon = progression_->LevelsWon();
    const bool changed = levelsWon != lastKnownLevelsWon_;
    lastKnownLevelsWon_ = levelsWon;
    co_yield ProgressionFeatureButtonController::PlayAnimations();
    // Checked after the base animations, since the button may be gone by then.
    if (changed && ButtonInstance() != nullptr) co_yield Punch();
}

// Rises in a straight line to PunchScale at the middle and falls back to 1. With a scale of 1.3, t
// = 0.25 gives 1 + 0.3 * 0.5 = 1.15, t = 0.5 gives 1.3, t = 0.75 gives 1.15 and t = 1 gives 1.
float TemplateProgressionFeatureButtonController::PunchFactor(float t) {
    if (t < 0.5f) return 1 + (PunchScale - 1) * std::min(1.0f, 2 * t);
    return PunchScale + (1 - PunchScale) * std::min(1.0f, std::max(0.0f, 2 * t - 1));
}

Fibers::Routine TemplateProgressionFeatureButtonController::Punch() {
    Engine::Ref<Engine::Transform> transform(ButtonInstance()->transform());
    // Each step scales this starting value rather than the current one, so factors do not pile up
    // and the last step at t = 1 restores the original size.
    const Engine::Vector3 start = transform->localScale();
    co_yield ::FiberAnimation::Animate(PunchSeconds, [transform, start](float t) {
        // The reference is asked again at each step because the button can be destroyed during the
        // animation.
        if (Engine::Transform* held = transform.get()) held->SetLocalScale(start * PunchFactor(t));
    });
}

TemplateProgressionFeatureIntroInteractionLogger::TemplateProgressionFeatureIntroInteractionLogger(
    PF::IProgressionFeatureIntroViewController& introViewController,
    std::shared_ptr<ITemplateProgressionFeatureAnalytics> analytics)
    : analytics_(std::move(analytics)) {
    // The callback uses this object, so the logger has to stay in place while subscribed; the
    // composer keeps it in a shared pointer.
    shown_ = introViewController.ViewShown().Subscribe([this] { analytics_->LogInteraction(); });
}

TemplateProgressionFeatureAssetsSystemComposer::TemplateProgressionFeatureAssetsSystemComposer(
    std::shared_ptr<PF::IProgressionFeatureAssetsFactory> featureAssetsFactory,
    std::shared_ptr<TemplateProgressionFeatureHandler> handler) {
    // Registered before the assets object exists, so that the templates are known by the time a
    // view is asked for.
    RegisterTemplateProgressionFeatureTemplates();
    assets = std::make_shared<TemplateProgressionFeatureAssets>(
        featureAssetsFactory
            ->CreateFeatureAssets<ITemplateProgressionFeatureAssetModel, TemplateProgressionFeatureAssetModel,
                                  TemplateProgressionFeatureMetaData>(
                handler, std::make_shared<TemplateProgressionFeatureIdentification>(),
                std::make_shared<TemplateProgressionFeatureThemeNameRetriever>()));
}

TemplateProgressionFeatureClientSystemComposer::TemplateProgressionFeatureClientSystemComposer(
    std::shared_ptr<PF::IProgressionFeatureFactory> progressionFeatureFactory,
    std::shared_ptr<TemplateProgressionFeatureHandler> handler,
    std::shared_ptr<TemplateProgressionFeatureAssets> assets,
    std::shared_ptr<ITemplateProgressionFeatureProgression> progression,
    std::shared_ptr<ITemplateProgressionFeatureRewards> rewards,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<FM::IFeatureManager> featureManager) {
    auto mainView = std::make_shared<TemplateProgressionMainViewController>(assets, std::move(viewPresenter),
                                                                            progression);
    auto rewardFlow = std::make_shared<TemplateProgressionFeatureRewardFlow>(rewards, std::move(rewardGiver));
    auto mainFlowFactory =
        std::make_shared<TemplateProgressionFeatureMainFlowFactory>(rewards, mainView, rewardFlow, handler);
    // Stays empty without a feature manager, and the client then accepts every activation.
    // Otherwise the check runs anew on each question, against the instance available at that
    // moment.
    std::function<bool()> canActivate;
    if (featureManager)
        canActivate = [featureManager, handler] {
            return TF::AvailableMetaDataDecodes<TemplateProgressionFeatureMetaData>(*featureManager, handler,
                                                                                    Name);
        };
    // The client and the button controller have to exist before the feature, which takes both; the
    // feature in turn supplies the activator the client needs. Init closes that circle at the end.
    client_ = std::make_shared<TemplateProgressionFeatureClient>(
        progression, std::move(rewards), std::move(mainFlowFactory), std::move(canActivate));
    buttonController_ = std::make_shared<TemplateProgressionFeatureButtonController>(std::move(progression));
    feature_ = progressionFeatureFactory->CreateFeature<TemplateProgressionFeatureMetaData>(
        Name, handler, assets, client_, buttonController_, nullptr);
    // These analytics serve the intro logger. The main flows make their own, so that each flow
    // remembers the id active when it was created.
    analytics_ =
        std::make_shared<TemplateProgressionFeatureAnalytics>(handler, feature_->ProgressionFeatureActivator);
    introLogger_ = std::make_shared<TemplateProgressionFeatureIntroInteractionLogger>(
        *feature_->IntroViewController, analytics_);
    client_->Init(feature_->ProgressionFeatureActivator);
}

} // namespace Client::TemplateProgressionFeature
