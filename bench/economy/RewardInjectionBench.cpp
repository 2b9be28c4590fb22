/*
 * Measures how long a feature's configuration takes to serve when thousands of its rewards must be
 * replaced by rule, on a first serve and on repeated ones. A fixture fills an in-memory repository
 * with rules and reward records, then assembles the real resolving classes around it and asks
 * their factory for one feature's controller. Both benchmarks request the same type from that
 * controller; they differ in whether it is reset before each request. Building the fixture is
 * outside the timing.
 */
#include "bench/support/AllocationCounter.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/level_rush/LevelRushTierRecords.h"
#include "liveops/reward_injection/RewardInjectionFeatures.h"
#include "liveops/reward_injection/game/RewardInjectionClient.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace RI = KorvaneModules::RewardInjection;
namespace Configuration = KorvaneModules::Configuration;
using KorvaneModules::LevelRush::LevelRushReward;

// A module of 5,000 reward records: every other one an injectable item, the rest real items.
struct RewardsModule {
    // Starts as an empty list rather than as no value, because the fixture appends through the
    // optional without checking it.
    std::optional<std::vector<LevelRushReward>> Rewards = std::vector<LevelRushReward>();
};
// Describes the record's JSON form, with Rewards under the key "r". A member added to the record
// needs a Field of its own here to be part of that form.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardsModule>& r) {
    r.Name("RewardInjectionBench.RewardsModule").Field("r", &RewardsModule::Rewards);
}

// Plays both the factory and the repository it hands out, so one object answers for the rules and
// for the module being served.
struct Repository final : Configuration::IConfigurationRepositoryGetter,
                          Configuration::IConfigurationGetterFactory {
    // Chosen by exact type, with null for any other. The pointers are the stored objects
    // themselves, not copies, and their type is erased, so the caller must cast back to the type
    // it asked for.
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        if (type == typeid(RI::Configs::RewardInjectionConfig)) return config;
        return type == typeid(RewardsModule) ? module : nullptr;
    }
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return self.lock();
    }
    // Weak on purpose: a shared pointer to itself would keep the repository alive forever. It must
    // be set before GetRepositoryGetter is called, which otherwise returns null.
    std::weak_ptr<Repository> self;
    std::shared_ptr<RI::Configs::RewardInjectionConfig> config =
        std::make_shared<RI::Configs::RewardInjectionConfig>();
    std::shared_ptr<RewardsModule> module = std::make_shared<RewardsModule>();
};

