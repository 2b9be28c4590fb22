/*
 * Takes a request to open the shop through its steps: the runner checks whether the shop is
 * already on top, may tell the player about missing coins, waits at the gate, and then has a flow
 * create the view and a controller show it. Inside the popup, a pressed card starts a purchase,
 * followed by the reward screen and then by a refresh or by closing. The steps pass their answers
 * in shared result boxes, and a step that gives up early often leaves its box untouched. The tab
 * controller is a separate, longer-lived path that only relays presses.
 */
#include "economy/shop/game/ShopScreenFlow.h"

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/localization/L.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/game/ShopAvailability.h"
#include "economy/shop/game/ShopClientAssets.h"
#include "economy/shop/game/ShopViews.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/Format.h"
#include "ui/simple_views/DefaultViewController.h"

namespace Client::ShopClient {

bool ShopOpenGate::IsShopReady() {
    return internet_->HasInternet() && contentChecker_->IsContentReady();
}

// Only success is written. Without internet the dialog is shown and the result is left as it came,
// which the runner reads as not ready.
Fibers::Routine ShopOpenGate::WaitUntilReady(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    if (!internet_->HasInternet()) {
        co_yield internet_->ShowNoInternetDialog(NoInternetHeader, NoInternetMessage, NoInternetButton);
        co_return;
    }
    if (contentChecker_->IsContentReady()) {
        result->value = true;
        co_return;
    }
    // The lambda captures this gate, so the gate has to outlive the command it hands over.
    co_yield commandFlows_->Run([this](auto box) { return WaitForContent(std::move(box)); }, result);
}

Fibers::Routine ShopOpenGate::WaitForContent(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    // Yields between checks so that other work goes on. The loop has no limit of its own; ending
    // it early is up to the flow that steps it.
    while (!contentChecker_->IsContentReady())
        co_yield nullptr;
    result->value = true;
}

Fibers::Routine ShopRewardFlow::Run(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> purchase,
                                    bool shouldDarkenBackground) {
    std::vector<KorvaneModules::GameItems::GameItemAmount> rewards;
    // A null purchase, or one without rewards, leaves the list empty, and the flow is still
    // created with the title alone.
    if (purchase && purchase->Rewards) rewards = purchase->Rewards->Items;
    auto data = std::make_shared<const KorvaneModules::RewardGiver::RewardFlowData>(
        std::move(rewards), ::L::Get(Title), shouldDarkenBackground, false);
    auto flow = rewardFlows_->CreateFlow(std::move(data));
    if (flow) co_yield flow->Run();
}

Fibers::Routine
ShopViewInstantiator::InstantiateView(std::shared_ptr<Fibers::EnumeratorResult<ShopView*>> result) {
    auto created = std::make_shared<Fibers::EnumeratorResult<ShopView*>>();
    co_yield assets_->CreateShopViewAsync(created);
    // The view is initialized before its pointer is handed out, so a caller never receives a raw
    // one. A failed creation is passed on as null.
    if (created->value != nullptr) created->value->Initialize();
    result->value = created->value;
}

ShopViewController::ShopViewController(
    std::shared_ptr<IShopView> view, std::shared_ptr<Client::SimpleViews::ISimpleViewController> inner,
    std::shared_ptr<ShopViewDataGatherer> gatherer, std::shared_ptr<IShopCatalogue> catalogue,
    std::shared_ptr<IShopPurchaser> purchaser, std::shared_ptr<IShopRewardFlow> rewardFlow,
    std::shared_ptr<IShopEnoughCurrencyProvider> enoughCurrency, ShopViewFlowData flowData)
    : view_(std::move(view)), inner_(std::move(inner)), gatherer_(std::move(gatherer)),
      catalogue_(std::move(catalogue)), purchaser_(std::move(purchaser)), rewardFlow_(std::move(rewardFlow)),
      enoughCurrency_(std::move(enoughCurrency)), flowData_(std::move(flowData)) {}

ShopViewController::~ShopViewController() {
    TearDown();
}

Fibers::Routine ShopViewController::ShowView() {
    buyPressed_.Reset();
    // Subscribed before the inner controller shows the view, so the first press is not lost.
    buyPressed_ =
        view_->BuyPackPressed().Subscribe([this](const std::string& packId) { OnBuyPackPressed(packId); });
    // Registers the cleanup before the long wait, so TearDown runs when this routine ends. The
    // destructor calls it as well, and it is written to bear being run twice.
    co_yield Fibers::Fiber::OnExit{[this] { TearDown(); }};
    co_yield inner_->ShowView();
}

void ShopViewController::CloseView() {
    inner_->CloseView();
}

void ShopViewController::OnBuyPackPressed(const std::string& packId) {
    auto pack = catalogue_->FindPack(packId);
    // A press on an unknown pack, or during a running purchase, is dropped and not queued.
    if (!pack || IsPurchaseRunning()) return;
    // The purchase gets a fiber of its own because ShowView is still waiting for the view to
    // close.
    purchaseFiber_.Start(BuyPackRoutine(std::move(pack)));
}

Fibers::Routine ShopViewController::BuyPackRoutine(std::shared_ptr<ShopPackData> pack) {
    auto ok = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield purchaser_->Purchase(pack, ok);
    // Written before the rewards are shown, so the caller has the outcome even if the view closes
    // during them.
    if (flowData_.PurchaseResult) flowData_.PurchaseResult->value = ok->value;
    // After a failed purchase the shop stays open as it was, ready for another press.
    if (!ok->value) co_return;
    co_yield rewardFlow_->Run(pack->Purchase, true);
    if (IsWantedPurchaseAffordable())
        CloseView();
    else
        view_->Refresh(gatherer_->Get());
}

bool ShopViewController::IsWantedPurchaseAffordable() {
    // With no wanted purchase the shop was opened for browsing, so it refreshes after a purchase
    // and stays open.
    if (!flowData_.WantedPurchase) return false;
    return enoughCurrency_->HasEnoughForPurchase(flowData_.WantedPurchase.get());
}

void ShopViewController::TearDown() {
    if (!purchaseFiber_.IsTerminated()) purchaseFiber_.Terminate();
    buyPressed_.Reset();
}

void ShopTabViewController::ShowViewInstantly() {
    // The view outlives many shows, so the relay from its signal to this controller's own is set
    // up only the first time.
    if (!initialized_) {
        initialized_ = true;
        viewBuyPressed_ = view_->BuyPackPressed().Subscribe(
            [this](const std::string& packId) { buyPackPressed_.Raise(packId); });
    }
    // Activating the view puts it back on its basic page.
    if (Engine::GameObject* object = view_->ViewGameObject()) object->SetActive(true);
    // Refreshed after activation, which resets the page, and before the presenter shows the view,
    // so old data does not appear.
    Refresh();
    if (presenter_) presenter_->ShowInstantly(view_);
}

void ShopTabViewController::HideViewInstantly() {
    Engine::GameObject* object = view_->ViewGameObject();
    // Hiding a view that is already inactive or gone does nothing. Otherwise the presenter goes
    // first, while the object is still active.
    if (object == nullptr || !object->activeSelf()) return;
    if (presenter_) presenter_->HideInstantly(view_);
    object->SetActive(false);
}

std::shared_ptr<Client::SimpleViews::ISimpleViewController>
ShopViewControllerFactory::CreateViewController(std::shared_ptr<IShopView> view, ShopViewFlowData flowData) {
    // Takes a copy of the view pointer, because the statement after it moves the original away.
    auto inner = std::make_shared<Client::SimpleViews::DefaultViewController<ShopViewData>>(view, presenter_,
                                                                                            popupGatherer_);
    return std::make_shared<ShopViewController>(std::move(view), std::move(inner), popupGatherer_, catalogue_,
                                                purchaser_, rewardFlow_, enoughCurrency_,
                                                std::move(flowData));
}

std::shared_ptr<IShopTabViewController>
ShopViewControllerFactory::CreateTabViewController(std::shared_ptr<IShopView> view) {
    return std::make_shared<ShopTabViewController>(std::move(view), tabGatherer_, presenter_);
}

Fibers::Routine ShopViewFlow::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    auto created = std::make_shared<Fibers::EnumeratorResult<ShopView*>>();
    co_yield instantiator_->InstantiateView(created);
    // Without a view the flow ends quietly and the caller's result keeps its value.
    if (created->value == nullptr) co_return;
    auto view = KorvaneModules::CanvasViewPresentation::CanvasView::Shared(created->value);
    auto controller = controllers_->CreateViewController(view, ShopViewFlowData{wantedPurchase_, result});
    co_yield controller->ShowView();
}

