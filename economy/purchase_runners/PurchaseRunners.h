#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/purchasing/IShop.h"
#include "economy/shop/ShopViewFlow.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <memory>

namespace Client::RewardGiver {
class InventoryTransferAnimator;
}

namespace KorvaneModules::Purchasing {

enum class PurchaseRunnerResult : std::int32_t { Purchased = 0, Cancelled = 1 };

// One purchase to run: what is bought, the on-screen component its spend animation starts from
// (may be null), and why the items change.
struct PurchaseRunnerData {
    PurchaseRunnerData(std::shared_ptr<const Purchasing::Purchase> purchase,
                       Engine::Component* animatorSource, Context spendContext)
        : Purchase(std::move(purchase)), AnimatorSource(animatorSource),
          SpendContext(std::move(spendContext)) {}

    std::shared_ptr<const Purchasing::Purchase> Purchase;
    Engine::Ref<Engine::Component> AnimatorSource;
    Context SpendContext;
};

class IPurchaseRunner {
public:
    virtual ~IPurchaseRunner() = default;
    virtual Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<PurchaseRunnerResult>> result) = 0;
};

class IPurchaseRunnerFactory {
public:
    virtual ~IPurchaseRunnerFactory() = default;
    virtual std::shared_ptr<IPurchaseRunner> Create(PurchaseRunnerData data) = 0;
};

// A screen element's flight of the coins a purchase spends.
class ICoinSpendAnimator {
public:
    virtual ~ICoinSpendAnimator() = default;
    virtual Fibers::Routine AnimateSpend(std::int32_t coinAmount) = 0;
};

// Flies the spent coins from the coin counter on screen to `destination`, placed with the screens
// that buy with coins.
class FlyingItemsCoinSpendAnimator final : public Engine::ScriptBehaviour, public ICoinSpendAnimator {
public:
    static constexpr const char* CoinId = "Inventory|Coin";
    Fibers::Routine AnimateSpend(std::int32_t coinAmount) override;

    Engine::Ref<Client::RewardGiver::InventoryTransferAnimator> transferAnimator;
    Engine::Ref<Engine::Transform> destination;
};

// Pays a coin price: opens the shop for a player who lacks coins, spends after a fresh check,
// then flies the coins. What was bought is the caller's to grant.
class CoinPurchaseRunner final : public IPurchaseRunner {
public:
    static constexpr const char* CoinId = "Inventory|Coin";

    CoinPurchaseRunner(std::int32_t coinPrice, PurchaseRunnerData data, std::shared_ptr<IShop> shop,
                       std::shared_ptr<IShopViewFlowRunnerFactory> shopViewFlows)
        : coinPrice_(coinPrice), data_(std::move(data)), shop_(std::move(shop)),
          shopViewFlows_(std::move(shopViewFlows)) {}
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<PurchaseRunnerResult>> result) override;
    // The first coin-spend animator on the source or under it; none without a source.
    static ICoinSpendAnimator* FindCoinSpendAnimator(Engine::Component* animatorSource);

private:
    bool CanAfford();

    std::int32_t coinPrice_;
    PurchaseRunnerData data_;
    std::shared_ptr<IShop> shop_;
    std::shared_ptr<IShopViewFlowRunnerFactory> shopViewFlows_;
};

// Buys through the store by way of the purchasing shop, which delivers the purchase's rewards.
class IAPPurchaseRunner final : public IPurchaseRunner {
public:
    IAPPurchaseRunner(PurchaseRunnerData data, std::shared_ptr<IShop> shop)
        : data_(std::move(data)), shop_(std::move(shop)) {}
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<PurchaseRunnerResult>> result) override;

private:
    PurchaseRunnerData data_;
    std::shared_ptr<IShop> shop_;
};

class FreePurchaseRunner final : public IPurchaseRunner {
public:
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<PurchaseRunnerResult>> result) override;
};