// The back end's clock the manager reads; the bench lists no feature.
struct FixedServerTime final : KorvaneModules::FeatureManager::ITimeSource {
    // Both clocks return the same constant and the setters do nothing, so time stands still for
    // the whole run.
    std::int32_t ServerTime() override { return 1'700'000'000; }
    std::int32_t StabilizedServerTime() override { return 1'700'000'000; }
    bool HasServerTime() override { return true; }
    void SetServerTime(std::int32_t) override {}
    void SyncStabilizedTime() override {}
};

// Holds the assembled feature and keeps its parts alive for a benchmark. The members declared with
// initializers exist before the constructor's body runs; factory and controller stay null until
// its last lines.
struct Stack {
    Stack() {
        repository->self = repository;
        RI::Features::RewardReflection::MarkRewardRecord<LevelRushReward>("Type", "Amount");
        // Gives every injectable id the same single rule, "Default" to 5 coins, so each of them
        // has something to resolve to.
        for (const auto& id : RI::RewardInjectionGameItems::GetRewardInjectionGameItemsIds()) {
            RI::Configs::RuleBasedItemsConfig item;
            item.Item = id;
            item.RulesBasedItems->push_back({std::string("Default"), "Coin", 5});
            repository->config->Items->push_back(item);
        }
        const char* real[] = {"Inventory|Star", "Inventory|Life", "Inventory|BoosterShuffle",
                              "Inventory|Coin"};
        // Even positions take the first 100 injectable ids in turn, so the id list must have at
        // least 100, and each appears 25 times. Odd positions join a name and a number: 1 gives
        // "Inventory|Star1" and 251 gives "Inventory|Life1". That makes 500 distinct real ids, 5
        // times each, so both kinds contain duplicates to merge. Amounts run from 1 to 7.
        for (int i = 0; i < 5000; ++i) {
            const std::string id =
                i % 2 == 0 ? RI::RewardInjectionGameItems::GetRewardInjectionGameItemsIds()[(i / 2) % 100]
                           : std::string(real[(i / 2) % 4]) + std::to_string(i % 250);
            repository->module->Rewards->push_back({id, 1 + i % 7});
        }
        // Looks up the configuration on each call and holds its own reference to the repository,
        // so the mappers can keep this function after the constructor returns.
        auto source = [repository = repository] { return repository->config; };
        auto cache = std::make_shared<RI::Rules::RuleCheckerRegistryCache>();
        auto registry = std::make_shared<RI::Rules::RuleCheckerRegistry>(
            cache, std::make_shared<RI::Rules::RuleCheckerState>());
        auto rules = std::make_shared<RI::Rules::RuleMapper>(source, registry, nullptr);
        auto items = std::make_shared<RI::RuleBasedItems::RuleBasedItemMapper>(source, nullptr);
        auto exclusions = std::make_shared<RI::Multipliers::ItemMultiplierExcludedFeaturesMapper>(source);
        // The mappers are built once the rules above are complete and before the controllers that
        // use them are put together.
        rules->Build();
        items->Build();
        exclusions->Build();
        auto aggregator = std::make_shared<Client::RewardInjection::ItemsAggregator>();
        auto single = std::make_shared<RI::Features::InjectableItemControllerForGameItemAmount>(
            std::make_shared<RI::RuleBasedItems::InjectableItemResolver>(items, nullptr),
            std::make_shared<RI::ItemChecker>(),
            std::make_shared<RI::Multipliers::ItemMultiplierProviderRegistry>(
                std::make_shared<RI::Multipliers::DefaultMultiplier>(), exclusions));
        // The controllers are nested: the list controller uses the single-item one, and the
        // replacement controller reaches the list through a general one. The list and the
        // replacement share one aggregator.
        auto list = std::make_shared<RI::Features::InjectableItemControllerForGameItemAmountList>(
            single, aggregator,
            std::make_shared<RI::Features::DefaultHandlerForNoneResolvedInjectableItem>());
        auto replacement = std::make_shared<RI::Features::ItemsReplacementController>(
            std::make_shared<RI::Features::InjectableItemController>(list), aggregator);
        // The id here must be the one passed to Controller below, and the type must be registered
        // before SetUpFeatureRegistration runs.
        features->RegisterSupportedConfig<RewardsModule>("bench-feature");
        factory = std::make_shared<RI::Features::ReflectionRewardInjectionFeatureControllerFactory>(
            repository, featureManager, replacement, rules, nullptr, nullptr, resets, features, nullptr);
        factory->SetUpFeatureRegistration();
        controller = factory->Controller("bench-feature");
    }

    // A manager without stores or providers: the served configuration never asks it for a feature.
    std::shared_ptr<KorvaneModules::FeatureManager::FeatureManager> featureManager =
        std::make_shared<KorvaneModules::FeatureManager::FeatureManager>(std::make_shared<FixedServerTime>(),
                                                                         nullptr, nullptr, nullptr, nullptr,
                                                                         nullptr, nullptr, nullptr, nullptr);
    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
    std::shared_ptr<RI::Features::RewardInjectionSupportedFeatures> features =
        std::make_shared<RI::Features::RewardInjectionSupportedFeatures>();
    std::shared_ptr<RI::ResetTriggers::ResetTriggerComposite> resets =
        std::make_shared<RI::ResetTriggers::ResetTriggerComposite>();
    std::shared_ptr<RI::Features::ReflectionRewardInjectionFeatureControllerFactory> factory;
    std::shared_ptr<RI::Features::FeatureController> controller;
};

// The descriptor tells the controller which configuration is wanted; here it is the module's, the
// type registered by the fixture.
const KorvaneModules::JSON::TypeDescriptor* ModuleType() {
    return &KorvaneModules::JSON::TypeOf<RewardsModule>();
}

// The first serve after a reset: the original is copied through its JSON form twice, walked and
// its 5,000 rewards resolved and merged.
void BM_RewardInjectionFirstServeOf5000Rewards(benchmark::State& state) {
    Stack stack;
    std::int64_t serves = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        // Without this, only the first pass would do the full work and the rest would measure the
        // cached path. The reset itself is part of the time and the count.
        stack.controller->Reset();
        benchmark::DoNotOptimize(stack.controller->GetConfig(ModuleType()));
        ++serves;
    }
    state.counters["allocs_per_serve"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(serves ? serves : 1));
}
BENCHMARK(BM_RewardInjectionFirstServeOf5000Rewards)->Unit(benchmark::kMicrosecond);

// Every later serve with unchanged rule sets: the eligible sets are listed and compared.
void BM_RewardInjectionCachedServeOf5000Rewards(benchmark::State& state) {
    Stack stack;
    // Serves once before the count is read, so the expensive first build is left out and each pass
    // in the loop finds a result already prepared.
    benchmark::DoNotOptimize(stack.controller->GetConfig(ModuleType()));
    std::int64_t serves = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(stack.controller->GetConfig(ModuleType()));
        ++serves;
    }
    // The fallback to 1 avoids a division by zero if the loop made no pass.
    state.counters["allocs_per_serve"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(serves ? serves : 1));
}
BENCHMARK(BM_RewardInjectionCachedServeOf5000Rewards)->Unit(benchmark::kMicrosecond);

} // namespace
