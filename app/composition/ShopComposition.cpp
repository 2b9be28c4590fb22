/*
 * Assembles the shop from the services the container supplies and exposes the four objects that
 * others need. ShopSystemComposer builds from the bottom up: catalogue and validation first, then
 * purchase counts and availability, then the open gate, and last the views with their flows. The
 * parts share single instances of the catalogue, the tracker and the item access, so they work
 * from the same state. WeakItems stands between the shop and the items service to avoid an
 * ownership circle, and CommandFlowsShopInternetRequiredFlow lets the gate use the game's command
 * flows.
 */
#include "app/composition/ShopComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/distribution/GameItemConsumers.h"
#include "economy/items/items_service/IItems.h"
#include "economy/items/items_service/Items.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/shop/IShop.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop_client/ShopAvailability.h"
#include "economy/shop_client/ShopCatalogue.h"
#include "economy/shop_client/ShopClientAssets.h"
#include "economy/shop_client/ShopPurchasing.h"
#include "economy/shop_client/ShopViewData.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/command_flows/CommandFlows.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "services/user_settings/IUserSettings.h"

namespace Client::ShopClient {

// Not a coroutine itself: it hands back the routine that the command flows make, with the command
// and the result holder moved into the call.
Fibers::Routine
CommandFlowsShopInternetRequiredFlow::Run(ShopCommand command,
                                          std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    return flows_->RunInternetRequiredCommandFlow<bool>(std::move(command), std::move(result));
}

// The lock keeps the service alive for the length of the call. Once the service is gone, Give and
// Spend do nothing.
void WeakItems::Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>& items,
                     const KorvaneModules::Items::ItemContext& context) {
    if (auto target = target_.lock()) target->Give(items, context);
}

void WeakItems::Spend(const KorvaneModules::GameItems::GameItemAmount& item,
                      const KorvaneModules::Items::ItemContext& context) {
    if (auto target = target_.lock()) target->Spend(item, context);
}

// A service that is gone reads as an amount of 0, the same answer as owning none of the item.
std::int32_t WeakItems::GetAmount(const KorvaneModules::GameItems::GameItemId& id) {
    auto target = target_.lock();
    return target ? target->GetAmount(id) : 0;
}

namespace {
// Gives Purchase a routine to return when there is no service to ask. The result holder is taken
// by value, so the coroutine keeps its own reference, and it may be null.
Fibers::Routine Refused(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    if (result) result->value = false;
    co_return;
}
} // namespace

// The choice between buying and refusing is made when this is called, not when the routine runs.
// The strong reference ends on return, so the returned routine gets no hold on the service from
// here.
Fibers::Routine WeakItems::Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase> itemPurchase,
                                    std::shared_ptr<Fibers::EnumeratorResult<bool>> successResult) {
    if (auto target = target_.lock())
        return target->Purchase(std::move(itemPurchase), std::move(successResult));
    return Refused(std::move(successResult));
}

