/*
 * Measures two parts of ad mediation: carrying revenue callbacks from the SDK's thread to the main
 * thread, and choosing the best ad unit. The first wires a composer between an SDK object, a
 * dispatcher and an events facade, then raises, waits and drains in every pass and checks that no
 * callback went missing. The second runs the selection strategy over a fixed list, with no threads
 * involved.
 */
#include "bench/support/AllocationCounter.h"
#include "economy/ads/mediation/AdUnitRegistry.h"
#include "economy/ads/mediation/ApplovinMediation.h"
#include "economy/ads/mediation/MediationCore.h"
#include "platform/sdk/ads_mediation/MediationSdk.h"
#include "tests/economy/ads/mediation/FakeAdUnits.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::AdsMediation;
using KorvaneModules::ApplovinMediation::ApplovinData;
using KorvaneModules::ApplovinMediation::ApplovinSystemComposer;
using Sdk::AdsMediation::MediationSdk;

// 1,000 revenue callbacks of the SDK's thread through the translators onto the main thread: the
// immediate copies, the queued copies and the frame's drain.
void BM_ThousandSdkCallbacksToTheMainThread(benchmark::State& state) {
    auto sdk = std::make_shared<MediationSdk>();
    auto mainThread = std::make_shared<EngineMainThreadDispatcher>();
    auto events = std::make_shared<AdMediationEventsFacadeComposite>();
    // Nothing names the composer again, but it is what joins the SDK, the dispatcher and the
    // events facade, so it stays in scope for the whole loop.
    ApplovinSystemComposer composer(nullptr, std::make_shared<ApplovinData>("bench"),
                                    std::make_shared<AdMediationInitializerService>(),
                                    std::make_shared<AdMediationAdapterComposite>(), events, sdk, mainThread);
    std::int64_t heard = 0;
    auto subscription =
        events->RevenueEvents()->ImpressionRevenue().Subscribe([&](const AdInfo&) { ++heard; });
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto before = BenchAllocationCount();
        // The lambda captures nothing, so it can run later without depending on this loop's
        // variables; it builds its own record and calls every registered revenue handler.
        for (int i = 0; i < 1000; ++i)
            sdk->RaiseLate([](Sdk::AdsMediation::SdkCallbacks& callbacks) {
                Sdk::AdsMediation::SdkAdInfo ad;
                ad.adUnitId = "rv";
                ad.revenue = 0.01;
                for (auto& call : callbacks.rewardedRevenuePaid)
                    call("rv", ad);
            });
        // The order matters: draining before the SDK's callbacks have finished could leave some of
        // them for the next pass, and those of the last pass would not be heard at all.
        sdk->WaitForCallbacks();
        mainThread->Drain();
        allocations += BenchAllocationCount() - before;
    }
    // The match is exact, so a duplicate fails as well as a loss: 3 iterations must give 3000
    // calls.
    if (heard != 1000 * static_cast<std::int64_t>(state.iterations())) state.SkipWithError("callbacks lost");
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["allocs_per_1000"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ThousandSdkCallbacksToTheMainThread)->Unit(benchmark::kMicrosecond);

// The waterfall's re-pick on a load: the best ready unit of 20.
void BM_RepickAmongTwentyUnits(benchmark::State& state) {
    AdUnitList units;
    // The second argument cycles from 0 to 0.006, and its top value falls on unit-6 and unit-13.
    // Since 6 is divisible by 3, unit-6 is not ready, which leaves unit-13 as the one ready unit
    // with 0.006.
    for (int i = 0; i < 20; ++i) {
        auto unit =
            std::make_shared<AdsTestSupport::FakeRewarded>("unit-" + std::to_string(i), 0.001 * (i % 7));
        unit->ready = i % 3 != 0;
        units.push_back(unit);
    }
    HighestRevenueSelectionStrategy strategy;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto before = BenchAllocationCount();
        benchmark::DoNotOptimize(strategy.PickBest(units));
        allocations += BenchAllocationCount() - before;
    }
    state.counters["allocs_per_pick"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RepickAmongTwentyUnits)->Unit(benchmark::kNanosecond);

} // namespace