class ICoinPurchaseRunnerFactory {
public:
    virtual ~ICoinPurchaseRunnerFactory() = default;
    virtual std::shared_ptr<IPurchaseRunner> Create(PurchaseRunnerData data) = 0;
};
class IIAPPurchaseRunnerFactory {
public:
    virtual ~IIAPPurchaseRunnerFactory() = default;
    virtual std::shared_ptr<IPurchaseRunner> Create(PurchaseRunnerData data) = 0;
};
class IFreePurchaseRunnerFactory {
public:
    virtual ~IFreePurchaseRunnerFactory() = default;
    virtual std::shared_ptr<IPurchaseRunner> Create(PurchaseRunnerData data) = 0;
};

class CoinPurchaseRunnerFactory final : public ICoinPurchaseRunnerFactory {
public:
    CoinPurchaseRunnerFactory(std::shared_ptr<IShop> shop,
                              std::shared_ptr<IShopViewFlowRunnerFactory> shopViewFlows)
        : shop_(std::move(shop)), shopViewFlows_(std::move(shopViewFlows)) {}
    std::shared_ptr<IPurchaseRunner> Create(PurchaseRunnerData data) override;

private:
    std::shared_ptr<IShop> shop_;
    std::shared_ptr<IShopViewFlowRunnerFactory> shopViewFlows_;
};

class IAPPurchaseRunnerFactory final : public IIAPPurchaseRunnerFactory {
public:
    explicit IAPPurchaseRunnerFactory(std::shared_ptr<IShop> shop) : shop_(std::move(shop)) {}
    std::shared_ptr<IPurchaseRunner> Create(PurchaseRunnerData data) override {
        return std::make_shared<IAPPurchaseRunner>(std::move(data), shop_);
    }

private:
    std::shared_ptr<IShop> shop_;
};

class FreePurchaseRunnerFactory final : public IFreePurchaseRunnerFactory {
public:
    std::shared_ptr<IPurchaseRunner> Create(PurchaseRunnerData /*data*/) override {
        return std::make_shared<FreePurchaseRunner>();
    }
};

// Picks the runner by the kind of purchase: coins, store, free. Any other kind (or no purchase)
// throws std::invalid_argument "No runner registered for purchase type: <name>".
class PurchaseRunnerFactory final : public IPurchaseRunnerFactory {
public:
    PurchaseRunnerFactory(std::shared_ptr<ICoinPurchaseRunnerFactory> coins,
                          std::shared_ptr<IIAPPurchaseRunnerFactory> store,
                          std::shared_ptr<IFreePurchaseRunnerFactory> free)
        : coins_(std::move(coins)), store_(std::move(store)), free_(std::move(free)) {}
    PurchaseRunnerFactory(std::shared_ptr<IShop> shop,
                          std::shared_ptr<IShopViewFlowRunnerFactory> shopViewFlows)
        : PurchaseRunnerFactory(std::make_shared<CoinPurchaseRunnerFactory>(shop, std::move(shopViewFlows)),
                                std::make_shared<IAPPurchaseRunnerFactory>(shop),
                                std::make_shared<FreePurchaseRunnerFactory>()) {}
    std::shared_ptr<IPurchaseRunner> Create(PurchaseRunnerData data) override;

private:
    std::shared_ptr<ICoinPurchaseRunnerFactory> coins_;
    std::shared_ptr<IIAPPurchaseRunnerFactory> store_;
    std::shared_ptr<IFreePurchaseRunnerFactory> free_;
};

class PurchaseRunnerSystemComposer final : public SystemComposition::ISystemComposer {
public:
    PurchaseRunnerSystemComposer(std::shared_ptr<IShop> shop,
                                 std::shared_ptr<IShopViewFlowRunnerFactory> shopViewFlowRunnerFactory)
        : purchaseRunnerFactory(std::make_shared<PurchaseRunnerFactory>(
              std::move(shop), std::move(shopViewFlowRunnerFactory))) {}

    std::shared_ptr<IPurchaseRunnerFactory> purchaseRunnerFactory;
};

void RegisterPurchaseRunnersTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Purchasing
