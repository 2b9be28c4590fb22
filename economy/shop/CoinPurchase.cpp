/*
 * Pays for purchases priced in coins. The handler reads the balance through the shop, but takes
 * the coins straight from the inventory. When the player is short, it runs one shop view flow,
 * then checks the balance again before it decides. The composer builds this handler and registers
 * it, and the function at the end describes the types to the reflection registry.
 */
#include "economy/shop/CoinPurchase.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/items/inventory/InventoryInterfaces.h"

namespace Client::ShopClient {

using namespace KorvaneModules;

namespace {
// The balance check passes this whole id, while the deduction passes only its item name; sharing
// one constant keeps both on the same item.
const GameItems::GameItemId kCoin("Inventory", "Coin");
}

const std::shared_ptr<const Purchasing::Products::EventPropertiesMap> DefaultGameItemEventProperties::Empty =
    std::make_shared<const Purchasing::Products::EventPropertiesMap>();

bool CoinPurchaseHandler::CanAfford(const CoinPurchase& coinPurchase) {
    auto shop = shop_.lock();
    // A shop that is already gone counts as not affordable. A balance equal to the price is
    // enough: 120 coins cover a price of 120, but not 121.
    return shop && shop->GetAmount(kCoin) >= coinPurchase.CoinPrice;
}

void CoinPurchaseHandler::ConsumeCoins(const CoinPurchase& coinPurchase) {
    // Does not check the balance itself, so CanAfford must have returned true just before.
    inventoryItems_->ConsumeWithoutEconomyEvents(kCoin.ItemName(), coinPurchase.CoinPrice);
}

::Fibers::Routine CoinPurchaseHandler::Purchase(
    std::string /*economyChangeId*/, std::shared_ptr<const Purchasing::Purchase> purchase,
    std::optional<std::string> /*analyticsTag*/,
    std::shared_ptr<::Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>> result) {
    auto coins = std::dynamic_pointer_cast<const CoinPurchase>(purchase);
    // The cast gives null for a null purchase or one of another type. A negative price is refused
    // here because it would pass the balance check and reach the inventory as a negative amount; a
    // price of zero goes through.
    if (!coins || coins->CoinPrice < 0) {
        result->value = Purchasing::CompletedPurchaseResult::FailedPurchaseResult();
        co_return;
    }
    if (!CanAfford(*coins)) {
        auto visit = std::make_shared<::Fibers::EnumeratorResult<bool>>();
        // Without a factory or a flow the visit is skipped, and the second check then fails the
        // purchase. The flow's own result in visit is not read.
        if (auto flow = shopViewFlows_ ? shopViewFlows_->Create(purchase) : nullptr)
            co_yield flow->Run(visit);
        // Only the new balance counts: with a price of 100 and 40 coins held, gaining 60 during
        // the visit lets the purchase go on.
        if (!CanAfford(*coins)) {
            result->value = Purchasing::CompletedPurchaseResult::FailedPurchaseResult();
            co_return;
        }
    }
    // The routine does not yield between the last check and this line, so no other fiber on this
    // thread can spend the coins in between.
    ConsumeCoins(*coins);
    result->value = Purchasing::CompletedPurchaseResult::SuccessfulPurchaseResult();
}

CoinPurchaseSystemComposer::CoinPurchaseSystemComposer(
    std::shared_ptr<Purchasing::IPurchaseHandlersRegistry> purchaseHandlersRegistry,
    std::shared_ptr<Purchasing::IShop> shop,
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
    std::shared_ptr<Purchasing::IShopViewFlowRunnerFactory> shopViewFlowRunnerFactory) {
    purchaseHandlersRegistry->RegisterPurchaseHandler(std::make_shared<CoinPurchaseHandler>(
        std::move(shop), std::move(inventoryItems), std::move(shopViewFlowRunnerFactory)));
}

void RegisterCoinPurchaseTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.shop.coins");
    assembly.Class<DefaultGameItemEventProperties>("Client.ShopClient.DefaultGameItemEventProperties")
        .Implements<Purchasing::Products::IGameItemEventProperties>()
        .Constructor();
    assembly.Class<CoinPurchaseSystemComposer>("Client.ShopClient.CoinPurchaseSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Purchasing::IPurchaseHandlersRegistry>,
                     std::shared_ptr<Purchasing::IShop>,
                     std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems>,
                     std::shared_ptr<Purchasing::IShopViewFlowRunnerFactory>>(
            {.Parameters = {"purchaseHandlersRegistry", "shop", "inventoryItems",
                            "shopViewFlowRunnerFactory"}});
}

} // namespace Client::ShopClient
