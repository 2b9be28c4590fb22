/*
 * Declares the chain that opens the shop and the controllers that run it. A runner made for one
 * request passes the gate, then asks the flow factory for a flow, which instantiates the view and
 * hands it to a controller from the controller factory. The popup controller buys packs and writes
 * the outcome into the caller's result, while the tab controller only shows, hides and forwards
 * presses. Collaborators are shared pointers given at construction; the wanted purchase travels
 * along the whole chain and may be null.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/shop/ShopViewFlow.h"
#include "economy/shop/game/ShopViewData.h"
#include "economy/shop/game/ShopViews.h"
#include "platform/engine/core/Signal.h"
#include "ui/simple_views/SimpleViews.h"

#include <functional>
#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
class ITopViewGetter;
} // namespace KorvaneModules::CanvasViewPresentation
namespace KorvaneModules::SharedViewControllers {
class IInternetHelper;
class ISharedViewControllersFactory;
} // namespace KorvaneModules::SharedViewControllers
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}

// The road from a request to open the shop to the popup on screen and back.
namespace Client::ShopClient {

class IShopClientAssets;
class IShopContentChecker;
class IShopEnoughCurrencyProvider;
class ShopView;

using ShopCommand = std::function<Fibers::Routine(std::shared_ptr<Fibers::EnumeratorResult<bool>>)>;

// The internet-required command flow of the main flow, seen from the shop (which ranks below it):
// a "Please wait" spinner stepping the command until it ends, the player cancels or time runs out.
class IShopInternetRequiredFlow {
public:
    virtual ~IShopInternetRequiredFlow() = default;
    // The command is a function that makes a routine, not a routine already running, so the
    // implementation decides when it starts and which result box it receives.
    virtual Fibers::Routine Run(ShopCommand command,
                                std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

// Decides whether the shop can open. IsShopReady answers at once and shows nothing, so it can be
// used just to choose a path; WaitUntilReady may put a dialog or a spinner in front of the player.
class IShopOpenGate {
public:
    virtual ~IShopOpenGate() = default;
    virtual bool IsShopReady() = 0;
    virtual Fibers::Routine WaitUntilReady(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

// Ready means both network and content. WaitUntilReady looks at the network first, so a player who
// is offline gets the dialog even if the content is already there.
class ShopOpenGate final : public IShopOpenGate {
public:
    static constexpr const char* NoInternetHeader = "No internet connection";
    static constexpr const char* NoInternetMessage = "Please check your internet connection and try again.";
    static constexpr const char* NoInternetButton = "OK";

    ShopOpenGate(std::shared_ptr<IShopContentChecker> contentChecker,
                 std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internet,
                 std::shared_ptr<IShopInternetRequiredFlow> commandFlows)
        : contentChecker_(std::move(contentChecker)), internet_(std::move(internet)),
          commandFlows_(std::move(commandFlows)) {}
    bool IsShopReady() override;
    Fibers::Routine WaitUntilReady(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;
    // The command that WaitUntilReady hands to the internet-required flow. It watches the content
    // alone, neither the network nor the time, and writes true when the content is there.
    Fibers::Routine WaitForContent(std::shared_ptr<Fibers::EnumeratorResult<bool>> result);

private:
    std::shared_ptr<IShopContentChecker> contentChecker_;
    std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internet_;
    std::shared_ptr<IShopInternetRequiredFlow> commandFlows_;
};

class IShopRewardFlow {
public:
    virtual ~IShopRewardFlow() = default;
    // The purchase may be null or without rewards. The flag is passed on unchanged to the reward
    // flow's data, and the popup controller asks for a darkened background.
    virtual Fibers::Routine Run(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> purchase,
                                bool shouldDarkenBackground) = 0;
};

// Presents what a purchase gave; the purchase has granted it already.
class ShopRewardFlow final : public IShopRewardFlow {
public:
    // Used as the key for L::Get, so changing this text also changes which translation is found.
    static constexpr const char* Title = "Purchase Completed!";
    explicit ShopRewardFlow(std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlows)
        : rewardFlows_(std::move(rewardFlows)) {}
    Fibers::Routine Run(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> purchase,
                        bool shouldDarkenBackground) override;

private:
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlows_;
};

// Gives a view that is ready for a controller, or null when none could be created. The caller has
// to check, as ShopViewFlow does.
class IShopViewInstantiator {
public:
    virtual ~IShopViewInstantiator() = default;
    virtual Fibers::Routine InstantiateView(std::shared_ptr<Fibers::EnumeratorResult<ShopView*>> result) = 0;
};

class ShopViewInstantiator final : public IShopViewInstantiator {
public:
    explicit ShopViewInstantiator(std::shared_ptr<IShopClientAssets> assets) : assets_(std::move(assets)) {}
    Fibers::Routine InstantiateView(std::shared_ptr<Fibers::EnumeratorResult<ShopView*>> result) override;

private:
    std::shared_ptr<IShopClientAssets> assets_;
};

// What the popup controller knows of the request that opened it. Either pointer may be null.
// Without WantedPurchase the shop does not close by itself after a purchase, and without
// PurchaseResult the outcome is not reported. PurchaseResult is shared with the caller, which
// reads it after the flow has ended.
struct ShopViewFlowData {
    std::shared_ptr<const KorvaneModules::Purchasing::Purchase> WantedPurchase;
    std::shared_ptr<Fibers::EnumeratorResult<bool>> PurchaseResult;
};

// The shop tab's controller of its long-lived view (the tab itself belongs to the main flow).
class IShopTabViewController {
public:
    virtual ~IShopTabViewController() = default;
    // Raised with the pack id. The tab controller buys nothing itself; whoever owns the tab
    // subscribes here and acts on the press.
    virtual Engine::Signal<std::string>& BuyPackPressed() = 0;
    virtual void ShowViewInstantly() = 0;
    virtual void HideViewInstantly() = 0;
    virtual void Refresh() = 0;
    virtual IShopView& View() = 0;
};

// Shows the tab's view on its basic page with the tab's data (footer tabs, no close button).
class ShopTabViewController final : public IShopTabViewController {
public:
    // The presenter is optional. Without one, showing and hiding only switch the view's game
    // object on and off.
    ShopTabViewController(
        std::shared_ptr<IShopView> view, std::shared_ptr<ShopViewDataGatherer> gatherer,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter = nullptr)
        : view_(std::move(view)), gatherer_(std::move(gatherer)), presenter_(std::move(presenter)) {}
    // Returns the controller's own signal, not the view's. Subscribing before the first show is
    // fine, but presses come through only after it, because the relay is set up in
    // ShowViewInstantly.
    Engine::Signal<std::string>& BuyPackPressed() override { return buyPackPressed_; }
    void ShowViewInstantly() override;
    void HideViewInstantly() override;
    // Gathers fresh data on every call and keeps none, so the owner of the tab calls this again
    // whenever something shown there has changed.
    void Refresh() override { view_->Refresh(gatherer_->Get()); }
    IShopView& View() override { return *view_; }

private:
    std::shared_ptr<IShopView> view_;
    std::shared_ptr<ShopViewDataGatherer> gatherer_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    // Declared before the subscription below and therefore destroyed after it: the relay is gone
    // before the signal it raises.
    Engine::Signal<std::string> buyPackPressed_;
    Engine::Subscription viewBuyPressed_;
    // Set on the first show and never cleared, as the relay lasts as long as the controller.
    bool initialized_ = false;
};

// Buys the pack of a pressed card, one purchase at a time, and closes once the wanted purchase
// is affordable.
class ShopViewController final : public Client::SimpleViews::ISimpleViewController {
public:
    ShopViewController(std::shared_ptr<IShopView> view,
                       std::shared_ptr<Client::SimpleViews::ISimpleViewController> inner,
                       std::shared_ptr<ShopViewDataGatherer> gatherer,
                       std::shared_ptr<IShopCatalogue> catalogue, std::shared_ptr<IShopPurchaser> purchaser,
                       std::shared_ptr<IShopRewardFlow> rewardFlow,
                       std::shared_ptr<IShopEnoughCurrencyProvider> enoughCurrency,
                       ShopViewFlowData flowData);
    ~ShopViewController() override;
    Fibers::Routine ShowView() override;
    void CloseView() override;
    // True from the press until the whole purchase routine is over, including the reward screen,
    // so a second pack cannot be bought while rewards are still showing.
    bool IsPurchaseRunning() const { return !purchaseFiber_.IsTerminated(); }

private:
    void OnBuyPackPressed(const std::string& packId);
    // Takes the pack as a shared pointer by value, so it stays alive in the coroutine even if the
    // catalogue drops it during the purchase.
    Fibers::Routine BuyPackRoutine(std::shared_ptr<ShopPackData> pack);
    bool IsWantedPurchaseAffordable();
    // Stops a running purchase routine and drops the press subscription. Both hold a pointer to
    // this controller, so neither may outlast it.
    void TearDown();

    std::shared_ptr<IShopView> view_;
    // Does the actual showing and closing. This controller adds buying around it and delegates
    // both calls.
    std::shared_ptr<Client::SimpleViews::ISimpleViewController> inner_;
    std::shared_ptr<ShopViewDataGatherer> gatherer_;
    std::shared_ptr<IShopCatalogue> catalogue_;
    std::shared_ptr<IShopPurchaser> purchaser_;
    std::shared_ptr<IShopRewardFlow> rewardFlow_;
    std::shared_ptr<IShopEnoughCurrencyProvider> enoughCurrency_;
    ShopViewFlowData flowData_;
    // Declared after the collaborators, so it is destroyed before them. The same fiber is reused
    // for each purchase, and its state is what IsPurchaseRunning reports.
    Fibers::Fiber purchaseFiber_{Fibers::FiberBucket::Update};
    Engine::Subscription buyPressed_;
};

// Makes controllers for the two homes of the shop: the popup, which needs the request's flow data,
// and the tab, which has no wanted purchase and no result to report.
class IShopViewControllerFactory {
public:
    virtual ~IShopViewControllerFactory() = default;
    virtual std::shared_ptr<Client::SimpleViews::ISimpleViewController>
    CreateViewController(std::shared_ptr<IShopView> view, ShopViewFlowData flowData) = 0;
    virtual std::shared_ptr<IShopTabViewController>
    CreateTabViewController(std::shared_ptr<IShopView> view) = 0;
};

class ShopViewControllerFactory final : public IShopViewControllerFactory {
public:
    // The two gatherers are neighbours of the same type, so swapping them would compile and give
    // the popup the tab's data. The popup one feeds both the inner controller and the refresh
    // after a purchase; the tab one feeds only the tab controller.
    ShopViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
        std::shared_ptr<ShopViewDataGatherer> popupGatherer,
        std::shared_ptr<ShopViewDataGatherer> tabGatherer, std::shared_ptr<IShopCatalogue> catalogue,
        std::shared_ptr<IShopPurchaser> purchaser, std::shared_ptr<IShopRewardFlow> rewardFlow,
        std::shared_ptr<IShopEnoughCurrencyProvider> enoughCurrency)
        : presenter_(std::move(presenter)), popupGatherer_(std::move(popupGatherer)),
          tabGatherer_(std::move(tabGatherer)), catalogue_(std::move(catalogue)),
          purchaser_(std::move(purchaser)), rewardFlow_(std::move(rewardFlow)),
          enoughCurrency_(std::move(enoughCurrency)) {}
    std::shared_ptr<Client::SimpleViews::ISimpleViewController>
    CreateViewController(std::shared_ptr<IShopView> view, ShopViewFlowData flowData) override;
    std::shared_ptr<IShopTabViewController> CreateTabViewController(std::shared_ptr<IShopView> view) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<ShopViewDataGatherer> popupGatherer_;
    std::shared_ptr<ShopViewDataGatherer> tabGatherer_;
    std::shared_ptr<IShopCatalogue> catalogue_;
    std::shared_ptr<IShopPurchaser> purchaser_;
    std::shared_ptr<IShopRewardFlow> rewardFlow_;
    std::shared_ptr<IShopEnoughCurrencyProvider> enoughCurrency_;
};

class IShopViewFlow {
public:
    virtual ~IShopViewFlow() = default;
    // Ends when the view has closed. The result carries the outcome of a purchase made inside, and
    // keeps the value it came with if nothing was bought.
    virtual Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

// One showing of the popup: it instantiates the view, has a controller made for it and waits until
// that controller's view is closed. The controller is held only for the length of Run.
class ShopViewFlow final : public IShopViewFlow {
public:
    ShopViewFlow(std::shared_ptr<IShopViewInstantiator> instantiator,
                 std::shared_ptr<IShopViewControllerFactory> controllers,
                 std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wantedPurchase)
        : instantiator_(std::move(instantiator)), controllers_(std::move(controllers)),
          wantedPurchase_(std::move(wantedPurchase)) {}
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<IShopViewInstantiator> instantiator_;
    std::shared_ptr<IShopViewControllerFactory> controllers_;
    std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wantedPurchase_;
};

class IShopViewFlowFactory {
public:
    virtual ~IShopViewFlowFactory() = default;
    virtual std::shared_ptr<IShopViewFlow>
    Create(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wantedPurchase) = 0;
};

// Keeps the lasting collaborators and makes a new flow for each request, so the wanted purchase of
// one request never leaks into the next.
class ShopViewFlowFactory final : public IShopViewFlowFactory {
public:
    ShopViewFlowFactory(std::shared_ptr<IShopViewInstantiator> instantiator,
                        std::shared_ptr<IShopViewControllerFactory> controllers)
        : instantiator_(std::move(instantiator)), controllers_(std::move(controllers)) {}
    std::shared_ptr<IShopViewFlow>
    Create(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wantedPurchase) override {
        return std::make_shared<ShopViewFlow>(instantiator_, controllers_, std::move(wantedPurchase));
    }

private:
    std::shared_ptr<IShopViewInstantiator> instantiator_;
    std::shared_ptr<IShopViewControllerFactory> controllers_;
};

// A coin purchase the player is short of, where the shop cannot open at once (no network, or its
// content not there yet): the player is told first that coins are missing and how many, and
// chooses whether to go on to the shop, which then says what it waits for.
class IShortOfCoinsNotice {
public:
    virtual ~IShortOfCoinsNotice() = default;
    // `toShop` true: the player asked for the shop, or the purchase is not short of coins.
    virtual Fibers::Routine Show(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wanted,
                                 std::shared_ptr<Fibers::EnumeratorResult<bool>> toShop) = 0;
};

class ShortOfCoinsNotice final : public IShortOfCoinsNotice {
public:
    static constexpr const char* Header = "Not enough coins";
    // Translated through L::Get before the number is filled in, so a translation has to keep the
    // {0} placeholder to show how many coins are missing.
    static constexpr const char* Message = "You need {0} more coins. Get them in the shop.";
    // Passed as the dialog's first button, and Show recognises the wish to go on by that position.
    // Swapping the two buttons would reverse the answer.
    static constexpr const char* ShopButton = "Shop";
    static constexpr const char* CloseButton = "Not now";

    // Either pointer may be null. Show then cannot count the coins or ask, and answers that the
    // player may go on to the shop.
    ShortOfCoinsNotice(
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> dialogs,
        std::shared_ptr<KorvaneModules::Items::IItems> items)
        : dialogs_(std::move(dialogs)), items_(std::move(items)) {}
    Fibers::Routine Show(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wanted,
                         std::shared_ptr<Fibers::EnumeratorResult<bool>> toShop) override;

private:
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> dialogs_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
};

// Handles one request to open the shop, holding the purchase that prompted it, if any. It returns
// without touching the result when the shop is already on top, when the player declines at the
// coin notice, or when the gate does not open.
class ShopViewFlowRunner final : public KorvaneModules::Purchasing::IShopViewFlowRunner {
public:
    ShopViewFlowRunner(std::shared_ptr<IShopViewFlowFactory> flows,
                       std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wantedPurchase,
                       std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topView,
                       std::shared_ptr<IShopOpenGate> gate,
                       std::shared_ptr<IShortOfCoinsNotice> shortOfCoins = nullptr)
        : flows_(std::move(flows)), wantedPurchase_(std::move(wantedPurchase)), topView_(std::move(topView)),
          gate_(std::move(gate)), shortOfCoins_(std::move(shortOfCoins)) {}
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<IShopViewFlowFactory> flows_;
    std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wantedPurchase_;
    // Optional; without it the check for a shop that is already open is skipped. The gate and the
    // flow factory are used without a check and must not be null.
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topView_;
    std::shared_ptr<IShopOpenGate> gate_;
    // Optional too; without it a player short of coins goes straight to the gate.
    std::shared_ptr<IShortOfCoinsNotice> shortOfCoins_;
};

// Binds everything that stays the same between requests, leaving only the wanted purchase to be
// given to Create. All runners made here share one gate, one notice and one flow factory.
class ShopViewFlowRunnerFactory final : public KorvaneModules::Purchasing::IShopViewFlowRunnerFactory {
public:
    ShopViewFlowRunnerFactory(std::shared_ptr<IShopViewFlowFactory> flows,
                              std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topView,
                              std::shared_ptr<IShopOpenGate> gate,
                              std::shared_ptr<IShortOfCoinsNotice> shortOfCoins = nullptr)
        : flows_(std::move(flows)), topView_(std::move(topView)), gate_(std::move(gate)),
          shortOfCoins_(std::move(shortOfCoins)) {}
    std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunner>
    Create(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wantedPurchase) override {
        return std::make_shared<ShopViewFlowRunner>(flows_, std::move(wantedPurchase), topView_, gate_,
                                                    shortOfCoins_);
    }

private:
    std::shared_ptr<IShopViewFlowFactory> flows_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topView_;
    std::shared_ptr<IShopOpenGate> gate_;
    std::shared_ptr<IShortOfCoinsNotice> shortOfCoins_;
};

} // namespace Client::ShopClient
