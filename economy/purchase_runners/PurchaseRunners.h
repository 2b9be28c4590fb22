#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/shop/IShop.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

#include <memory>

namespace Engine {
class Component;
}

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}
namespace KorvaneModules::SharedViewControllers {
class ISharedViewControllersFactory;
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
    // Null for a kind of purchase no runner handles.
    virtual std::shared_ptr<IPurchaseRunner> Create(PurchaseRunnerData data) = 0;
};

// What a player short of coins is offered; until the game has a coin shop, nothing is bought.
class ICoinShopFlow {
public:
    virtual ~ICoinShopFlow() = default;
    virtual Fibers::Routine Run(std::int32_t coinsNeeded) = 0;
};

class NoCoinShopFlow final : public ICoinShopFlow {
public:
    Fibers::Routine Run(std::int32_t coinsNeeded) override;
};

// The game sells no coins yet: a player short of coins is told how many are missing and where
// coins come from, and the purchase ends when the message is closed.
class NotEnoughCoinsShopFlow final : public ICoinShopFlow {
public:
    static constexpr const char* Header = "Not enough coins";
    static constexpr const char* Message = "You need {0} more coins. Win levels to earn them.";

    explicit NotEnoughCoinsShopFlow(
        std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> dialogs)
        : dialogs_(std::move(dialogs)) {}
    Fibers::Routine Run(std::int32_t coinsNeeded) override;

private:
    std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> dialogs_;
};

// Plays the coins leaving their counter towards the point of purchase.
class ICoinSpendAnimation {
public:
    virtual ~ICoinSpendAnimation() = default;
    virtual Fibers::Routine Play(std::int32_t coins, Engine::Ref<Engine::Component> animatorSource) = 0;
};

// The coin-spend flight of the transfer animator found among the source's children; nothing
// without one.
class TransferAnimatorCoinSpendAnimation final : public ICoinSpendAnimation {
public:
    Fibers::Routine Play(std::int32_t coins, Engine::Ref<Engine::Component> animatorSource) override;
};

// Pays a coin price: offers the shop to a player who lacks coins, spends after a fresh check,
// then flies the coins.
class CoinPurchaseRunner final : public IPurchaseRunner {
public:
    CoinPurchaseRunner(std::int32_t coinPrice, PurchaseRunnerData data, std::shared_ptr<IShop> shop,
                       std::shared_ptr<ICoinShopFlow> shopFlow,
                       std::shared_ptr<ICoinSpendAnimation> animation)
        : coinPrice_(coinPrice), data_(std::move(data)), shop_(std::move(shop)),
          shopFlow_(std::move(shopFlow)), animation_(std::move(animation)) {}
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<PurchaseRunnerResult>> result) override;

private:
    bool CanAfford();

    std::int32_t coinPrice_;
    PurchaseRunnerData data_;
    std::shared_ptr<IShop> shop_;
    std::shared_ptr<ICoinShopFlow> shopFlow_;
    std::shared_ptr<ICoinSpendAnimation> animation_;
};

// Runs coin purchases; other kinds have no runner in this game yet.
class PurchaseRunnerFactory final : public IPurchaseRunnerFactory {
public:
    PurchaseRunnerFactory(std::shared_ptr<IShop> shop, std::shared_ptr<ICoinShopFlow> shopFlow,
                          std::shared_ptr<ICoinSpendAnimation> animation)
        : shop_(std::move(shop)), shopFlow_(std::move(shopFlow)), animation_(std::move(animation)) {}
    std::shared_ptr<IPurchaseRunner> Create(PurchaseRunnerData data) override;

private:
    std::shared_ptr<IShop> shop_;
    std::shared_ptr<ICoinShopFlow> shopFlow_;
    std::shared_ptr<ICoinSpendAnimation> animation_;
};

class PurchaseRunnerSystemComposer final : public SystemComposition::ISystemComposer {
public:
    PurchaseRunnerSystemComposer(
        std::shared_ptr<IShop> shop,
        std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> dialogs)
        : purchaseRunnerFactory(std::make_shared<PurchaseRunnerFactory>(
              std::move(shop),
              dialogs ? std::static_pointer_cast<ICoinShopFlow>(
                            std::make_shared<NotEnoughCoinsShopFlow>(std::move(dialogs)))
                      : std::make_shared<NoCoinShopFlow>(),
              std::make_shared<TransferAnimatorCoinSpendAnimation>())) {}

    std::shared_ptr<IPurchaseRunnerFactory> purchaseRunnerFactory;
};

void RegisterPurchaseRunnersTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Purchasing
