// One store purchase on the stand-in, from the shop's request to the coins in the player's items:
// the purchasing shop, the in-app purchase handler's pending record, the progress view, the engine
// store service's order over the stand-in's store side, the receipt, the confirmation, the
// delivery and its economy change and analytics.

#include "bench/support/AllocationCounter.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/purchasing/iap/IAPPurchaseHandler.h"
#include "platform/engine/core/Debug.h"
#include "tests/economy/in_app_purchase/StoreWorld.h"
#include "tests/support/economy/EconomyWorld.h"

#include <benchmark/benchmark.h>

namespace {

using namespace InAppStoreTests;
using namespace KorvaneModules;

void BM_StorePurchaseOnTheStandIn(benchmark::State& state) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    StoreWorld store(/*engineStore=*/true);
    store.UpdateProducts();
    TestSupport::EconomyWorld economy;
    economy.BootCompleted();
    IAPPurchasing::IAPPurchasingSystemBuilder(
        economy.shop->purchaseHandlersRegistry, economy.shop->purchasePriceFormatter, store.products,
        store.flows, store.notifier, economy.gameItems->gameItemsDistributor, economy.shop->analyticsReporter)
        .Build();
    auto rewards = std::make_shared<GameItems::GameItemsPackage>();
    rewards->Items = {GameItems::GameItemAmount(GameItems::GameItemId("Inventory", "Coin"), 100)};
    auto purchase = std::make_shared<IAPPurchasing::IAPPurchase>("small", rewards);
    auto result = std::make_shared<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>>();
    std::uint64_t allocations = 0;
    bool succeeded = true;
    const std::int32_t before = economy.Count("Coin");
    for (auto _ : state) {
        const auto allocationsBefore = BenchAllocationCount();
        store.frames.Start(economy.shop->shop->Purchase(purchase, Purchasing::Context{}, result));
        succeeded = store.frames.RunToEnd() && succeeded && result->value.Success;
        allocations += BenchAllocationCount() - allocationsBefore;
        state.PauseTiming();
        store.journal->lines.clear();
        economy.analytics->events.clear();
        state.ResumeTiming();
    }
    const std::int64_t delivered = economy.Count("Coin") - before;
    if (!succeeded || delivered != 100 * static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("a purchase did not deliver its coins");
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_purchase"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["confirmed_orders"] =
        benchmark::Counter(static_cast<double>(store.storeSide->ConfirmedCount()));
}
BENCHMARK(BM_StorePurchaseOnTheStandIn)->Unit(benchmark::kMicrosecond);

} // namespace
