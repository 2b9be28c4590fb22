/*
 * Joins the shop to the main flow: it builds the shop's own composition from the game's services,
 * then adds the shop as a tab when the main flow's tab services are there. Requests to change tab
 * go through one switching object, which the tab's entry, its purchase flow and its lifecycle
 * handler share. The tab's view is wrapped so that a tab bar is put in its footer, and its button
 * is made from a template registered on first use. The switching object must exist before the tab
 * controller and be told of it afterwards, because each needs the other. The last function
 * describes the composer to the type registry.
 */
#include "app/composition/ShopGameSide.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/DIContainer.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/in_app_purchase/StoreAvailability.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "economy/shop/game/ShopClientAssets.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/command_flows/CommandFlows.h"
#include "game/home_screen/MainView.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "game/main_flow/TabsNavigationBar.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Selectable.h"
#include "services/user_settings/IUserSettings.h"
#include "ui/view_templates/TemplateBuilding.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::ShopClient {

// Not a coroutine itself: it returns the routine of the command flows, and the caller runs that
// directly. The result holder is passed along, so the value set by the flow reaches the caller
// with no copying here.
Fibers::Routine
CommandFlowsShopInternetRequiredFlow::Run(ShopCommand command,
                                          std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    return flows_->RunInternetRequiredCommandFlow<bool>(std::move(command), std::move(result));
}

// Works in two stages: the shop's own parts first, then the tab built from shopTabParts. The
// second stage is optional, the first always runs.
ShopSystemComposer::ShopSystemComposer(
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
    std::shared_ptr<KorvaneModules::DI::IDIInstanceLocator> instanceLocator) {
    // Services is filled by position, so the order here must follow the order of its members. The
    // moved parameters are empty after this statement. The tab services, bootLoader and
    // rewardTargetHolds are left out of it because the tab stage below still needs them.
    ShopClientComposition shop(ShopClientComposition::Services{
        std::move(viewPresenter), std::move(configuration), std::move(userSettings), std::move(distributor),
        std::move(progression), std::move(rewardFlowFactory), std::move(topViewGetter), std::move(analytics),
        std::make_shared<CommandFlowsShopInternetRequiredFlow>(std::move(commandFlows)),
        std::move(internetHelper), std::move(dialogs), std::move(itemsService), std::move(products),
        std::move(storeAvailability), std::move(instanceLocator)});
    // The local composition ends with this constructor, so each part that must outlive it is
    // copied into a field or handed on.
    shopViewFlowRunnerFactory = shop.shopViewFlowRunnerFactory;
    shopCatalogueValidator = shop.shopCatalogueValidator;
    shopPurchaseFactory = shop.shopPurchaseFactory;
    shopCatalogue = shop.shopCatalogue;
    shopTabParts = shop.shopTabParts;
    openGate_ = shop.openGate;
    // The tab needs all three of these. If one is null, shopTabController and
    // shopTabLifecycleHandler stay null, while the fields set above remain usable. The boot loader
    // and the reward target holds are passed on without a check.
    if (tabsRegistry && tabSwitcher && homeTabController) {
        ShopTabComposition tab(shopTabParts, tabsRegistry, tabSwitcher, homeTabController, bootLoader,
                               rewardTargetHolds);
        shopTabController = tab.shopTabController;
        shopTabLifecycleHandler = tab.shopTabLifecycleHandler;
    }
}

// Locks both weak pointers for the length of the call, so neither object can go away halfway
// through. Nothing happens when one is gone, or when SetShopTab has not been called yet.
void MainFlowShopTabSwitching::RequestShopTab() {
    auto switcher = switcher_.lock();
    auto shop = shopTab_.lock();
    if (switcher && shop) switcher->RequestTab(shop);
}

void MainFlowShopTabSwitching::SwitchToShopTab() {
    auto switcher = switcher_.lock();
    auto shop = shopTab_.lock();
    if (switcher && shop) switcher->SwitchToTab(shop);
}

// Needs only the switcher and the home tab, so it works even before the shop tab is set.
void MainFlowShopTabSwitching::SwitchToHomeTab() {
    auto switcher = switcher_.lock();
    auto home = homeTab_.lock();
    if (switcher && home) switcher->SwitchToTab(home);
}