Fibers::Routine ShortOfCoinsNotice::Show(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wanted,
                                         std::shared_ptr<Fibers::EnumeratorResult<bool>> toShop) {
    // Set first, so every early return below means go on to the shop.
    toShop->value = true;
    const auto* coins = dynamic_cast<const CoinPurchase*>(wanted.get());
    if (coins == nullptr || !items_ || !dialogs_) co_return;
    // Widened to 64 bits before subtracting. A price of 900 with 250 coins held gives 650, and the
    // dialog asks for 650 more; zero or less means the player can pay and no dialog is needed.
    const std::int64_t missing =
        static_cast<std::int64_t>(coins->CoinPrice) -
        items_->GetAmount(KorvaneModules::GameItems::GameItemId("Inventory", "Coin"));
    if (missing <= 0) co_return;
    auto dialog = dialogs_->CreateBasicDialogViewController();
    dialog->ShowView(::L::Get(Header), ::System::Format(::L::Get(Message), missing), ::L::Get(ShopButton),
                     ::L::Get(CloseButton));
    auto answer = std::make_shared<
        Fibers::EnumeratorResult<KorvaneModules::SharedViewControllers::BasicDialogResult>>();
    co_yield dialog->WaitForResultAndClose(answer);
    // Only the first button leads on; any other way out of the dialog counts as a no.
    toShop->value =
        answer->value == KorvaneModules::SharedViewControllers::BasicDialogResult::FirstButtonClicked;
}

Fibers::Routine ShopViewFlowRunner::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    // If the shop is already the top view, a second one is not opened and the result stays
    // untouched.
    if (topView_) {
        auto top = topView_->Get();
        if (top && dynamic_cast<ShopView*>(top.get()) != nullptr) co_return;
    }
    // The coin notice is only for a shop that cannot open at once. When it is ready the shop
    // itself is shown, and the gate below still does its own check after the notice.
    if (shortOfCoins_ && wantedPurchase_ && !gate_->IsShopReady()) {
        auto toShop = std::make_shared<Fibers::EnumeratorResult<bool>>();
        co_yield shortOfCoins_->Show(wantedPurchase_, toShop);
        if (!toShop->value) co_return;
    }
    auto ready = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield gate_->WaitUntilReady(ready);
    if (!ready->value) co_return;
    auto flow = flows_->Create(wantedPurchase_);
    co_yield flow->Run(result);
}

} // namespace Client::ShopClient
