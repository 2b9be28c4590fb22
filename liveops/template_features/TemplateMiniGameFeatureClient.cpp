/*
 * Runs the client side of a small feature in which the player spends energy: an intro screen, a
 * main screen, a reward widget and the wiring that joins them. The views turn button taps into
 * signals, and the controllers subscribe to those signals and act on them. A spend tap travels
 * from the main view's signal to SpendEnergy and on to the item service; the number on screen is
 * redrawn separately, when the model reports a change. The composer at the end builds the
 * controllers around one shared model and one shared asset holder.
 */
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

namespace FSB = KorvaneModules::FeatureSideButtons;
namespace GI = KorvaneModules::GameItems;

namespace Client::TemplateMiniGameFeature {

using KorvaneModules::CanvasViewPresentation::CanvasView;

// A button the template leaves unset is skipped. The listeners capture this, so their
// subscriptions are kept in members that OnDestroy can drop.
void TemplateMiniGameFeatureIntroView::Awake() {
    if (playButton) play_ = playButton->onClick().AddListener([this] { OnPlayClicked(); });
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { OnCloseClicked(); });
}

// Drops the button listeners with the view; a later tap would otherwise run a lambda that holds a
// dead this.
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

namespace TF = Client::TemplateFeatures;

Client::Rewards::RewardWidget* TemplateMiniGameFeatureAssetModelBase::CreateEnergyRewardWidget() {
    return TF::Instantiate<Client::Rewards::RewardWidget>(GetAsset(EnergyRewardWidgetAsset));
}

// Shows the intro, waits for a tap and reports through playClicked whether it was play (true) or
// close (false). The routine reads the controller's members again after its waits, so the
// controller has to outlive it.
Fibers::Routine TemplateMiniGameFeatureIntroViewController::ShowIntroView(
    std::shared_ptr<Fibers::EnumeratorResult<bool>> playClicked) {
    std::shared_ptr<TemplateMiniGameFeatureIntroView> view = CanvasView::Shared(assets_->CreateIntroView());
    // Both flags live behind shared pointers that the handlers capture by value, so a handler
    // never points into the routine's own frame.
    auto choice = std::make_shared<bool>(false);
    auto closeRequested = std::make_shared<bool>(false);
    // Subscribed before Show, so a play tap made while the intro is still appearing counts: both
    // flags are then already true when Show finishes, and the wait loop is skipped.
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
    // Written after Hide, so a caller has to let the routine finish before reading the result. A
    // null playClicked means that nobody wants the answer.
    if (playClicked) playClicked->value = *choice;
    // The object may already be gone once the hide has finished, hence the check.
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
    // Reached after play and close alike, but as the last step: a routine stopped earlier leaves
    // the intro unmarked.
    persistence_->MarkIntroSeen();
}

// Needs a current view, since the spend signal is taken from it. A second call changes nothing, so
// RemoveEventHandlers must run before the handlers can be tied to another view.
void TemplateMiniGameFeatureMainViewController::SetEventHandlers() {
    if (isEventHandlerSet_) return;
    spend_ = CurrentView()->SpendEnergyClicked().Subscribe([this] { SpendEnergy(); });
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
    // Returns before the item service is asked, so a tap at zero energy shows a message and spends
    // nothing.
    if (model_->Energy() < 1) {
        if (CurrentView()) CurrentView()->ShowFloatAwayMessage("Not enough Energy");
        return;
    }
    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = "TemplateMiniGame";
    context.Location = "MainView";
    // Kept to tell whether the spend took effect: 5 then 4 shows the message, 5 then 5 shows none.
    // The count itself is redrawn by RefreshView, through EnergyChanged.
    const std::int32_t before = model_->Energy();
    items_->Spend(GI::GameItemAmount(TemplateMiniGameItemsFactory::CreateEnergyItem(), 1), context);
    // The count alone changes too quietly for a tap: the spend says what it took.
    if (CurrentView() && model_->Energy() < before)
        CurrentView()->ShowFloatAwayMessage(::L::Get(SpentMessage));
}

void TemplateMiniGameFeatureMainViewController::RefreshView() {
    if (CurrentView()) CurrentView()->Refresh(DataGatherer()->Get());
}

// The id is ignored: the composer registers this factory for the energy domain, and the widget is
// named after the energy item whatever id comes in. Returns null if the widget could not be
// created.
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

// Without a configured position, tokens fly to the object that carries this component.
Engine::Transform* TemplateMiniGameFeatureRewardTarget::CollectPosition() const {
    return collectPosition ? collectPosition.get() : transform();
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
    Compose(std::move(handler), activation, assets, rewards, persistence, model, intro, mainView,
            {std::move(rewardGiver), std::move(placementRegistry), std::move(sideButtonsRegistry),
             std::move(animatorRegistry), std::move(activatorRegistry), std::move(sideButtonsRefresher)});
    // Uses activation after Compose, which is why activation is passed there as a copy and not
    // moved.
    levelRewardsProvider = std::make_shared<TemplateMiniGameLevelRewardsProvider>(activation);
    // The registry is optional; without it the feature is composed all the same, but no energy
    // widget factory is registered.
    if (rewardWidgetFactoryRegistry)
        rewardWidgetFactoryRegistry->Register(EnergyDomain,
                                              std::make_shared<TemplateMiniGameRewardWidgetFactory>(assets));
}

} // namespace Client::TemplateMiniGameFeature
