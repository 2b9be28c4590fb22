#include "economy/shop/Shop.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/ClientErrorEvent.h"
#include "economy/shop/LogCategory.h"
#include "platform/system/Format.h"
#include "platform/system/Guid.h"

namespace KorvaneModules::Purchasing {

namespace {
using JSON::Value;
using KorvaneAnalytics::EventParameter;

const GameItems::GameItemId kCoin(InventoryItems::InventoryGameItems::DOMAIN, "Coin");
} // namespace

std::vector<EventParameter> EconomyChangedEvent::Parameters() const {
    return {{"economyChangeId", Value(EconomyChangeId), true},
            {"transactionType", Value(TransactionType), true},
            {"sourceCategory", Value(ChangeContext.SourceCategory), false},
            {"sourceDetails", Value(ChangeContext.SourceDetails), false},
            {"milestone", Value(ChangeContext.Milestone), false},
            {"location", Value(ChangeContext.Location), false},
            {"featureInstanceId", Value(ChangeContext.FeatureInstanceId), false}};
}

std::vector<EventParameter> ItemEconomyEvent::Parameters() const {
    return {{"economyChangeId", Value(EconomyChangeId), true},
            {"domain", Value(Domain), true},
            {"item", Value(Item), true},
            {"amount", Value(static_cast<std::int64_t>(Amount)), true},
            {"total", Value(static_cast<std::int64_t>(Total)), true}};
}

bool CoinPurchaseHandler::CanAfford(const CoinPurchase& purchase) {
    return purchase.CoinPrice >= 0 && distributor_->GetAmount(kCoin) >= purchase.CoinPrice;
}

bool CoinPurchaseHandler::Pay(const CoinPurchase& purchase) {
    if (!CanAfford(purchase)) return false;
    inventory_->ConsumeWithoutEconomyEvents(kCoin.ItemName(), purchase.CoinPrice);
    return true;
}

Shop::Shop(std::shared_ptr<GameItems::IGameItemsDistributor> distributor,
           std::shared_ptr<CoinPurchaseHandler> coinPurchaseHandler,
           std::shared_ptr<Analytics::IAnalytics> analytics)
    : distributor_(std::move(distributor)), coinPurchaseHandler_(std::move(coinPurchaseHandler)),
      analytics_(std::move(analytics)) {}

void Shop::LogChange(const std::string& changeId, const char* transactionType, const Context& context,
                     const std::vector<GameItems::GameItemAmount>& items, bool received) {
    if (!analytics_) return;
    auto change = std::make_shared<EconomyChangedEvent>();
    change->EconomyChangeId = changeId;
    change->TransactionType = transactionType;
    change->ChangeContext = context;
    analytics_->LogEvent(change);
    for (const auto& amount : items) {
        auto item = std::make_shared<ItemEconomyEvent>();
        item->Received = received;
        item->EconomyChangeId = changeId;
        item->Domain = amount.Id.DomainName();
        item->Item = amount.Id.ItemName();
        item->Amount = amount.Amount;
        item->Total = distributor_->GetAmount(amount.Id);
        analytics_->LogEvent(item);
    }
}

TransactionResult Shop::Give(const std::vector<GameItems::GameItemAmount>& items, const Context& context) {
    const std::string changeId = System::Guid::NewGuid().ToString();
    GameItems::GameItemsPackage package;
    std::string unsupported;
    for (const auto& amount : items) {
        if (distributor_->CanHandle(amount)) {
            package.Items.push_back(amount);
        } else {
            unsupported += (unsupported.empty() ? "" : ", ") + amount.Id.ToString();
        }
    }
    if (!unsupported.empty()) {
        const std::string message = System::Format("Unsupported items: {0}", unsupported);
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [message] { return message; });
        if (analytics_)
            analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
                "GameItemsNotSupported", std::string(), nullptr, message, changeId,
                context.AnalyticsTag.value_or(std::string())));
    }
    std::vector<GameItems::GameItemAmount> delivered = package.Items;
    distributor_->Distribute(
        GameItems::GameItemsDistributionPackage(std::move(package), context.AnalyticsTag));
    LogChange(changeId, "Deposit", context, delivered, true);
    return {};
}

TransactionResult Shop::Spend(const GameItems::GameItemAmount& item, const Context& context) {
    if (!distributor_->CanHandle(item))
        return {false, TransactionErrorCode::UnsupportedItem,
                System::Format("Item {0} is not supported by any game item consumer", item.Id.ToString())};
    if (!distributor_->CanWithdraw(item))
        return {
            false, TransactionErrorCode::NotEnoughItems,
            System::Format("Not enough items of type {0} to withdraw {1}", item.Id.ToString(), item.Amount)};
    distributor_->Withdraw(item);
    LogChange(System::Guid::NewGuid().ToString(), "Withdrawal", context, {item}, false);
    return {};
}

Fibers::Routine Shop::Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, Context context,
                               std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) {
    bool paid = false;
    if (!purchase) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                   [] { return std::string("No purchase given"); });
    } else if (const auto* coins = dynamic_cast<const CoinPurchase*>(purchase.get())) {
        paid = coinPurchaseHandler_ && coinPurchaseHandler_->Pay(*coins);
    } else if (dynamic_cast<const FreePurchase*>(purchase.get()) != nullptr) {
        paid = true;
    } else {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [] {
            return std::string("No purchase handler for this kind of purchase");
        });
    }
    if (paid) Give(purchase->Items(), context);
    if (result) result->value.Success = paid;
    co_return;
}

ShopSystemComposer::ShopSystemComposer(std::shared_ptr<GameItems::IGameItemsDistributor> gameItemsDistributor,
                                       std::shared_ptr<InventoryItems::IInventoryItems> inventoryItems,
                                       std::shared_ptr<Analytics::IAnalytics> analytics) {
    auto coins = std::make_shared<CoinPurchaseHandler>(std::move(inventoryItems), gameItemsDistributor);
    shop = std::make_shared<Shop>(std::move(gameItemsDistributor), std::move(coins), std::move(analytics));
}

void RegisterShopTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.shop");
    assembly.Interface<IShop>("KorvaneModules.Purchasing.IShop");
    assembly.Class<ShopSystemComposer>("KorvaneModules.Purchasing.ShopSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<GameItems::IGameItemsDistributor>,
                     std::shared_ptr<InventoryItems::IInventoryItems>,
                     std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"gameItemsDistributor", "inventoryItems", "analytics"}})
        .Field("shop", &ShopSystemComposer::shop);
}

} // namespace KorvaneModules::Purchasing
