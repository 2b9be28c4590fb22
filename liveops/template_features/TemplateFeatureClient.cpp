#include "liveops/template_features/TemplateFeatureClient.h"

#include "core/localization/L.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "ui/simple_views/DefaultViewController.h"

#include <string>

namespace Client::TemplateFeature {

using KorvaneModules::CanvasViewPresentation::CanvasView;

Fibers::Routine TemplateFeatureIntroView::Run() {
    while (isRunning_)
        co_yield nullptr;
}

void TemplateFeatureIntroView::Awake() {
    if (playButton)
        play_ = playButton->onClick().AddListener([this] {
            SetPlayClicked();
            Close();
        });
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { Close(); });
}

void TemplateFeatureIntroView::OnDestroy() {
    play_.Reset();
    close_.Reset();
}

void TemplateFeatureMainView::Refresh(TemplateFeatureMainViewData data) {
    if (levelsWonText) levelsWonText->SetText(std::to_string(data.LevelsWon));
}

void TemplateFeatureMainView::Awake() {
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { OnCloseClicked(); });
}

void TemplateFeatureSideButton::Initialize() {
    if (button) click_ = button->onClick().AddListener([this] { buttonPressed_.Raise(); });
}

Fibers::Routine TemplateFeatureSideButton::AnimateBounce() {
    if (bounceAnimator) co_yield bounceAnimator->Animate();
}

namespace TF = Client::TemplateFeatures;

TemplateFeatureIntroView* TemplateFeatureAssetModelBase::CreateIntroView() {
    return TF::Instantiate<TemplateFeatureIntroView>(GetAsset(IntroViewAsset));
}
TemplateFeatureMainView* TemplateFeatureAssetModelBase::CreateMainView() {
    return TF::Instantiate<TemplateFeatureMainView>(GetAsset(MainViewAsset));
}
TemplateFeatureSideButton* TemplateFeatureAssetModelBase::CreateSideButton() {
    return TF::Instantiate<TemplateFeatureSideButton>(GetAsset(SideButtonAsset));
}

Fibers::Routine TemplateFeatureIntroViewController::ShowIntroView(
    std::shared_ptr<Fibers::EnumeratorResult<bool>> playClicked) {
    TemplateFeatureIntroView* created = assets_->CreateIntroView();
    std::shared_ptr<TemplateFeatureIntroView> view = CanvasView::Shared(created);
    co_yield viewPresenter_->Show(view);
    co_yield view->Run();
    co_yield viewPresenter_->Hide(view);
    if (playClicked) playClicked->value = view->PlayClicked();
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
    persistence_->MarkIntroSeen();
}

Fibers::Routine TemplateFeatureMainViewController::ShowView() {
    std::shared_ptr<TemplateFeatureMainView> view = CanvasView::Shared(assets_->CreateMainView());
    currentViewController_ =
        std::make_shared<Client::SimpleViews::DefaultViewController<TemplateFeatureMainViewData>>(
            view, viewPresenter_, dataGatherer_);
    const auto controller = currentViewController_;
    co_yield Fibers::Fiber::OnExit{[this] { currentViewController_.reset(); }};
    co_yield controller->ShowView();
    currentViewController_.reset();
}

void TemplateFeatureMainViewController::CloseView() {
    if (currentViewController_) currentViewController_->CloseView();
}

FSB::FeatureSideButtonInstance* TemplateFeatureSideButtonFactory::CreateInstance() {
    if (!assets_->AreAssetsAvailable()) return nullptr;
    TemplateFeatureSideButton* button = assets_->CreateSideButton();
    button->Initialize();
    pressed_ = button->ButtonPressed().Subscribe([this] { OnButtonPressed(); });
    if (!animator_) animator_ = std::make_shared<TemplateFeatureSideButtonAnimator>(progression_);
    animator_->SetButton(button);
    if (animatorRegistry_) animatorRegistry_->Register(animator_);
    return button;
}

