/*
 * Runs the shop as a tab: entering it once its gate opens, making its one view, buying packs
 * pressed there and turning inventory clicks into tab requests. A press travels from the view's
 * controller through the displayer's own signal to the purchase flow, which looks the pack up,
 * buys it and presents the rewards. Coin packs are presented inside the purchase fiber, bundles in
 * a second fiber, so that leaving the tab cuts off the first kind but not the second. Waiting
 * steps are fiber routines that read their result from a shared object after the wait.
 */
#include "economy/shop/game/ShopTab.h"

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/FiberHelper.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "economy/shop/game/ShopCatalogue.h"
#include "economy/shop/game/ShopPurchasing.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"

namespace Client::ShopClient {

void ShopTabEntry::EnterWhenPossible() {
    if (!entryFiber_.IsTerminated()) return;
    entryFiber_.Start(EnterWhenReady());
}

Fibers::Routine ShopTabEntry::EnterWhenReady() {
    auto ready = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield gate_->WaitUntilReady(ready);
    // A wait that ends with false leaves the player on the current tab, and a later request can
    // start a new wait.
    if (ready->value) switching_->SwitchToShopTab();
}

ShopTabViewDisplayer::ShopTabViewDisplayer(
    std::shared_ptr<IShopViewInstantiator> instantiator,
    std::shared_ptr<IShopViewControllerFactory> controllers,
    KorvaneModules::SystemContentLoader::ISystemContentLoader* bootLoader)
    : instantiator_(std::move(instantiator)), controllers_(std::move(controllers)) {
    // Without a boot loader nothing is registered here, and the view exists only once some other
    // caller runs Prewarm.
    if (bootLoader != nullptr) bootLoader->RegisterInitializer(BootTaskId, Prewarm(), 1);
}

Fibers::Routine ShopTabViewDisplayer::Prewarm() {
    if (view_ != nullptr) co_return;
    auto created = std::make_shared<Fibers::EnumeratorResult<ShopView*>>();
    co_yield instantiator_->InstantiateView(created);
    // view_ is tested again because another run may have set it during the wait; a null result
    // leaves the displayer without a controller.
    if (created->value == nullptr || view_ != nullptr) co_return;
    view_ = created->value;
    view_->gameObject()->SetActive(false);
    controller_ = controllers_->CreateTabViewController(
        KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view_));
    // Presses are passed on through buyPackPressed_, which exists from construction, so
    // ShopTabPurchaseFlow can subscribe before there is a controller.
    controllerBuyPressed_ = controller_->BuyPackPressed().Subscribe(
        [this](const std::string& packId) { buyPackPressed_.Raise(packId); });
}

void ShopTabViewDisplayer::ShowViewInstantly() {
    // Until Prewarm has made the controller, this call, like hide and refresh, does nothing.
    if (controller_) controller_->ShowViewInstantly();
}

void ShopTabViewDisplayer::HideViewInstantly() {
    if (controller_) controller_->HideViewInstantly();
}

void ShopTabViewDisplayer::Refresh() {
    if (controller_) controller_->Refresh();
}

ShopTabPurchaseFlow::ShopTabPurchaseFlow(std::shared_ptr<IShopCatalogue> catalogue,
                                         std::shared_ptr<IShopPurchaser> purchaser,
                                         std::shared_ptr<IShopRewardFlow> rewardFlow,
                                         std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> holds,
                                         std::shared_ptr<IShopTabSwitching> switching,
                                         std::shared_ptr<IShopTabViewDisplayer> displayer)
    : catalogue_(std::move(catalogue)), purchaser_(std::move(purchaser)), rewardFlow_(std::move(rewardFlow)),
      holds_(std::move(holds)), switching_(std::move(switching)), displayer_(std::move(displayer)) {
    buyPressed_ = displayer_->BuyPackPressed().Subscribe(
        [this](const std::string& packId) { OnBuyPackPressed(packId); });
}

void ShopTabPurchaseFlow::OnBuyPackPressed(const std::string& packId) {
    auto pack = catalogue_->FindPack(packId);
    // For a coin pack the purchase fiber also covers the reward presentation, so presses are
    // ignored until that ends. For a bundle it ends once the flight has started, so another pack
    // can be bought meanwhile.
    if (!pack || IsPurchaseRunning()) return;
    purchaseFiber_.Start(BuyPackRoutine(std::move(pack)));
}

Fibers::Routine ShopTabPurchaseFlow::BuyPackRoutine(std::shared_ptr<ShopPackData> pack) {
    auto ok = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield purchaser_->Purchase(pack, ok);
    if (!ok->value) co_return;
    if (!pack->IsBundle()) {
        co_yield rewardFlow_->Run(pack->Purchase, true);
        displayer_->Refresh();
        co_return;
    }
    std::vector<KorvaneModules::GameItems::GameItemAmount> items;
    // A pack without a purchase or rewards leaves the list empty.
    if (pack->Purchase && pack->Purchase->Rewards) items = pack->Purchase->Rewards->Items;
    // Taken before the refresh and before an earlier flight is ended, so the new hold already
    // exists when the old one is released. It stays null when there is no holds_.
    auto hold = holds_ ? holds_->HoldArriving(items) : nullptr;
    displayer_->Refresh();
    // The fiber ends a presentation still running, whose exit handler releases its hold.
    if (!rewardFlightFiber_.IsTerminated()) rewardFlightFiber_.Terminate();
    // A fiber of its own, because ShopTab::HideViewInstantly terminates purchaseFiber_, and the
    // presentation has to outlive the shop tab.
    rewardFlightFiber_.Start(ShowBundleRewardsOnMainUi(pack->Purchase, std::move(hold)));
}

Fibers::Routine ShopTabPurchaseFlow::ShowBundleRewardsOnMainUi(
    std::shared_ptr<const KorvaneModules::Purchasing::Purchase> purchase,
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold> hold) {
    // Yielded before the first wait, so the handler is in place if the fiber is terminated in a
    // later step. The lambda's copy of the pointer keeps the hold alive until then.
    co_yield Fibers::Fiber::OnExit{[hold] {
        if (hold) hold->Release();
    }};
    co_yield nullptr;
    switching_->SwitchToHomeTab();
    co_yield rewardFlow_->Run(purchase, false);
}

void ShopTabPurchaseFlow::CancelInShopPresentation() {
    if (!purchaseFiber_.IsTerminated()) purchaseFiber_.Terminate();
}

void ShopTabInventoryWidget::Awake() {
    if (Engine::UI::Button* button = inventoryButton.get())
        buttonClick_ = button->onClick().AddListener([this] { clicked_.Raise(); });
    // The base call comes last, after the button is wired to clicked_.
    ComponentLifecycleBroadcaster::Awake();
}

void ShopTabLifecycleHandler::InitializeComponent(ShopTabInventoryWidget* widget) {
    // Keyed by widget, so initialising the same one again replaces its subscription instead of
    // adding a second.
    clicks_[widget] = widget->Clicked().Subscribe([this] { SwitchTab(); });
}

void ShopTabLifecycleHandler::TeardownComponent(ShopTabInventoryWidget* widget) {
    clicks_.erase(widget);
}

} // namespace Client::ShopClient
