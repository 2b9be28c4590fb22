/*
 * Gives reward-injection tests in-memory services and short builders for config records. A test
 * describes rule sets and items with Set and Item, puts them into a config, and either builds the
 * maps itself through Rules or hands Repository, Factory and LifeCycle to the system composer. The
 * config is held by shared pointer, so edits reach the code under test without new wiring, but
 * they take effect once a build or a run reads them. The doubles keep their state in public
 * fields, which tests read and change directly.
 */
#pragma once

// Small doubles shared by the reward-injection tests: a module source, a recording logger and a
// rule checker whose answer the test sets.

#include "economy/game_items/GameItemAmount.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/reward_injection/RewardInjectionLogger.h"
#include "liveops/reward_injection/RewardInjectionRules.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace RewardInjectionTest {

using KorvaneModules::RewardInjection::Configs::RewardInjectionConfig;

// All levels go into one list with the level as prefix, so a test can compare severity, text and
// order in a single expectation.
struct RecordingLogger final : KorvaneModules::RewardInjection::Logs::IRewardInjectionLogger {
    void Log(const std::string& m) override { logged.push_back("Debug:" + m); }
    void Error(const std::string& m) override { logged.push_back("Error:" + m); }
    void Warning(const std::string& m) override { logged.push_back("Warning:" + m); }
    void ClientErrorEvent(const std::string& m) override { logged.push_back("ClientError:" + m); }
    std::vector<std::string> logged;
};

// Counts how often it is asked and can call back into the test in the middle of a check. That is
// how tests observe state that exists only while a rule is being evaluated.
struct Checker final : KorvaneModules::RewardInjection::Rules::IRewardInjectionRuleChecker {
    Checker(std::string id, bool answer) : id_(std::move(id)), answer(answer) {}
    std::string Id() const override { return id_; }
    bool SatisfiesRule() override {
        ++calls;
        // Calling an empty std::function throws, so the callback is skipped unless a test set one.
        if (during) during();
        return answer;
    }
    std::string id_;
    bool answer;
    int calls = 0;
    std::function<void()> during;
};

// Serves both as the repository and as its getter. The version stays 1 whatever a test changes, so
// raising the updated signal is the way to announce an edit.
struct Repository final : KorvaneModules::Configuration::IConfigurationRepository,
                          KorvaneModules::Configuration::IConfigurationRepositoryGetter {
    std::int32_t GetVersion() override { return 1; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated; }
    // The pointer comes back without its type, so an entry in modules has to be stored under the
    // type it really points to. A type that is not listed gives null.
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        if (type == typeid(RewardInjectionConfig)) return config;
        auto it = modules.find(type);
        return it == modules.end() ? nullptr : it->second;
    }
    Engine::Signal<> updated;
    std::shared_ptr<RewardInjectionConfig> config = std::make_shared<RewardInjectionConfig>();
    std::unordered_map<std::type_index, std::shared_ptr<void>> modules;
};

// Hands out the repository it was given and not a new one. A composer that also receives that
// repository directly therefore sees the same config on both paths.
struct Factory final : KorvaneModules::Configuration::IConfigurationGetterFactory {
    explicit Factory(std::shared_ptr<Repository> r) : repository(std::move(r)) {}
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        return repository;
    }
    std::shared_ptr<Repository> repository;
};

// BootWasCompleted raises the very signal that BootCompleted exposes, which lets a test start the
// boot-driven run by hand. The previous session is reported as having booted fully.
struct LifeCycle final : KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return bootCompleted; }
    void BootWasCompleted() override { bootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, bootCompleted;
};

// An empty rule vector leaves a set with no conditions, and the mapper treats such a set as
// eligible.
inline KorvaneModules::RewardInjection::Configs::RuleSetConfig Set(std::string name,
                                                                   std::vector<std::string> rules) {
    KorvaneModules::RewardInjection::Configs::RuleSetConfig set;
    set.Name = std::move(name);
    // Taken by non-const reference so that the strings can be moved out of the parameter, which
    // this function owns.
    for (auto& rule : rules)
        set.Rules->push_back({std::move(rule)});
    return set;
}

// One line of an item's table in reading order: {"A", "Coin", 50} means 50 Coin when set A
// applies.
struct Row {
    std::string rule, item;
    int amount;
};

