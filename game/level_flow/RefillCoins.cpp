/*
 * Pays a coin price for the player and hands over the bought rewards, opening the shop first if
 * the balance is too low. The second half registers the interfaces and the composer with the type
 * registry.
 */
#include "game/level_flow/RefillCoins.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/items/items_service/IItems.h"
#include "economy/shop/ShopViewFlow.h"

namespace Client::RaviZezu {

using namespace KorvaneModules;

namespace {

GameItems::GameItemId CoinItem() {
    return GameItems::GameItemId("Inventory", "Coin");
}

} // namespace

Fibers::Routine RefillCoinsFlow::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    const Purchasing::Context context = data_.Context;
    const std::shared_ptr<ShopClient::CoinPurchase> purchase = data_.CoinPurchase;
    // With no purchase the price is 0. With a price of 120 and 50 coins the shop opens first; if
    // the balance is 150 afterwards, the spending leaves 30.
    const std::int32_t price = purchase ? purchase->CoinPrice : 0;
    if (items_->GetAmount(CoinItem()) < price) {
        auto bought = std::make_shared<Fibers::EnumeratorResult<bool>>();
        // Held here: the shop's routine runs on its runner.
        const std::shared_ptr<Purchasing::IShopViewFlowRunner> shop = shopViewFlows_->Create(purchase);
        co_yield shop->Run(bought);
        // The balance is checked again because a completed shop purchase may still leave too few
        // coins. Returning here leaves the result unwritten, so the caller's starting value
        // stands.
        if (!bought->value || items_->GetAmount(CoinItem()) < price) co_return;
    }
    const Items::ItemContext itemContext{context.SourceCategory,    context.SourceDetails,
                                         context.Milestone,         context.Location,
                                         context.FeatureInstanceId, context.AnalyticsTag};
    items_->Spend(GameItems::GameItemAmount(CoinItem(), price), itemContext);
    // Rewards are optional: without them the spending alone completes the flow. Both bookings
    // carry the same item context.
    if (data_.PurchasedRewards) items_->Give(data_.PurchasedRewards->Items, itemContext);
    result->value = true;
}

void RegisterRefillCoinTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IRefillCoinFlowFactory>("Client.RaviZezu.IRefillCoinFlowFactory");
    game.Interface<Purchasing::IShopViewFlowRunnerFactory>(
        "KorvaneModules.Purchasing.IShopViewFlowRunnerFactory");
    game.Class<RefillCoinSystemComposer>("Client.RaviZezu.RefillCoinSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Items::IItems>, std::shared_ptr<Purchasing::IShopViewFlowRunnerFactory>>(
            {.Parameters = {"items", "shopViewFlowRunnerFactory"}})
        .Field("refillCoinFlowFactory", &RefillCoinSystemComposer::refillCoinFlowFactory);
}

} // namespace Client::RaviZezu
