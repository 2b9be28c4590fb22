#include "liveops/template_features/TemplateMiniGameFeatureClient.h"

#include "core/localization/L.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "ui/canvas_elements/CanvasElements.h"
#include "ui/simple_views/DefaultViewController.h"

#include <string>

namespace Client::TemplateMiniGameFeature {

using KorvaneModules::CanvasViewPresentation::CanvasView;

void TemplateMiniGameFeatureIntroView::Awake() {
    if (playButton) play_ = playButton->onClick().AddListener([this] { OnPlayClicked(); });
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { OnCloseClicked(); });
}

void TemplateMiniGameFeatureIntroView::OnDestroy() {
    play_.Reset();
    close_.Reset();
}

void TemplateMiniGameFeatureMainView::Refresh(TemplateMiniGameFeatureMainViewData data) {
    if (energyText) energyText->SetText(std::to_string(data.Energy));
}

void TemplateMiniGameFeatureMainView::ShowFloatAwayMessage(const std::string& message) {
    if (floatAwayText) floatAwayText->ShowMessage(message);
}

void TemplateMiniGameFeatureMainView::Awake() {
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { OnCloseClicked(); });
    if (spendEnergyButton)
        spend_ = spendEnergyButton->onClick().AddListener([this] { OnSpendEnergyClicked(); });
}

void TemplateMiniGameFeatureMainView::OnDestroy() {
    close_.Reset();
    spend_.Reset();
}

void TemplateMiniGameFeatureSideButton::Initialize() {
    if (button) click_ = button->onClick().AddListener([this] { buttonPressed_.Raise(); });
}

Fibers::Routine TemplateMiniGameFeatureSideButton::AnimateBounce() {
    if (bounceAnimator) co_yield bounceAnimator->Animate();
}

namespace TF = Client::TemplateFeatures;

TemplateMiniGameFeatureIntroView* TemplateMiniGameFeatureAssetModelBase::CreateIntroView() {
    return TF::Instantiate<TemplateMiniGameFeatureIntroView>(GetAsset(IntroViewAsset));
}
TemplateMiniGameFeatureMainView* TemplateMiniGameFeatureAssetModelBase::CreateMainView() {
    return TF::Instantiate<TemplateMiniGameFeatureMainView>(GetAsset(MainViewAsset));
}
TemplateMiniGameFeatureSideButton* TemplateMiniGameFeatureAssetModelBase::CreateSideButton() {
    return TF::Instantiate<TemplateMiniGameFeatureSideButton>(GetAsset(SideButtonAsset));
}
Client::Rewards::RewardWidget* TemplateMiniGameFeatureAssetModelBase::CreateEnergyRewardWidget() {
    return TF::Instantiate<Client::Rewards::RewardWidget>(GetAsset(EnergyRewardWidgetAsset));
}

Fibers::Routine TemplateMiniGameFeatureIntroViewController::ShowIntroView(
    std::shared_ptr<Fibers::EnumeratorResult<bool>> playClicked) {
    std::shared_ptr<TemplateMiniGameFeatureIntroView> view = CanvasView::Shared(assets_->CreateIntroView());
    auto choice = std::make_shared<bool>(false);
    auto closeRequested = std::make_shared<bool>(false);
    Engine::Subscription play = view->PlayClicked().Subscribe([choice, closeRequested] {
        *choice = true;
        *closeRequested = true;
    });
    co_yield viewPresenter_->Show(view);
    // A close tap while the intro is still being shown is not heard.
    Engine::Subscription close = view->CloseClicked().Subscribe([closeRequested] { *closeRequested = true; });
    while (!*closeRequested)
        co_yield nullptr;
    co_yield viewPresenter_->Hide(view);
    if (playClicked) playClicked->value = *choice;
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
    persistence_->MarkIntroSeen();
}

