/*
 * Measures the feature manager over in-memory fakes, with a real metadata cache, provider registry
 * and analytics wrapper. A Stack fills the provider, the cache and the stored state first, then
 * builds the manager on them, registers the handler and activates the first features. One
 * benchmark raises the provider's update signal, and the other asks for the availability of
 * instances that are already active. Both count their passes and hand the total to a shared
 * report.
 */
#include "bench/support/AllocationCounter.h"
#include "bench/support/FeatureManagerFakes.h"
#include "liveops/feature_manager/FeatureManager.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace FM = KorvaneModules::FeatureManager;
using namespace BenchSupport::FeatureManagerFakes;
namespace LN = KorvaneModules::LocalNotifications;

struct State final : FM::FeatureInstanceCustomData {};
struct Meta final : FM::FeatureMetaData {};
struct TypeState final : FM::FeatureTypeCustomData {};
// These overloads share a namespace with the empty data types, so argument-dependent lookup finds
// them through the builder's template argument. Each type gets its own record name and is tied to
// its base.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<State>& r) {
    r.Name("FeatureManagerBench.State").Base<FM::FeatureInstanceCustomData>();
}
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Meta>& r) {
    r.Name("FeatureManagerBench.Meta").Base<FM::FeatureMetaData>();
}
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TypeState>& r) {
    r.Name("FeatureManagerBench.TypeState").Base<FM::FeatureTypeCustomData>();
}

// The type string must equal the Type given to the features in Stack, since that is what pairs
// them with this handler. Allowing multiple instances lets 50 features of the one type be active
// together.
struct Handler final : FM::IFeatureTypeHandlerOf<State, Meta, TypeState> {
    std::string FeatureType() const override { return "bench"; }
    bool AllowMultipleFeatureInstances() const override { return true; }
};

// A manager with the bench type registered, `listed` available features (the first `activated`
// of them activated) and `deactivated` deactivated ids of features no longer listed.
struct Stack {
    // Needs activated to be no larger than listed, because the activation loop indexes the
    // provider's list with no check. The handler is registered before any feature is activated
    // with it.
    Stack(int listed, int activated, int deactivated) {
        registry->Register(provider);
        // The "ended-" prefix keeps these ids apart from the "feature-" ids, so no listed feature
        // counts as deactivated.
        for (int i = 0; i < deactivated; ++i)
            stateProvider->state->DeactivatedFeatures->push_back("ended-" + std::to_string(i));
        for (int i = 0; i < listed; ++i) {
            auto feature = std::make_shared<FM::FeatureData>();
            feature->Id = "feature-" + std::to_string(i);
            feature->Type = "bench";
            // Started 100 seconds ago and ending 86400 seconds, one day, ahead, so each feature is
            // within its window at the clock's present time.
            feature->StartUnixTime = clock->now - 100;
            feature->EndUnixTime = clock->now + 86400;
            feature->MaxDuration = 3600;
            feature->MetaVersion = 1;
            (*feature->MetaData)["goal"] = i;
            provider->available.push_back(feature);
            cache->Set(*feature);
        }
        manager = std::make_unique<FM::FeatureManager>(
            clock, stateProvider, std::make_shared<Availability>(),
            std::make_shared<FM::Analytics::FeatureManagerAnalytics>(
                std::make_shared<Analytics>(),
                std::make_shared<FM::Analytics::FeatureReceivedEventLoggingStateHandler>(
                    std::make_shared<ReceivedStorage>())),
            nullptr, cache, std::make_shared<FM::UserSettingsDeactivatedFeaturesRepository>(stateProvider),
            registry, nullptr);
        manager->RegisterFeatureHandler(handler);
        for (int i = 0; i < activated; ++i)
            manager->ActivateFeature(handler, *provider->available[static_cast<std::size_t>(i)]);
    }
    ~Stack() {
        // The manager goes first, while the collaborators it was given still exist, and the static
        // instance is reset after it so that the next Stack starts clear.
        manager.reset();
        FM::FeatureManager::ResetInstance();
    }

    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<StateProvider> stateProvider = std::make_shared<StateProvider>();
    std::shared_ptr<FM::PersistedFeaturesMetaDataCache> cache =
        std::make_shared<FM::PersistedFeaturesMetaDataCache>(std::make_shared<Storage>());
    std::shared_ptr<FM::FeatureDataProviderRegistry> registry =
        std::make_shared<FM::FeatureDataProviderRegistry>();
    std::shared_ptr<Provider> provider = std::make_shared<Provider>();
    std::shared_ptr<Handler> handler = std::make_shared<Handler>();
    std::unique_ptr<FM::FeatureManager> manager;
};

// Divides by 1 when no pass ran, which avoids a division by zero.
void Report(benchmark::State& state, std::uint64_t before, std::int64_t runs) {
    state.counters["allocs_per_run"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}

// A new list of 200 features reaching a manager that remembers 500 deactivated ids: the received
// events, the refresh of the 50 activated instances and the expiry sweep.
void BM_FeatureManagerApplies200FeaturesWith500DeactivatedIds(benchmark::State& state) {
    // Activates feature-0 to feature-49 and leaves the other 150 merely listed.
    Stack stack(200, 50, 500);
    std::int64_t runs = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        stack.provider->updated.Raise();
        ++runs;
    }
    Report(state, before, runs);
}
BENCHMARK(BM_FeatureManagerApplies200FeaturesWith500DeactivatedIds)->Unit(benchmark::kMicrosecond);

// The availability of each of 50 activated instances' features.
void BM_FeatureManagerAvailabilityOf50ActiveInstances(benchmark::State& state) {
    Stack stack(50, 50, 0);
    // Fetched once before counting starts, so the loop pays for the availability queries and not
    // for building this list.
    const std::vector<FM::ActivatedFeature> active = stack.manager->GetActivatedFeatures(stack.handler);
    std::int64_t runs = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        for (const FM::ActivatedFeature& instance : active)
            benchmark::DoNotOptimize(
                stack.manager->GetAvailabilityForFeature(instance->GetFeatureData().get()));
        // One run is a sweep over all 50 instances; dividing allocs_per_run by 50 gives the figure
        // for one query.
        ++runs;
    }
    Report(state, before, runs);
}
BENCHMARK(BM_FeatureManagerAvailabilityOf50ActiveInstances)->Unit(benchmark::kMicrosecond);

} // namespace
