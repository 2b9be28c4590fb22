#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/shop/game/ShopScreenFlow.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}
namespace KorvaneModules::Rewards {
class IRewardTargetHold;
class IRewardTargetHolds;
} // namespace KorvaneModules::Rewards

// The shop as a tab of the main flow: the tab's one long-lived view, entering it once the shop is
// ready, and what a purchase made there presents.
namespace Client::ShopClient {

class IShopCatalogue;
class IShopPurchaser;

// The main flow's tab switcher seen from the shop (which ranks below it): the shop tab and home.
class IShopTabSwitching {
public:
    virtual ~IShopTabSwitching() = default;
    // Switches at once when the shop can be entered, else waits on the shop's gate.
    virtual void RequestShopTab() = 0;
    virtual void SwitchToShopTab() = 0;
    virtual void SwitchToHomeTab() = 0;
};

class IShopTabEntry {
public:
    virtual ~IShopTabEntry() = default;
    virtual bool IsShopReady() = 0;
    virtual void EnterWhenPossible() = 0;
};

// One waiting entry at a time: a second request while the gate waits is ignored.
class ShopTabEntry final : public IShopTabEntry {
public:
    ShopTabEntry(std::shared_ptr<IShopOpenGate> gate, std::shared_ptr<IShopTabSwitching> switching)
        : gate_(std::move(gate)), switching_(std::move(switching)) {}
    bool IsShopReady() override { return gate_->IsShopReady(); }
    void EnterWhenPossible() override;

private:
    Fibers::Routine EnterWhenReady();

    std::shared_ptr<IShopOpenGate> gate_;
    std::shared_ptr<IShopTabSwitching> switching_;
    Fibers::Fiber entryFiber_{Fibers::FiberBucket::Update};
};

class IShopTabViewDisplayer {
public:
    virtual ~IShopTabViewDisplayer() = default;
    virtual Engine::Signal<std::string>& BuyPackPressed() = 0;
    virtual void ShowViewInstantly() = 0;
    virtual void HideViewInstantly() = 0;
    virtual void Refresh() = 0;
};

// Makes the tab's view during boot (task "ShopViewController") and keeps it for the run.
class ShopTabViewDisplayer final : public IShopTabViewDisplayer {
public:
    static constexpr const char* BootTaskId = "ShopViewController";

    ShopTabViewDisplayer(std::shared_ptr<IShopViewInstantiator> instantiator,
                         std::shared_ptr<IShopViewControllerFactory> controllers,
                         KorvaneModules::SystemContentLoader::ISystemContentLoader* bootLoader);
    Engine::Signal<std::string>& BuyPackPressed() override { return buyPackPressed_; }
    void ShowViewInstantly() override;
    void HideViewInstantly() override;
    void Refresh() override;
    // Makes the view once; later calls end at once.
    Fibers::Routine Prewarm();
    IShopTabViewController* Controller() const { return controller_.get(); }

private:
    std::shared_ptr<IShopViewInstantiator> instantiator_;
    std::shared_ptr<IShopViewControllerFactory> controllers_;
    std::shared_ptr<IShopTabViewController> controller_;
    ShopView* view_ = nullptr;
    Engine::Signal<std::string> buyPackPressed_;
    Engine::Subscription controllerBuyPressed_;
};

class IShopTabPurchaseFlow {
public:
    virtual ~IShopTabPurchaseFlow() = default;
    virtual void CancelInShopPresentation() = 0;
};

// A coin pack bought in the tab is presented over the shop; a bundle is presented at home, its
// counters held at their old amounts until the rewards arrive.
class ShopTabPurchaseFlow final : public IShopTabPurchaseFlow {
public:
    ShopTabPurchaseFlow(std::shared_ptr<IShopCatalogue> catalogue, std::shared_ptr<IShopPurchaser> purchaser,
                        std::shared_ptr<IShopRewardFlow> rewardFlow,
                        std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> holds,
                        std::shared_ptr<IShopTabSwitching> switching,
                        std::shared_ptr<IShopTabViewDisplayer> displayer);
    void CancelInShopPresentation() override;
    bool IsPurchaseRunning() const { return !purchaseFiber_.IsTerminated(); }
    bool IsPresentingAtHome() const { return !rewardFlightFiber_.IsTerminated(); }

private:
    void OnBuyPackPressed(const std::string& packId);
    Fibers::Routine BuyPackRoutine(std::shared_ptr<ShopPackData> pack);
    Fibers::Routine
    ShowBundleRewardsOnMainUi(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> purchase,
                              std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold> hold);

    std::shared_ptr<IShopCatalogue> catalogue_;
    std::shared_ptr<IShopPurchaser> purchaser_;
    std::shared_ptr<IShopRewardFlow> rewardFlow_;
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> holds_;
    std::shared_ptr<IShopTabSwitching> switching_;
    std::shared_ptr<IShopTabViewDisplayer> displayer_;
    Engine::Subscription buyPressed_;
    Fibers::Fiber purchaseFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber rewardFlightFiber_{Fibers::FiberBucket::Update};
};

// What the main flow's shop tab does, apart from its button: enter when ready, show and hide the
// one view, and cut off a purchase still running when the tab is left.
class ShopTab final {
public:
    static constexpr int SortOrder = 1;

    ShopTab(std::shared_ptr<IShopTabEntry> entry, std::shared_ptr<IShopTabViewDisplayer> displayer,
            std::shared_ptr<IShopTabPurchaseFlow> purchaseFlow)
        : entry_(std::move(entry)), displayer_(std::move(displayer)), purchaseFlow_(std::move(purchaseFlow)) {
    }
    bool CanEnterTab() { return entry_->IsShopReady(); }
    void EnterWhenPossible() { entry_->EnterWhenPossible(); }
    void ShowViewInstantly() { displayer_->ShowViewInstantly(); }
    void HideViewInstantly() {
        purchaseFlow_->CancelInShopPresentation();
        displayer_->HideViewInstantly();
    }

private:
    std::shared_ptr<IShopTabEntry> entry_;
    std::shared_ptr<IShopTabViewDisplayer> displayer_;
    std::shared_ptr<IShopTabPurchaseFlow> purchaseFlow_;
};

// An inventory button anywhere in the interface that takes the player to the shop tab. It reports
// its creation, so whoever builds the interface need not know about the shop.
class ShopTabInventoryWidget final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    ShopTabInventoryWidget() = default;
    ShopTabInventoryWidget(const ShopTabInventoryWidget& other)
        : ComponentLifecycleBroadcaster(other), inventoryButton(other.inventoryButton) {}

    Engine::Ref<Engine::UI::Button> inventoryButton;

    Engine::Signal<>& Clicked() { return clicked_; }

protected:
    void Awake() override;

private:
    Engine::Signal<> clicked_;
    Engine::Subscription buttonClick_;
};

// Sends every inventory widget's click to the shop tab, for as long as the widget lives.
class ShopTabLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<ShopTabInventoryWidget> {
public:
    explicit ShopTabLifecycleHandler(std::shared_ptr<IShopTabSwitching> switching)
        : ComponentLifecycleHandler(InitializationTiming::Creation), switching_(std::move(switching)) {}
    void InitializeComponent(ShopTabInventoryWidget* widget) override;
    void TeardownComponent(ShopTabInventoryWidget* widget) override;
    std::size_t WidgetCount() const { return clicks_.size(); }

private:
    void SwitchTab() { switching_->RequestShopTab(); }

    std::shared_ptr<IShopTabSwitching> switching_;
    std::map<ShopTabInventoryWidget*, Engine::Subscription> clicks_;
};

} // namespace Client::ShopClient