Fibers::Routine TemplateMiniGameFeatureMainViewController::ShowView() {
    currentView_ = CanvasView::Shared(assets_->CreateMainView());
    currentViewController_ =
        std::make_shared<Client::SimpleViews::DefaultViewController<TemplateMiniGameFeatureMainViewData>>(
            currentView_, viewPresenter_, dataGatherer_);
    const auto controller = currentViewController_;
    SetEventHandlers();
    co_yield Fibers::Fiber::OnExit{[this] {
        RemoveEventHandlers();
        currentView_.reset();
        currentViewController_.reset();
    }};
    co_yield controller->ShowView();
    RemoveEventHandlers();
    currentView_.reset();
    currentViewController_.reset();
}

void TemplateMiniGameFeatureMainViewController::SetEventHandlers() {
    if (isEventHandlerSet_) return;
    spend_ = currentView_->SpendEnergyClicked().Subscribe([this] { SpendEnergy(); });
    energyChanged_ = model_->EnergyChanged().Subscribe([this] { RefreshView(); });
    isEventHandlerSet_ = true;
}

void TemplateMiniGameFeatureMainViewController::RemoveEventHandlers() {
    if (!isEventHandlerSet_) return;
    spend_.Reset();
    energyChanged_.Reset();
    isEventHandlerSet_ = false;
}

void TemplateMiniGameFeatureMainViewController::SpendEnergy() {
    if (model_->Energy() < 1) {
        if (currentView_) currentView_->ShowFloatAwayMessage("Not enough Energy");
        return;
    }
    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = "TemplateMiniGame";
    context.Location = "MainView";
    const std::int32_t before = model_->Energy();
    items_->Spend(GI::GameItemAmount(TemplateMiniGameItemsFactory::CreateEnergyItem(), 1), context);
    // The count alone changes too quietly for a tap: the spend says what it took.
    if (currentView_ && model_->Energy() < before) currentView_->ShowFloatAwayMessage(::L::Get(SpentMessage));
}

void TemplateMiniGameFeatureMainViewController::RefreshView() {
    if (currentView_) currentView_->Refresh(dataGatherer_->Get());
}

void TemplateMiniGameFeatureMainViewController::CloseView() {
    if (currentViewController_) currentViewController_->CloseView();
}

Client::Rewards::RewardWidget*
TemplateMiniGameRewardWidgetFactory::GetConfiguredRewardWidget(const GI::GameItemId&, std::int32_t amount) {
    Client::Rewards::RewardWidget* widget = assets_->CreateEnergyRewardWidget();
    if (widget == nullptr) return nullptr;
    Client::Rewards::RewardWidgetData data;
    data.RewardValue = amount;
    data.DisplayName = Client::InventoryItems::ItemDisplayName(GI::GameItemId(EnergyDomain, EnergyItem));
    widget->Refresh(data);
    return widget;
}

Engine::Transform* TemplateMiniGameFeatureRewardTarget::CollectPosition() const {
    return collectPosition ? collectPosition.get() : transform();
}

FSB::FeatureSideButtonInstance* TemplateMiniGameFeatureSideButtonFactory::CreateInstance() {
    if (!assets_->AreAssetsAvailable()) return nullptr;
    TemplateMiniGameFeatureSideButton* button = assets_->CreateSideButton();
    button->Initialize();
    pressed_ = button->ButtonPressed().Subscribe([this] { OnButtonPressed(); });
    if (!animator_) animator_ = std::make_shared<TemplateMiniGameFeatureSideButtonAnimator>(model_);
    animator_->SetButton(button);
    if (animatorRegistry_) animatorRegistry_->Register(animator_);
    return button;
}

void TemplateMiniGameFeatureSideButtonFactory::OnButtonPressed() {
    if (fiber_.IsTerminated()) fiber_.Start(mainFlow_->Run());
}

void TemplateMiniGameFeatureSideButtonFactory::DestroyInstance(FSB::FeatureSideButtonInstance* instance) {
    pressed_.Reset();
    if (animator_) {
        if (animatorRegistry_) animatorRegistry_->Unregister(animator_);
        animator_->SetButton(nullptr);
        animator_.reset();
    }
    if (instance == nullptr || !Engine::IsAlive(instance->gameObject())) return;
    if (auto* button = dynamic_cast<TemplateMiniGameFeatureSideButton*>(instance)) button->Teardown();
    Engine::Object::Destroy(instance->gameObject());
}

