// One cloud synchronization pass over 20 in-process synchronizables (every mode, each producing a
// result), with the delivery of the held results, in time and allocations per pass.
#include "bench/support/AllocationCounter.h"
#include "services/cloud/sync/CloudSynchronizer.h"
#include "tests/services/cloud/CloudTestSupport.h"

#include <benchmark/benchmark.h>

namespace {

using namespace CloudTests;
namespace Sync = KorvaneModules::KorvaneCloud::Synchronization;

class Reachable final : public KorvaneModules::RuntimeTools::IEngineApplication {
public:
    void Quit() override {}
    std::string GetEngineVersion() override { return "bench"; }
    KorvaneModules::RuntimeTools::NetworkReachability GetInternetReachability() override {
        return KorvaneModules::RuntimeTools::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
};

class Producer final : public Sync::ICloudSynchronizable {
public:
    explicit Producer(AuthenticationMode mode) : mode_(mode) {}
    AuthenticationMode GetAuthenticationMode() override { return mode_; }
    Sync::SynchronizationFrequency GetSynchronizationFrequency() override {
        return Sync::SynchronizationFrequency::Resume;
    }
    Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) override {
        result->value = std::make_shared<int>(++produced_);
        co_return;
    }
    void OnNewData(std::shared_ptr<void> data) override { benchmark::DoNotOptimize(data); }

private:
    AuthenticationMode mode_;
    int produced_ = 0;
};

void BM_PassOfTwentySynchronizables(benchmark::State& state) {
    auto providers = std::make_shared<AuthenticationProviderRepository>();
    for (auto mode :
         {AuthenticationMode::DeviceRegistration, AuthenticationMode::Device, AuthenticationMode::User})
        providers->Register(std::make_shared<FakeProvider>(mode, "part"));
    Sync::CloudSynchronizableSystemBuilder builder(
        providers, std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>(),
        std::make_shared<Reachable>());
    builder.stateStorage = std::make_shared<MemoryString>();
    auto system = std::static_pointer_cast<Sync::CloudSynchronizableSystem>(builder.Build());
    const AuthenticationMode modes[] = {AuthenticationMode::None, AuthenticationMode::DeviceRegistration,
                                        AuthenticationMode::Device, AuthenticationMode::User};
    for (int i = 0; i < 20; ++i)
        system->cloudSynchronizer->RegisterCloudSynchronizable(std::make_shared<Producer>(modes[i % 4]),
                                                               i % 3);
    const std::uint64_t allocationsBefore = BenchAllocationCount();
    for (auto _ : state) {
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        Fibers::Fiber fiber;
        fiber.Start(system->cloudSynchronizer->Synchronize(result, true));
        while (!fiber.IsTerminated())
            fiber.Step();
        system->cloudSynchronizableDataDistributor->Deliver();
        benchmark::DoNotOptimize(result->value);
    }
    state.counters["allocs/pass"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PassOfTwentySynchronizables)->Unit(benchmark::kMicrosecond);

} // namespace