namespace {

// Builds the template for the tab's button: a root with the clickable parts, and one child for
// each of the two looks.
void BuildShopTabButton(Engine::GameObject& root) {
    using namespace ViewTemplates;
    Place(root, {0, 0}, {0, 1}, {60, 0});
    // Alpha is 0, so this image shows nothing, and what the player sees comes from the labels in
    // the children.
    root.AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0, 0, 0, 0));
    root.AddComponent<Engine::UI::Button>();
    auto* button = root.AddComponent<MainFlowTabs::MainFlowTabButton>();
    // Both looks carry the same text at the same size and differ in colour only: a dimmer
    // blue-grey here, full white when selected. This function does not choose between them, it
    // just hands both roots to the button.
    Engine::GameObject* deselected = Child(root, "Deselected", {0, 0}, {1, 1});
    Label(*deselected, "Label", "Shop", 56, Engine::Color(0.75f, 0.8f, 0.88f));
    button->deselectedRoot = deselected;
    Engine::GameObject* selected = Child(root, "Selected", {0, 0}, {1, 1});
    Label(*selected, "Label", "Shop", 56, Engine::Color(1, 1, 1));
    button->selectedRoot = selected;
}

} // namespace

Fibers::Routine
TabBarShopViewInstantiator::InstantiateView(std::shared_ptr<Fibers::EnumeratorResult<ShopView*>> result) {
    // The inner instantiator must finish first, because it is what fills the result read on the
    // next line.
    co_yield inner_->InstantiateView(result);
    ShopView* view = result->value;
    Engine::GameObject* footer = view != nullptr ? view->footerTabs.get() : nullptr;
    // Without a view or a footer the result is left as it came. A footer that already has a bar is
    // skipped too, otherwise a second "Tabs" child and a second bar would be added.
    if (footer == nullptr || footer->GetComponent<MainFlowTabs::TabsNavigationBar>() != nullptr) co_return;
    Engine::GameObject* tabs = ViewTemplates::Child(*footer, "Tabs", {0, 0}, {1, 1});
    auto* layout = tabs->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    // The bar fills its container when enabled: the container is set while the footer is off.
    const bool shown = footer->activeSelf();
    footer->SetActive(false);
    footer->AddComponent<MainFlowTabs::TabsNavigationBar>()->tabsContainer = tabs->transform();
    // Puts back the saved state instead of forcing the footer on. A footer that was active goes
    // off, gets its bar with the container set, and comes on again, which enables the bar. One
    // that was inactive stays so, and its bar is enabled when something later shows the footer.
    footer->SetActive(shown);
}

std::shared_ptr<MainFlowTabs::MainFlowTabButton> ShopTabController::CreateTabButton() {
    // The template is registered by the first call only, and later calls find it and go straight
    // to making a new button.
    if (!Engine::ObjectTemplates::Contains(ShopClientAssets::ShopTabButtonPath))
        Engine::ObjectTemplates::Register(ShopClientAssets::ShopTabButtonPath, &BuildShopTabButton);
    auto button =
        ViewTemplates::InstantiateView<MainFlowTabs::MainFlowTabButton>(ShopClientAssets::ShopTabButtonPath);
    // A null button gives a null clickable, so the hookup is skipped and null is returned to the
    // caller. A button object without a Button component is returned with no click handler.
    if (auto* clickable = button ? button->gameObject()->GetComponent<Engine::UI::Button>() : nullptr) {
        // The lambda captures a raw pointer because the button keeps the subscription: a shared
        // pointer in there would make the button hold itself and never be freed.
        MainFlowTabs::MainFlowTabButton* pressed = button.get();
        // The subscription lives with the button, which the raw pointer relies on.
        button->KeepClickSubscription(
            clickable->onClick().AddListener([pressed] { pressed->OnButtonPressed(); }));
    }
    return button;
}