// Rows keep the order in which they are given, and repeated rules are passed through unchecked, so
// a test can build the faulty tables that the mapper must reject.
inline KorvaneModules::RewardInjection::Configs::RuleBasedItemsConfig Item(std::string injectable,
                                                                           std::vector<Row> rows) {
    KorvaneModules::RewardInjection::Configs::RuleBasedItemsConfig item;
    item.Item = std::move(injectable);
    for (auto& row : rows)
        item.RulesBasedItems->push_back({row.rule, row.item, row.amount});
    return item;
}

// The rule machinery over one module the test edits.
struct Rules {
    // The getters capture this and read the config member at the time of the call. A copied or
    // moved Rules would keep mappers that look into the original object, so an instance has to
    // stay where it was made. The registry, logger and config already exist here, because member
    // initialisers run before the constructor body.
    Rules() {
        mapper = std::make_shared<KorvaneModules::RewardInjection::Rules::RuleMapper>(
            [this] { return config; }, registry, logger);
        items = std::make_shared<KorvaneModules::RewardInjection::RuleBasedItems::RuleBasedItemMapper>(
            [this] { return config; }, logger);
        resolver = std::make_shared<KorvaneModules::RewardInjection::RuleBasedItems::InjectableItemResolver>(
            items, logger);
        exclusions = std::make_shared<
            KorvaneModules::RewardInjection::Multipliers::ItemMultiplierExcludedFeaturesMapper>(
            [this] { return config; });
        multipliers =
            std::make_shared<KorvaneModules::RewardInjection::Multipliers::ItemMultiplierProviderRegistry>(
                std::make_shared<KorvaneModules::RewardInjection::Multipliers::DefaultMultiplier>(),
                exclusions);
    }
    // A throw from one step skips those after it. Tests that expect a failure therefore build the
    // single mapper concerned.
    void Build() {
        mapper->Build();
        items->Build();
        exclusions->Build();
    }
    // Returns the checker so that a test can change its answer or read its call count. For an id
    // that is already registered the registry keeps the first checker, and the one returned here
    // is not consulted.
    std::shared_ptr<Checker> Add(std::string id, bool answer) {
        auto checker = std::make_shared<Checker>(std::move(id), answer);
        registry->AddToRegistry(checker);
        return checker;
    }

    std::shared_ptr<RewardInjectionConfig> config = std::make_shared<RewardInjectionConfig>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    // The cache and the state must stay above the registry, whose initialiser takes both.
    std::shared_ptr<KorvaneModules::RewardInjection::Rules::RuleCheckerRegistryCache> cache =
        std::make_shared<KorvaneModules::RewardInjection::Rules::RuleCheckerRegistryCache>();
    std::shared_ptr<KorvaneModules::RewardInjection::Rules::RuleCheckerState> state =
        std::make_shared<KorvaneModules::RewardInjection::Rules::RuleCheckerState>();
    std::shared_ptr<KorvaneModules::RewardInjection::Rules::RuleCheckerRegistry> registry =
        std::make_shared<KorvaneModules::RewardInjection::Rules::RuleCheckerRegistry>(cache, state);
    std::shared_ptr<KorvaneModules::RewardInjection::Rules::RuleMapper> mapper;
    std::shared_ptr<KorvaneModules::RewardInjection::RuleBasedItems::RuleBasedItemMapper> items;
    std::shared_ptr<KorvaneModules::RewardInjection::RuleBasedItems::InjectableItemResolver> resolver;
    std::shared_ptr<KorvaneModules::RewardInjection::Multipliers::ItemMultiplierExcludedFeaturesMapper>
        exclusions;
    std::shared_ptr<KorvaneModules::RewardInjection::Multipliers::ItemMultiplierProviderRegistry> multipliers;
};

// Inv and Injectable differ in the type half of the id alone: "Inventory" here, "RI" below.
inline KorvaneModules::GameItems::GameItemAmount Inv(std::string item, int amount) {
    return {KorvaneModules::GameItems::GameItemId("Inventory", std::move(item)), amount};
}
inline KorvaneModules::GameItems::GameItemAmount Injectable(std::string item, int amount) {
    return {KorvaneModules::GameItems::GameItemId("RI", std::move(item)), amount};
}

// Returns the same factor on each call, so a different number from the multiplier registry must
// come from its default.
struct FixedMultiplier final : KorvaneModules::RewardInjection::Multipliers::IItemMultiplierProvider {
    explicit FixedMultiplier(int v) : value(v) {}
    std::int32_t Get() override { return value; }
    int value;
};

} // namespace RewardInjectionTest