void TemplateFeatureSideButtonFactory::OnButtonPressed() {
    if (fiber_.IsTerminated()) fiber_.Start(mainFlow_->Run());
}

void TemplateFeatureSideButtonFactory::DestroyInstance(FSB::FeatureSideButtonInstance* instance) {
    pressed_.Reset();
    if (animator_) {
        if (animatorRegistry_) animatorRegistry_->Unregister(animator_);
        animator_->SetButton(nullptr);
        animator_.reset();
    }
    if (instance == nullptr || !Engine::IsAlive(instance->gameObject())) return;
    if (auto* button = dynamic_cast<TemplateFeatureSideButton*>(instance)) button->Teardown();
    Engine::Object::Destroy(instance->gameObject());
}

TemplateFeatureAssetsSystemComposer::TemplateFeatureAssetsSystemComposer(
    std::shared_ptr<VAB::IViewAssetBundlesFacade> facade,
    std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites) {
    RegisterTemplateFeatureTemplates();
    auto provider =
        facade->CreateSingleAssetIdentifierProvider(std::make_shared<TemplateFeatureIdentification>());
    assets = std::make_shared<TemplateFeatureAssets>(
        facade->CreateFeatureAssets<ITemplateFeatureAssetModel, TemplateFeatureAssetModel>(provider));
    if (prerequisites)
        prerequisites->RegisterProvider(std::make_shared<TF::BundlePrerequisitesProvider>(facade, FeatureId));
}

TemplateFeatureClientSystemComposer::TemplateFeatureClientSystemComposer(
    std::shared_ptr<TemplateFeatureHandler> handler, std::shared_ptr<ITemplateFeatureActivation> activation,
    std::shared_ptr<TemplateFeatureAssets> assets, std::shared_ptr<ITemplateFeatureProgression> progression,
    std::shared_ptr<ITemplateFeatureRewards> rewards,
    std::shared_ptr<ITemplateFeaturePersistence> persistence,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRegistry,
    std::shared_ptr<FSB::IFeatureSideButtonsRegistry> sideButtonsRegistry,
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
        animatorRegistry,
    std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry> activatorRegistry,
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<FSB::IFeatureSideButtonsRefresher> sideButtonsRefresher) {
    auto intro = std::make_shared<TemplateFeatureIntroViewController>(assets, viewPresenter, persistence);
    auto gatherer = std::make_shared<TemplateFeatureMainViewDataGatherer>(progression);
    auto mainView = std::make_shared<TemplateFeatureMainViewController>(assets, viewPresenter, gatherer);
    auto rewardFlow = std::make_shared<TemplateFeatureRewardFlow>(rewards, std::move(rewardGiver));
    auto endFlow = std::make_shared<TemplateFeatureEndFlow>(rewards, rewardFlow, activation);
    auto mainFlow = std::make_shared<TemplateFeatureMainFlow>(intro, mainView, endFlow, activation,
                                                              persistence, std::move(sideButtonsRefresher));
    if (activatorRegistry)
        activatorRegistry->Register(std::make_shared<TemplateFeatureActivator>("TemplateFeatureActivator",
                                                                               activation, assets, rewards));
    if (placementRegistry)
        placementRegistry->RegisterRunnable(std::make_shared<TemplateFeaturePlacement>(
            activation, assets, endFlow, intro, mainView, persistence));
    sideButtonFactory_ = std::make_shared<TemplateFeatureSideButtonFactory>(
        activation, assets, std::move(animatorRegistry), progression, mainFlow);
    if (sideButtonsRegistry) sideButtonsRegistry->Register(sideButtonFactory_);
    if (levelSessionEvents)
        finalResult_ = levelSessionEvents->AddFinalResult(
            [activation, progression](
                const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>& session) {
                if (!session || !session->CompletedLevel()) return;
                if (activation->HasActiveFeature() && !activation->HasExpired()) progression->AddProgress();
            });
    analytics_ = std::make_shared<TemplateFeatureAnalytics>(std::move(handler), std::move(activation));
}

} // namespace Client::TemplateFeature
