#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/shop/module/ShopComposition.h"
#include "game/main_flow/MainFlowTabs.h"

#include <memory>

namespace Client::CommandFlows {
class ICommandFlows;
}

// The shop's composer sits in the composition root: its spinner wait is the main flow's command
// flow, and its tab is one of the main flow's, which rank above the economy. The shop's own
// composition is the economy's (economy/shop/module/ShopComposition.h).
namespace Client::MainFlow {
class IHomeTabController;
}

namespace Client::ShopClient {

// The internet-required command flow as the shop's gate waits through it.
class CommandFlowsShopInternetRequiredFlow final : public IShopInternetRequiredFlow {
public:
    explicit CommandFlowsShopInternetRequiredFlow(std::shared_ptr<Client::CommandFlows::ICommandFlows> flows)
        : flows_(std::move(flows)) {}
    Fibers::Routine Run(ShopCommand command, std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<Client::CommandFlows::ICommandFlows> flows_;
};

class ShopTabController;

class ShopSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ShopSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationManager> configuration,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::GameItems::IGameItemsDistributor> distributor,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topViewGetter,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<Client::CommandFlows::ICommandFlows> commandFlows,
        std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper,
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> dialogs,
        std::shared_ptr<KorvaneModules::Items::IItems> itemsService,
        std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products,
        std::shared_ptr<KorvaneModules::InAppPurchase::IStoreAvailability> storeAvailability,
        std::shared_ptr<MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
        std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
        std::shared_ptr<Client::MainFlow::IHomeTabController> homeTabController,
        std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> bootLoader,
        std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds,
        std::shared_ptr<KorvaneModules::DI::IDIInstanceLocator> instanceLocator);

    std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory> shopViewFlowRunnerFactory;
    std::shared_ptr<IShopCatalogueValidator> shopCatalogueValidator;
    std::shared_ptr<IShopPurchaseFactory> shopPurchaseFactory;
    std::shared_ptr<IShopCatalogue> shopCatalogue;
    std::shared_ptr<ShopTabParts> shopTabParts;
    std::shared_ptr<ShopTabController> shopTabController;
    // Sends the clicks of every inventory widget to the shop tab.
    std::shared_ptr<ShopTabLifecycleHandler> shopTabLifecycleHandler;

    // For the composed tests: the gate and the controllers the popup uses.
    std::shared_ptr<IShopOpenGate> OpenGate() const { return openGate_; }

private:
    std::shared_ptr<IShopOpenGate> openGate_;
};

// The main flow's switcher and home tab as the shop tab uses them. Held weakly: the switcher holds
// the tab it shows, and so this.
class MainFlowShopTabSwitching final : public IShopTabSwitching {
public:
    MainFlowShopTabSwitching(const std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher>& switcher,
                             const std::shared_ptr<MainFlowTabs::ITabController>& homeTab)
        : switcher_(switcher), homeTab_(homeTab) {}
    void SetShopTab(const std::shared_ptr<MainFlowTabs::ITabController>& shopTab) { shopTab_ = shopTab; }
    void RequestShopTab() override;
    void SwitchToShopTab() override;
    void SwitchToHomeTab() override;

private:
    std::weak_ptr<MainFlowTabs::IMainFlowTabSwitcher> switcher_;
    std::weak_ptr<MainFlowTabs::ITabController> homeTab_;
    std::weak_ptr<MainFlowTabs::ITabController> shopTab_;
};

// The tab's view with the main flow's tab bar in its footer, so that the other tabs stay in reach.
class TabBarShopViewInstantiator final : public IShopViewInstantiator {
public:
    explicit TabBarShopViewInstantiator(std::shared_ptr<IShopViewInstantiator> inner)
        : inner_(std::move(inner)) {}
    Fibers::Routine InstantiateView(std::shared_ptr<Fibers::EnumeratorResult<ShopView*>> result) override;

private:
    std::shared_ptr<IShopViewInstantiator> inner_;
};

// The shop as a tab of the main flow's tab bar, after home.
class ShopTabController final : public MainFlowTabs::BaseTabController {
public:
    explicit ShopTabController(std::shared_ptr<ShopTab> tab) : tab_(std::move(tab)) {}
    std::int32_t TabSortOrder() const override { return ShopTab::SortOrder; }
    std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateTabButton() override;
    void ShowViewInstantly() override { tab_->ShowViewInstantly(); }
    void HideViewInstantly() override { tab_->HideViewInstantly(); }
    bool CanEnterTab() override { return tab_->CanEnterTab(); }
    void EnterWhenPossible() override { tab_->EnterWhenPossible(); }

private:
    std::shared_ptr<ShopTab> tab_;
};

// The tab's view is made by a boot task, and the tab joins the main flow's tab bar.
class ShopTabComposition final {
public:
    ShopTabComposition(std::shared_ptr<ShopTabParts> parts,
                       std::shared_ptr<MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
                       std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
                       std::shared_ptr<Client::MainFlow::IHomeTabController> homeTabController,
                       std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> bootLoader,
                       std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds);

    std::shared_ptr<ShopTabController> shopTabController;
    std::shared_ptr<ShopTabViewDisplayer> shopTabViewDisplayer;
    std::shared_ptr<ShopTabPurchaseFlow> shopTabPurchaseFlow;
    std::shared_ptr<ShopTabLifecycleHandler> shopTabLifecycleHandler;
};

void RegisterShopSystemTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::ShopClient
