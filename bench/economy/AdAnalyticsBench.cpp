/*
 * Measures the time and the allocations of building a rewarded video's impression event, first
 * alone and then with logging. Both benchmarks prepare the same ad record and placement context
 * once, before the loop, so filling those strings is not part of the result. Allocations are
 * summed as differences of a running count within each pass and averaged over the iterations at
 * the end.
 */
#include "bench/support/AllocationCounter.h"
#include "economy/ads/analytics/AdAnalyticsEvents.h"
#include "economy/ads/mediation/MediationEvents.h"
#include "services/analytics/LoggingAnalytics.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace KorvaneModules;

AdsMediation::AdInfo Impression() {
    AdsMediation::AdInfo info;
    info.MediationName = "Applovin";
    info.AdFormat = "REWARDED";
    info.Revenue = 0.0025;
    info.RevenuePrecision = "exact";
    info.UniqueIdentifier = "9b2f6c1e-3d4a-4f7e-8a21-55c0d7e3b9aa";
    info.AdUnitIdentifier = "a1b2c3d4e5f60718";
    info.NetworkName = "Stand-in";
    info.CreativeId = "creative-1";
    info.Placement = "LevelWon";
    return info;
}

AdsAnalytics::AdClientContext Context() {
    AdsAnalytics::AdClientContext context;
    context.TransactionId = "4f1c2b7e-0a9d-4e51-9c3b-2d6f8e1a7b40";
    context.Location = "Aftermath";
    // Rewards is handed over as finished JSON text, here one entry of 25 coins; the raw string
    // literal keeps its quotes unescaped.
    context.Rewards = R"([{"ItemType":"Coin","Amount":25}])";
    context.AdsContext = "Aftermath";
    return context;
}

// One rewarded video's "adImpressionStarted": the event built from the SDK's record and the
// placement's context.
void BM_BuildOneImpressionEvent(benchmark::State& state) {
    const AdsMediation::AdInfo info = Impression();
    // The event receives this context by address, so it is declared outside the loop, where it
    // outlives each event built from it.
    const AdsAnalytics::AdClientContext context = Context();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto before = BenchAllocationCount();
        auto event = std::make_shared<AdsAnalytics::AdImpressionStartedEvent>(info, &context,
                                                                              Ads::AdFormat::RewardedVideo);
        benchmark::DoNotOptimize(event);
        // Read while the event is still alive: its release at the end of the pass is timed but
        // comes after this reading.
        allocations += BenchAllocationCount() - before;
    }
    // An average over all passes: 300 allocations in 100 iterations are reported as 3.
    state.counters["allocs_per_event"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BuildOneImpressionEvent)->Unit(benchmark::kMicrosecond);

// The same, then logged as the game logs its events (the line with every parameter).
void BM_BuildAndLogOneImpressionEvent(benchmark::State& state) {
    const AdsMediation::AdInfo info = Impression();
    const AdsAnalytics::AdClientContext context = Context();
    // One logger serves all passes, so constructing it is neither timed nor counted.
    Analytics::LoggingAnalytics analytics;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto before = BenchAllocationCount();
        analytics.LogEvent(std::make_shared<AdsAnalytics::AdImpressionStartedEvent>(
            info, &context, Ads::AdFormat::RewardedVideo));
        allocations += BenchAllocationCount() - before;
    }
    state.counters["allocs_per_event"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BuildAndLogOneImpressionEvent)->Unit(benchmark::kMicrosecond);

} // namespace