// Each object is created after the ones it is given, so the order of the statements follows the
// dependencies and can't be changed freely. userSettings and distributor may be null and have
// their own fallbacks below.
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
    std::shared_ptr<KorvaneModules::Items::IItems> itemsService,
    std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products) {
    // Held weakly: the items service's purchasing reaches this shop back, and a strong hold closes a
    // circle that keeps a stopped run's feature manager alive, so the next run cannot build its own.
    // The container owns the service for as long as the shop is used.
    std::shared_ptr<KorvaneModules::Items::IItems> items = std::make_shared<WeakItems>(itemsService);
    RegisterShopClientTemplates();
    // One assets object serves both the bundle name lookup for validation and the instantiator
    // that makes the views.
    auto assets = std::make_shared<ShopClientAssets>();
    auto reporter = std::make_shared<ShopConfigProblemReporterWithClientError>(analytics);
    auto names = std::make_shared<ShopBundleNameDatabaseRetriever>(assets);
    // An entry that would give an item the game cannot give is left out.
    ShopCatalogueValidator::RewardItemCheck knowsItem;
    // Without a distributor the check stays empty and the validator is given no function to ask.
    if (distributor)
        knowsItem = [distributor](const std::string& id) {
            // The question is only about the id; the amount of 1 is there because CanHandle takes
            // an item together with an amount. The captured pointer keeps the distributor alive as
            // long as the check exists.
            return distributor->CanHandle(KorvaneModules::GameItems::GameItemAmount(
                KorvaneModules::GameItems::GameItemIdSerializer::Deserialize(id), 1));
        };
    auto validator = std::make_shared<ShopCatalogueValidator>(reporter, names, std::move(knowsItem));
    shopCatalogueValidator = validator;
    auto purchases = std::make_shared<ShopPurchaseFactory>();
    shopPurchaseFactory = purchases;
    // The configuration manager itself, not the getter factory: the factory's reward-injection
    // decorator needs the feature manager, composed after the shop.
    auto catalogue = std::make_shared<ShopCatalogue>(
        std::make_shared<KorvaneModules::Configuration::ConfigGetter<Client::Shop::ShopConfig>>(
            configuration),
        configuration, validator, purchases);
    shopCatalogue = catalogue;

    // The counts come from the user settings, where PurchasesEntry provides this state as
    // "purchasedPacks".
    auto counts = userSettings ? userSettings->GetSettings<ShopEntryPurchaseTrackingState>() : nullptr;
    // Reached when there are no user settings or they have no such state. The shop still works,
    // but this fresh object is not one the settings handed out, and it starts without earlier
    // purchases.
    if (!counts) counts = std::make_shared<ShopEntryPurchaseTrackingState>();
    // The availability check and the purchaser below share this tracker, so purchase limits are
    // judged on the same counts that the purchaser works with.
    auto tracker = std::make_shared<ShopEntryPurchaseTracker>(counts, userSettings);
    auto conditions = std::make_shared<ShopEntryPurchaseLimitConditionChecker>();
    // The no-ads condition reads items through the weak wrapper, so it does not add a strong hold
    // on the items service either.
    conditions->RegisterCondition(std::make_shared<NoAdsInventoryItemPurchaseLimitCondition>(items));
    conditions->RegisterCondition(std::make_shared<MinProgression20PurchaseLimitCondition>(progression));
    auto availability = std::make_shared<ShopEntryAvailability>(tracker, conditions);
    auto enoughCurrency = std::make_shared<ShopEnoughCurrencyProvider>(items, "Inventory|Coin");
    auto purchaser = std::make_shared<ShopPurchaser>(items, tracker);
    auto rewardFlow = std::make_shared<ShopRewardFlow>(rewardFlowFactory);
    auto content = std::make_shared<ShopContentChecker>(catalogue, availability, products);
    // Kept as a member and also given to the runner factory at the end, so both refer to the same
    // gate.
    openGate_ = std::make_shared<ShopOpenGate>(
        content, internetHelper, std::make_shared<CommandFlowsShopInternetRequiredFlow>(commandFlows));
    auto sorter = std::make_shared<ShopPackPriceSorter>(products);
    // Without the booster registry: the boosters are composed over the purchase runners, which
    // open this shop, so asking for it here closes a cycle. Boosters show as "Other" lines.
    auto rewardKinds = std::make_shared<ShopRewardKindResolver>(nullptr);
    // The popup and the tab differ only in the last argument, true here and false for the tab; the
    // catalogue, availability, sorter and reward kinds are the same objects.
    auto popupGatherer =
        std::make_shared<ShopViewDataGatherer>(availability, catalogue, sorter, products, rewardKinds, true);
    auto tabGatherer =
        std::make_shared<ShopViewDataGatherer>(availability, catalogue, sorter, products, rewardKinds, false);
    auto instantiator = std::make_shared<ShopViewInstantiator>(assets);
    // Takes both gatherers, so one factory makes the controllers for the popup and for the tab.
    auto controllers = std::make_shared<ShopViewControllerFactory>(
        viewPresenter, popupGatherer, tabGatherer, catalogue, purchaser, rewardFlow, enoughCurrency);
    auto flows = std::make_shared<ShopViewFlowFactory>(instantiator, controllers);
    // The end of the chain: this factory holds the view flows, the top view getter and the gate,
    // and through the flows it reaches most of what was built above.
    shopViewFlowRunnerFactory = std::make_shared<ShopViewFlowRunnerFactory>(flows, topViewGetter, openGate_);
}

// Makes the composer and three of the shop's interfaces known to the registry. The twelve
// constructor types must follow the C++ constructor exactly, and the names must follow the types.
// The names are the registry's own and may differ from the C++ ones: the second is
// "configurationManager" here and configuration there, the fourth "gameItemsDistributor" and
// distributor.
void RegisterShopSystemTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto assembly = registry.Assembly("com.zarozudidado.shopclient.composition");
    assembly.Interface<IShopCatalogueValidator>("Client.ShopClient.IShopCatalogueValidator");
    assembly.Interface<IShopPurchaseFactory>("Client.ShopClient.IShopPurchaseFactory");
    assembly.Interface<IShopCatalogue>("Client.ShopClient.IShopCatalogue");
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
            std::shared_ptr<Items::IItems>, std::shared_ptr<InAppPurchase::IProducts>>(
            {.Parameters = {"viewPresenter", "configurationManager", "userSettings", "gameItemsDistributor",
                            "mainLevelsProgression", "rewardFlowFactory", "topViewGetter", "analytics",
                            "commandFlows", "internetHelper", "items", "products"}})
        .Field("shopViewFlowRunnerFactory", &ShopSystemComposer::shopViewFlowRunnerFactory)
        .Field("shopCatalogueValidator", &ShopSystemComposer::shopCatalogueValidator)
        .Field("shopPurchaseFactory", &ShopSystemComposer::shopPurchaseFactory)
        .Field("shopCatalogue", &ShopSystemComposer::shopCatalogue);
}

} // namespace Client::ShopClient
