/*
 * Turns a purchase into a routine that settles it and reports Purchased or Cancelled through a
 * shared result object. PurchaseRunnerFactory::Create looks at the purchase's dynamic type and
 * hands the data to the coin, store or free factory. The coin and store runners write Cancelled
 * first and overwrite it only on success, so any early exit reads as a cancelled purchase. The
 * coin runner works in a fixed order: check the balance, offer the shop, check again, spend,
 * animate.
 */
#include "economy/purchase_runners/PurchaseRunners.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/items_service/IItems.h"
#include "economy/purchase_runners/LogCategory.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/rewards/view/InventoryTransferAnimator.h"
#include "economy/shop/ShopClientRecords.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <stdexcept>
#include <typeinfo>

namespace KorvaneModules::Purchasing {

namespace {

using KorvaneLogging::Log;

GameItems::GameItemId Coins() {
    return GameItems::GameItemId("Inventory", "Coin");
}

// The purchase's own kind name, else its C++ type.
std::string TypeNameOf(const Purchase& purchase) {
    std::string name = purchase.PurchaseTypeName();
    return name.empty() ? std::string(typeid(purchase).name()) : name;
}

} // namespace

Fibers::Routine FlyingItemsCoinSpendAnimator::AnimateSpend(std::int32_t coinAmount) {
    auto* animator = transferAnimator.get();
    // Without an animator the routine ends at once, so a screen that lacks one still completes its
    // purchase.
    if (animator == nullptr) co_return;
    co_yield animator->AnimateSpend(GameItems::GameItemAmount(Coins(), coinAmount), destination.get());
}

ICoinSpendAnimator* CoinPurchaseRunner::FindCoinSpendAnimator(Engine::Component* animatorSource) {
    if (animatorSource == nullptr || animatorSource->gameObject() == nullptr) return nullptr;
    // ICoinSpendAnimator is not itself a Component, so each component is cross-cast to find one
    // that also implements it.
    for (Engine::Component* component :
         animatorSource->gameObject()->GetComponentsInChildren<Engine::Component>())
        if (auto* animator = dynamic_cast<ICoinSpendAnimator*>(component)) return animator;
    return nullptr;
}

bool CoinPurchaseRunner::CanAfford() {
    // The sign test matters: a balance of 0 would otherwise cover a price of -5.
    return coinPrice_ >= 0 && shop_->GetAmount(Coins()) >= coinPrice_;
}

Fibers::Routine
CoinPurchaseRunner::Run(std::shared_ptr<Fibers::EnumeratorResult<PurchaseRunnerResult>> result) {
    result->value = PurchaseRunnerResult::Cancelled;
    // Leaving here keeps the shop closed: CanAfford is false for a negative price at any balance,
    // so no top-up could help.
    if (coinPrice_ < 0) {
        Log::Error(RunnersLogging::LogCategory::Instance(),
                   [price = coinPrice_] { return "Refused a negative coin price " + std::to_string(price); });
        co_return;
    }
    if (!CanAfford()) {
        // The shop's own answer is not used: only the balance afterwards counts.
        auto bought = std::make_shared<Fibers::EnumeratorResult<bool>>();
        if (auto shop = shopViewFlows_ ? shopViewFlows_->Create(data_.Purchase) : nullptr)
            co_yield shop->Run(bought);
        // With a price of 100 and a balance of 40, buying 50 coins gives 90 and the run stays
        // Cancelled. The same exit serves when no shop view could be created.
        if (!CanAfford()) co_return;
    }
    const TransactionResult spent =
        shop_->Spend(GameItems::GameItemAmount(Coins(), coinPrice_), data_.SpendContext);
    // Spend has the last word: if it fails, no coins fly and the result stays Cancelled.
    if (!spent.Succeeded()) co_return;
    if (ICoinSpendAnimator* animator = FindCoinSpendAnimator(data_.AnimatorSource.get()))
        co_yield animator->AnimateSpend(coinPrice_);
    // Written only after the animation has ended, so the result is meaningful once the routine has
    // finished, not while it runs.
    result->value = PurchaseRunnerResult::Purchased;
}

Fibers::Routine
IAPPurchaseRunner::Run(std::shared_ptr<Fibers::EnumeratorResult<PurchaseRunnerResult>> result) {
    result->value = PurchaseRunnerResult::Cancelled;
    auto completed = std::make_shared<Fibers::EnumeratorResult<CompletedPurchaseResult>>();
    co_yield shop_->Purchase(data_.Purchase, data_.SpendContext, completed);
    // The shop fills `completed` while its routine runs, so it is read only after the yield.
    if (completed->value.Success) result->value = PurchaseRunnerResult::Purchased;
}

Fibers::Routine
FreePurchaseRunner::Run(std::shared_ptr<Fibers::EnumeratorResult<PurchaseRunnerResult>> result) {
    result->value = PurchaseRunnerResult::Purchased;
    co_return;
}

std::shared_ptr<IPurchaseRunner> CoinPurchaseRunnerFactory::Create(PurchaseRunnerData data) {
    const auto* coinPurchase = dynamic_cast<const Client::ShopClient::CoinPurchase*>(data.Purchase.get());
    // The price is copied out before `data` is moved into the runner. A purchase that is not a
    // coin purchase gives 0.
    const std::int32_t price = coinPurchase != nullptr ? coinPurchase->CoinPrice : 0;
    return std::make_shared<CoinPurchaseRunner>(price, std::move(data), shop_, shopViewFlows_);
}

std::shared_ptr<IPurchaseRunner> PurchaseRunnerFactory::Create(PurchaseRunnerData data) {
    // The raw pointer stays valid down to the throw, because `data` is moved only in branches that
    // return. A null purchase fails all three casts and is reported as "null".
    const Purchase* purchase = data.Purchase.get();
    if (dynamic_cast<const Client::ShopClient::CoinPurchase*>(purchase) != nullptr)
        return coins_->Create(std::move(data));
    if (dynamic_cast<const IAPPurchasing::IAPPurchase*>(purchase) != nullptr)
        return store_->Create(std::move(data));
    if (dynamic_cast<const FreePurchase*>(purchase) != nullptr) return free_->Create(std::move(data));
    throw std::invalid_argument(std::string("No runner registered for purchase type: ") +
                                (purchase != nullptr ? TypeNameOf(*purchase) : std::string("null")));
}

void RegisterPurchaseRunnersTypes(ReflectionUtilities::TypeRegistry& registry) {
    Engine::ComponentTypes::Register<FlyingItemsCoinSpendAnimator>("FlyingItemsCoinSpendAnimator");
    auto assembly = registry.Assembly("com.zarozudidado.purchaserunners");
    assembly.Interface<IPurchaseRunnerFactory>("KorvaneModules.Purchasing.IPurchaseRunnerFactory");
    assembly.Class<PurchaseRunnerSystemComposer>("KorvaneModules.Purchasing.PurchaseRunnerSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IShop>, std::shared_ptr<IShopViewFlowRunnerFactory>>(
            {.Parameters = {"shop", "shopViewFlowRunnerFactory"}})
        .Field("purchaseRunnerFactory", &PurchaseRunnerSystemComposer::purchaseRunnerFactory);
}

} // namespace KorvaneModules::Purchasing
