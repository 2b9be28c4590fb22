#include "economy/shop/module/ShopComposition.h"

#include "core/analytics/IAnalytics.h"
#include "core/di/DIContainer.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/in_app_purchase/StoreAvailability.h"
#include "economy/items/items_service/IItems.h"
#include "economy/items/items_service/Items.h"
#include "economy/purchasing/IShop.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/game/ShopAvailability.h"
#include "economy/shop/game/ShopCatalogue.h"
#include "economy/shop/game/ShopClientAssets.h"
#include "economy/shop/game/ShopPurchasing.h"
#include "economy/shop/game/ShopViewData.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "services/user_settings/IUserSettings.h"

namespace Client::ShopClient {

void WeakItems::Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>& items,
                     const KorvaneModules::Items::ItemContext& context) {
    if (auto target = target_.lock()) target->Give(items, context);
}

void WeakItems::Spend(const KorvaneModules::GameItems::GameItemAmount& item,
                      const KorvaneModules::Items::ItemContext& context) {
    if (auto target = target_.lock()) target->Spend(item, context);
}

std::int32_t WeakItems::GetAmount(const KorvaneModules::GameItems::GameItemId& id) {
    auto target = target_.lock();
    return target ? target->GetAmount(id) : 0;
}

namespace {
Fibers::Routine Refused(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    if (result) result->value = false;
    co_return;
}
} // namespace

Fibers::Routine WeakItems::Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase> itemPurchase,
                                    std::shared_ptr<Fibers::EnumeratorResult<bool>> successResult) {
    if (auto target = target_.lock())
        return target->Purchase(std::move(itemPurchase), std::move(successResult));
    return Refused(std::move(successResult));
}

ShopClientComposition::ShopClientComposition(Services s) {
    // Held weakly: the items service's purchasing reaches this shop back, and a strong hold closes a
    // circle that keeps a stopped run's feature manager alive, so the next run cannot build its own.
    // The container owns the service for as long as the shop is used.
    std::shared_ptr<KorvaneModules::Items::IItems> items = std::make_shared<WeakItems>(s.itemsService);
    RegisterShopClientTemplates();
    auto assets = std::make_shared<ShopClientAssets>();
    auto reporter = std::make_shared<ShopConfigProblemReporterWithClientError>(s.analytics);
    auto names = std::make_shared<ShopBundleNameDatabaseRetriever>(assets);
    // An entry that would give an item the game cannot give is left out.
    ShopCatalogueValidator::RewardItemCheck knowsItem;
    if (s.distributor)
        knowsItem = [distributor = s.distributor](const std::string& id) {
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
            s.configuration),
        s.configuration, validator, purchases);
    shopCatalogue = catalogue;

    auto counts = s.userSettings ? s.userSettings->GetSettings<ShopEntryPurchaseTrackingState>() : nullptr;
    if (!counts) counts = std::make_shared<ShopEntryPurchaseTrackingState>();
    auto tracker = std::make_shared<ShopEntryPurchaseTracker>(counts, s.userSettings);
    auto conditions = std::make_shared<ShopEntryPurchaseLimitConditionChecker>();
    conditions->RegisterCondition(std::make_shared<NoAdsInventoryItemPurchaseLimitCondition>(items));
    conditions->RegisterCondition(std::make_shared<MinProgression20PurchaseLimitCondition>(s.progression));
    auto availability = std::make_shared<ShopEntryAvailability>(tracker, conditions);
    auto enoughCurrency = std::make_shared<ShopEnoughCurrencyProvider>(items, "Inventory|Coin");
    auto purchaser = std::make_shared<ShopPurchaser>(items, tracker);
    auto rewardFlow = std::make_shared<ShopRewardFlow>(s.rewardFlowFactory);
    auto content =
        std::make_shared<ShopContentChecker>(catalogue, availability, s.products, s.storeAvailability);
    openGate = std::make_shared<ShopOpenGate>(content, s.internetHelper, s.internetRequiredFlow);
    auto sorter = std::make_shared<ShopPackPriceSorter>(s.products);
    // A booster's group on a card is the one its activation puts it in. The boosters are composed
    // over the purchase runners, which open this shop: the registry is looked up when a card is laid
    // out, by then composed, and held weakly, as the container owns it.
    std::weak_ptr<KorvaneModules::DI::IDIInstanceLocator> locator = s.instanceLocator;
    auto rewardKinds = std::make_shared<ShopRewardKindResolver>(ShopRewardKindResolver::BoosterRegistryGetter(
        [locator]() -> std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> {
            auto found = locator.lock();
            if (!found) return nullptr;
            const auto all = found->GetAll<KorvaneModules::Boosters::IBoosterRegistry>();
            return all.empty() ? nullptr : all.front();
        }));
    auto popupGatherer = std::make_shared<ShopViewDataGatherer>(availability, catalogue, sorter, s.products,
                                                                rewardKinds, true);
    auto tabGatherer = std::make_shared<ShopViewDataGatherer>(availability, catalogue, sorter, s.products,
                                                              rewardKinds, false);
    auto instantiator = std::make_shared<ShopViewInstantiator>(assets);
    auto controllers = std::make_shared<ShopViewControllerFactory>(
        s.viewPresenter, popupGatherer, tabGatherer, catalogue, purchaser, rewardFlow, enoughCurrency);
    auto flows = std::make_shared<ShopViewFlowFactory>(instantiator, controllers);
    shopViewFlowRunnerFactory = std::make_shared<ShopViewFlowRunnerFactory>(
        flows, s.topViewGetter, openGate, std::make_shared<ShortOfCoinsNotice>(std::move(s.dialogs), items));
    shopTabParts = std::make_shared<ShopTabParts>(
        ShopTabParts{openGate, instantiator, controllers, catalogue, purchaser, rewardFlow});
}

} // namespace Client::ShopClient