TemplateMiniGameFeatureAssetsSystemComposer::TemplateMiniGameFeatureAssetsSystemComposer(
    std::shared_ptr<VAB::IViewAssetBundlesFacade> facade,
    std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites) {
    RegisterTemplateMiniGameFeatureTemplates();
    auto provider = facade->CreateSingleAssetIdentifierProvider(
        std::make_shared<TemplateMiniGameFeatureIdentification>());
    assets = std::make_shared<TemplateMiniGameFeatureAssets>(
        facade->CreateFeatureAssets<ITemplateMiniGameFeatureAssetModel, TemplateMiniGameFeatureAssetModel>(
            provider));
    if (prerequisites)
        prerequisites->RegisterProvider(std::make_shared<TF::BundlePrerequisitesProvider>(facade, FeatureId));
}

TemplateMiniGameFeatureClientSystemComposer::TemplateMiniGameFeatureClientSystemComposer(
    std::shared_ptr<TemplateMiniGameFeatureHandler> handler,
    std::shared_ptr<ITemplateMiniGameFeatureActivation> activation,
    std::shared_ptr<ITemplateMiniGameFeaturePersistence> persistence,
    std::shared_ptr<TemplateMiniGameFeatureAssets> assets, std::shared_ptr<ITemplateMiniGameModel> model,
    std::shared_ptr<ITemplateMiniGameFeatureRewards> rewards,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::Items::IItems> items,
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRegistry,
    std::shared_ptr<FSB::IFeatureSideButtonsRegistry> sideButtonsRegistry,
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
        animatorRegistry,
    std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry> activatorRegistry,
    std::shared_ptr<Client::Rewards::IRewardWidgetFactoryRegistry> rewardWidgetFactoryRegistry,
    std::shared_ptr<FSB::IFeatureSideButtonsRefresher> sideButtonsRefresher) {
    auto intro =
        std::make_shared<TemplateMiniGameFeatureIntroViewController>(assets, viewPresenter, persistence);
    auto gatherer = std::make_shared<TemplateMiniGameFeatureMainViewDataGatherer>(model);
    auto mainView = std::make_shared<TemplateMiniGameFeatureMainViewController>(assets, viewPresenter, model,
                                                                                std::move(items), gatherer);
    auto rewardFlow = std::make_shared<TemplateMiniGameFeatureRewardFlow>(rewards, std::move(rewardGiver));
    auto endFlow = std::make_shared<TemplateMiniGameFeatureEndFlow>(rewards, rewardFlow, activation);
    auto mainFlow = std::make_shared<TemplateMiniGameFeatureMainFlow>(
        intro, mainView, endFlow, activation, persistence, std::move(sideButtonsRefresher));
    if (activatorRegistry)
        activatorRegistry->Register(std::make_shared<TemplateMiniGameFeatureActivator>(
            "TemplateMiniGameFeatureActivator", activation, assets, rewards));
    if (placementRegistry)
        placementRegistry->RegisterRunnable(std::make_shared<TemplateMiniGameFeaturePlacement>(
            activation, assets, endFlow, intro, mainView, persistence));
    sideButtonFactory_ = std::make_shared<TemplateMiniGameFeatureSideButtonFactory>(
        activation, assets, std::move(animatorRegistry), model, mainFlow);
    if (sideButtonsRegistry) sideButtonsRegistry->Register(sideButtonFactory_);
    levelRewardsProvider = std::make_shared<TemplateMiniGameLevelRewardsProvider>(activation);
    if (rewardWidgetFactoryRegistry)
        rewardWidgetFactoryRegistry->Register(EnergyDomain,
                                              std::make_shared<TemplateMiniGameRewardWidgetFactory>(assets));
    analytics_ =
        std::make_shared<TemplateMiniGameFeatureAnalytics>(std::move(handler), std::move(activation));
}

} // namespace Client::TemplateMiniGameFeature
