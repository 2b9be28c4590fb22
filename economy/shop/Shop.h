#pragma once

#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "economy/items/distribution/GameItemConsumers.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/shop/IShop.h"
#include "economy/shop/ShopClientRecords.h"

#include <memory>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::Purchasing {

using Client::ShopClient::CoinPurchase;

// The economy change of one give or spend: "Deposit" or "Withdrawal".
class EconomyChangedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "economyChanged";
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::string EconomyChangeId;
    std::string TransactionType;
    Context ChangeContext;
};

// One amount received ("itemReceived") or used ("itemUsed"), with the total held afterwards.
class ItemEconomyEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* ReceivedName = "itemReceived";
    static constexpr const char* UsedName = "itemUsed";
    std::string EventName() const override { return Received ? ReceivedName : UsedName; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    bool Received = true;
    std::string EconomyChangeId;
    std::string Domain;
    std::string Item;
    std::int32_t Amount = 0;
    std::int32_t Total = 0;
};

// Pays coin prices straight from the inventory, after checking that they can be afforded.
class CoinPurchaseHandler {
public:
    explicit CoinPurchaseHandler(std::shared_ptr<InventoryItems::IInventoryItems> inventory,
                                 std::shared_ptr<GameItems::IGameItemsDistributor> distributor)
        : inventory_(std::move(inventory)), distributor_(std::move(distributor)) {}
    bool CanAfford(const CoinPurchase& purchase);
    bool Pay(const CoinPurchase& purchase);

private:
    std::shared_ptr<InventoryItems::IInventoryItems> inventory_;
    std::shared_ptr<GameItems::IGameItemsDistributor> distributor_;
};

class Shop final : public IShop {
public:
    Shop(std::shared_ptr<GameItems::IGameItemsDistributor> distributor,
         std::shared_ptr<CoinPurchaseHandler> coinPurchaseHandler,
         std::shared_ptr<Analytics::IAnalytics> analytics);

    TransactionResult Give(const std::vector<GameItems::GameItemAmount>& items,
                           const Context& context) override;
    TransactionResult Spend(const GameItems::GameItemAmount& item, const Context& context) override;
    std::int32_t GetAmount(const GameItems::GameItemId& id) override { return distributor_->GetAmount(id); }
    Fibers::Routine
    Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, Context context,
             std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) override;

private:
    void LogChange(const std::string& changeId, const char* transactionType, const Context& context,
                   const std::vector<GameItems::GameItemAmount>& items, bool received);

    std::shared_ptr<GameItems::IGameItemsDistributor> distributor_;
    std::shared_ptr<CoinPurchaseHandler> coinPurchaseHandler_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

class ShopSystemComposer final : public SystemComposition::ISystemComposer {
public:
    ShopSystemComposer(std::shared_ptr<GameItems::IGameItemsDistributor> gameItemsDistributor,
                       std::shared_ptr<InventoryItems::IInventoryItems> inventoryItems,
                       std::shared_ptr<Analytics::IAnalytics> analytics);

    std::shared_ptr<IShop> shop;
};

void RegisterShopTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Purchasing