// Builds the tab from the inside out: switching, view displayer, purchase flow, tab, controller.
// Each step uses objects made before it, so the order matters.
ShopTabComposition::ShopTabComposition(
    std::shared_ptr<ShopTabParts> parts, std::shared_ptr<MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
    std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
    std::shared_ptr<Client::MainFlow::IHomeTabController> homeTabController,
    std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> bootLoader,
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds) {
    // Without parts, all four public fields stay null and no tab is registered.
    if (!parts) return;
    // Created before the shop tab exists, since the entry and the purchase flow both need it.
    // Until SetShopTab below, its calls for the shop tab do nothing.
    auto switching = std::make_shared<MainFlowShopTabSwitching>(tabSwitcher, homeTabController);
    // Wrapping the instantiator here is what gives the tab's view its tab bar. The displayer gets
    // the boot loader as a plain pointer, so no ownership passes with it.
    shopTabViewDisplayer = std::make_shared<ShopTabViewDisplayer>(
        std::make_shared<TabBarShopViewInstantiator>(parts->Instantiator), parts->Controllers,
        bootLoader.get());
    shopTabPurchaseFlow =
        std::make_shared<ShopTabPurchaseFlow>(parts->Catalogue, parts->Purchaser, parts->RewardFlow,
                                              std::move(rewardTargetHolds), switching, shopTabViewDisplayer);
    auto tab = std::make_shared<ShopTab>(std::make_shared<ShopTabEntry>(parts->Gate, switching),
                                         shopTabViewDisplayer, shopTabPurchaseFlow);
    shopTabController = std::make_shared<ShopTabController>(std::move(tab));
    // Closes the loop between the switching object and the tab. The link back is weak, so the two
    // do not keep each other alive.
    switching->SetShopTab(shopTabController);
    shopTabLifecycleHandler = std::make_shared<ShopTabLifecycleHandler>(switching);
    // Done last, so the tab is complete and the switching object knows it by the time the registry
    // receives it. The null check matters to callers other than the composer, which has already
    // checked.
    if (tabsRegistry) tabsRegistry->AddTabHandler(shopTabController);
}

// Describes the composer to the registry by name, so that its constructor arguments and result
// fields can be matched without C++ types at hand.
void RegisterShopSystemTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto assembly = registry.Assembly("com.zarozudidado.shopclient.composition");
    assembly.Interface<IShopCatalogueValidator>("Client.ShopClient.IShopCatalogueValidator");
    assembly.Interface<IShopPurchaseFactory>("Client.ShopClient.IShopPurchaseFactory");
    assembly.Interface<IShopCatalogue>("Client.ShopClient.IShopCatalogue");
    // The constructor types and the parameter names are matched by position: the ninth type,
    // ICommandFlows, goes with the ninth name, "commandFlows". Both lists have twenty entries and
    // must change together with the constructor. The names are plain strings, and some differ from
    // the C++ parameters, such as "items" for itemsService, so the compiler cannot catch a swap.
    // Only the four fields listed at the end are registered, and the tab's fields are reached
    // through the C++ type alone.
    assembly.Class<ShopSystemComposer>("Client.ShopClient.ShopSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
            std::shared_ptr<Configuration::IConfigurationManager>, std::shared_ptr<Korvane::IUserSettings>,
            std::shared_ptr<GameItems::IGameItemsDistributor>,
            std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
            std::shared_ptr<RewardGiver::IRewardFlowFactory>,
            std::shared_ptr<CanvasViewPresentation::ITopViewGetter>, std::shared_ptr<Analytics::IAnalytics>,
            std::shared_ptr<Client::CommandFlows::ICommandFlows>,
            std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper>,
            std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory>,
            std::shared_ptr<Items::IItems>, std::shared_ptr<InAppPurchase::IProducts>,
            std::shared_ptr<InAppPurchase::IStoreAvailability>,
            std::shared_ptr<MainFlowTabs::IMainFlowTabsRegistry>,
            std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher>,
            std::shared_ptr<Client::MainFlow::IHomeTabController>,
            std::shared_ptr<SystemContentLoader::ISystemContentLoader>,
            std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds>,
            std::shared_ptr<KorvaneModules::DI::IDIInstanceLocator>>(
            {.Parameters = {"viewPresenter",
                            "configurationManager",
                            "userSettings",
                            "gameItemsDistributor",
                            "mainLevelsProgression",
                            "rewardFlowFactory",
                            "topViewGetter",
                            "analytics",
                            "commandFlows",
                            "internetHelper",
                            "sharedViewControllersFactory",
                            "items",
                            "products",
                            "storeAvailability",
                            "tabsRegistry",
                            "tabSwitcher",
                            "homeTabController",
                            "bootLoader",
                            "rewardTargetHolds",
                            "instanceLocator"}})
        .Field("shopViewFlowRunnerFactory", &ShopSystemComposer::shopViewFlowRunnerFactory)
        .Field("shopCatalogueValidator", &ShopSystemComposer::shopCatalogueValidator)
        .Field("shopPurchaseFactory", &ShopSystemComposer::shopPurchaseFactory)
        .Field("shopCatalogue", &ShopSystemComposer::shopCatalogue);
}

} // namespace Client::ShopClient
