// One store purchase on the stand-in, from the request to the confirmed result: the progress view,
// the pending record, the engine store service's order over the stand-in's store side, the
// receipt, the confirmation and the paying-user record.

#include "bench/support/AllocationCounter.h"
#include "platform/engine/core/Debug.h"
#include "tests/economy/in_app_purchase/StoreWorld.h"

#include <benchmark/benchmark.h>

namespace {

using namespace InAppStoreTests;

void BM_StorePurchaseOnTheStandIn(benchmark::State& state) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    StoreWorld world(/*engineStore=*/true);
    world.UpdateProducts();
    std::uint64_t allocations = 0;
    bool succeeded = true;
    for (auto _ : state) {
        const auto before = BenchAllocationCount();
        const auto result = world.Buy("small");
        allocations += BenchAllocationCount() - before;
        succeeded = succeeded && result && result->Status() == IAP::Data::PurchaseStatus::Succeeded;
        state.PauseTiming();
        world.journal->lines.clear();
        state.ResumeTiming();
    }
    if (!succeeded) state.SkipWithError("a purchase did not succeed");
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_purchase"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["confirmed_orders"] =
        benchmark::Counter(static_cast<double>(world.storeSide->ConfirmedCount()));
}
BENCHMARK(BM_StorePurchaseOnTheStandIn)->Unit(benchmark::kMicrosecond);

} // namespace
