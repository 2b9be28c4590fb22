/*
 * Measures a complete coin purchase, run as a fiber against a test economy world. Each pass grants
 * the coins, clears the recorded analytics, then steps the purchase to its end and checks its
 * result. The world, the purchase and the result object are shared by all passes.
 */
#include "bench/support/AllocationCounter.h"
#include "core/fibers/Fiber.h"
#include "economy/shop/CoinPurchase.h"
#include "economy/shop/Shop.h"
#include "tests/support/economy/EconomyWorld.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace KorvaneModules;
using GameItems::GameItemAmount;
using GameItems::GameItemId;

// One booster-sized coin purchase through the shop: the coin handler's payment, the delivery,
// the economy change and its analytics events, and the save request.
void BM_CoinPurchaseThroughTheShop(benchmark::State& state) {
    TestSupport::EconomyWorld world;
    world.BootCompleted();
    auto rewards = std::make_shared<GameItems::GameItemsPackage>();
    rewards->Items = {GameItemAmount(GameItemId("Inventory", "Star"), 1)};
    auto purchase = std::make_shared<Client::ShopClient::CoinPurchase>(10, rewards);
    auto result = std::make_shared<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>>();
    std::uint64_t allocations = 0;
    std::size_t events = 0;
    bool succeeded = true;
    for (auto _ : state) {
        // Restores the 10 coins the purchase spends, so every pass can pay. This line and the
        // clearing below are timed, but they come before the allocation reading.
        world.Grant("Coin", 10);
        world.analytics->events.clear();
        const auto before = BenchAllocationCount();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(world.shop->shop->Purchase(purchase, Purchasing::Context{}, result));
        // The fiber is stepped here until it ends, so the result and the events are read only
        // after the purchase has finished.
        fiber.StepUntilTerminated();
        allocations += BenchAllocationCount() - before;
        // Overwritten each pass, so the reported figure is the event count of the last purchase,
        // not a sum.
        events = world.analytics->events.size();
        // One failed purchase keeps this false for the rest of the run, even if later ones
        // succeed.
        succeeded = succeeded && result->value.Success;
    }
    if (!succeeded) state.SkipWithError("a coin purchase failed");
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_purchase"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["analytics_events"] = benchmark::Counter(static_cast<double>(events));
}
BENCHMARK(BM_CoinPurchaseThroughTheShop)->Unit(benchmark::kMicrosecond);

} // namespace
