/*
 * Defines the steps that decide what a placeholder item becomes, split into narrow interfaces that
 * one class often implements together. The mapper classes have a Build that reads a ConfigSource
 * into a map and a query side that answers from it, so a query before the first Build sees an
 * empty map. Control runs from the rule registry, which caches checker answers, to RuleMapper,
 * which lists eligible rule sets, to InjectableItemResolver, which picks a row from the item map.
 * RuleCheckerState is shared by pointer so that other code can see when a check is running.
 */
#pragma once

// What the back end's reward-injection configuration says: which rule sets the player is in and
// what each injectable item becomes under them, plus the per-item multipliers.

#include "core/fibers/Routine.h"
#include "liveops/reward_injection/RewardInjectionConfig.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}

namespace KorvaneModules::RewardInjection {

namespace Logs {
class IRewardInjectionLogger;
}

namespace Constants {
struct RewardInjectionConstants {
    // Ties two places together: GetEligibleRules appends this name and the resolver looks up rows
    // under it, so fallback rows in the configuration must spell it exactly like this.
    static constexpr const char* DEFAULT_RULE_NAME = "Default";
    static constexpr const char* NO_ITEM_NAME = "None";
    static constexpr const char* INVENTORY_IDENTIFIER = "Inventory";
    static constexpr const char* UNDEFINED_FEATURE_TYPE = "Undefined";
};
} // namespace Constants

class RewardInjectionException : public System::Exception {
public:
    explicit RewardInjectionException(const std::string& message) : System::Exception(message) {}
};

// The placeholder items "RI_001" to "RI_100" that features name where a real reward stands.
struct RewardInjectionGameItems {
    static constexpr const char* DOMAIN_NAME = "RI";
    static constexpr const char* DELIMITER = "_";
    // Both ends are inclusive, so there are 100 ids; the id list and ItemChecker share these
    // bounds.
    static constexpr int ITEM_NAME_SUFFIX_STARTING_NUMBER = 1;
    static constexpr int ITEM_NAME_SUFFIX_ENDING_NUMBER = 100;
    static const std::vector<std::string>& GetRewardInjectionGameItemsIds();
    static std::vector<std::string> GetRewardInjectionGameItemsIdsSerializedIds();
};

class IRewardInjectableItemChecker {
public:
    virtual ~IRewardInjectableItemChecker() = default;
    // itemId is the item part of an id; the comparison is exact.
    virtual bool IsInjectableItem(const std::string& itemId) const = 0;
};

class ItemChecker final : public IRewardInjectableItemChecker {
public:
    bool IsInjectableItem(const std::string& itemId) const override;
};

namespace Model {
// Amount depends on the stage: in a configured row it is a factor for each unit of the
// placeholder, in the resolver's result it is the finished product.
struct RewardInjectionItemAmount {
    std::string Item;
    std::int32_t Amount = 0;
    bool operator==(const RewardInjectionItemAmount&) const = default;
};
} // namespace Model

// ---- rules ------------------------------------------------------------------------------------

namespace Rules {

class IRewardInjectionRuleId {
public:
    virtual ~IRewardInjectionRuleId() = default;
    virtual std::string Id() const = 0;
};

// Inherits virtually, so a checker that also gets IRewardInjectionRuleId by another virtual path
// still has one Id().
class IRewardInjectionRuleChecker : public virtual IRewardInjectionRuleId {
public:
    virtual bool SatisfiesRule() = 0;
};

// The one property of IRewardInjectionRuleId, by name.
struct RuleIdPropertyNameFetcher {
    static std::string IdPropertyName();
};

// True only while a checker runs: injection stays off meanwhile.
struct RuleCheckerState {
    bool isRuleCheckingActive = false;
};

class IRuleCheckerRegistryCache {
public:
    virtual ~IRuleCheckerRegistryCache() = default;
    virtual bool HasValidCache(const std::string& rule) const = 0;
    // RuleCheckerRegistryCache gives false both for a stored false and for a rule with no answer,
    // so HasValidCache has to be asked first.
    virtual bool IsRuleSatisfied(const std::string& rule) const = 0;
    virtual void SaveToCache(const std::string& rule, bool value) = 0;
};

class IRewardInjectionRuleCheckerRegistryCacheResetter {
public:
    virtual ~IRewardInjectionRuleCheckerRegistryCacheResetter() = default;
    // Stored answers carry no expiry: without this call the first answer for a rule stays for the
    // life of the cache, even when the condition its checker tests has changed.
    virtual void ClearCache() = 0;
};

class RuleCheckerRegistryCache final : public IRuleCheckerRegistryCache,
                                       public IRewardInjectionRuleCheckerRegistryCacheResetter {
public:
    bool HasValidCache(const std::string& rule) const override { return answers_.contains(rule); }
    bool IsRuleSatisfied(const std::string& rule) const override;
    void SaveToCache(const std::string& rule, bool value) override { answers_[rule] = value; }
    void ClearCache() override { answers_.clear(); }

private:
    std::unordered_map<std::string, bool> answers_;
};

class IRuleCheckerRegistry {
public:
    virtual ~IRuleCheckerRegistry() = default;
    // Not const, since asking may run a checker, raise the shared flag and fill the cache.
    virtual bool IsRuleSatisfied(const std::string& rule) = 0;
};

class IRewardInjectionRuleCheckerRegisterer {
public:
    virtual ~IRewardInjectionRuleCheckerRegisterer() = default;
    virtual void AddToRegistry(std::shared_ptr<IRewardInjectionRuleChecker> checker) = 0;
};

class RuleCheckerRegistry final : public IRuleCheckerRegistry, public IRewardInjectionRuleCheckerRegisterer {
public:
    // Neither pointer may be null: both are used unchecked once a registered rule is asked for.
    RuleCheckerRegistry(std::shared_ptr<IRuleCheckerRegistryCache> cache,
                        std::shared_ptr<RuleCheckerState> state)
        : cache_(std::move(cache)), state_(std::move(state)) {}
    bool IsRuleSatisfied(const std::string& rule) override;
    // The first checker of an id stays.
    void AddToRegistry(std::shared_ptr<IRewardInjectionRuleChecker> checker) override;

private:
    std::unordered_map<std::string, std::shared_ptr<IRewardInjectionRuleChecker>> checkers_;
    std::shared_ptr<IRuleCheckerRegistryCache> cache_;
    std::shared_ptr<RuleCheckerState> state_;
};

class IRuleMapper {
public:
    virtual ~IRuleMapper() = default;
    virtual ::Fibers::Routine BuildRuleMap() = 0;
};

class IRewardInjectionEligibleRulesGetter {
public:
    virtual ~IRewardInjectionEligibleRulesGetter() = default;
    // The eligible rule sets in configuration order, "Default" last.
    virtual std::vector<std::string> GetEligibleRules() = 0;
};

} // namespace Rules

// The current module, read undecorated: this configuration is never injected itself.
using ConfigSource = std::function<std::shared_ptr<Configs::RewardInjectionConfig>()>;
ConfigSource ConfigFrom(std::shared_ptr<Configuration::IConfigurationGetterFactory> factory);

// Map builds fill a new map and swap it in only when the whole module reads cleanly, so a bad
// update keeps the last good map; the failure is reported once as a client error and raised.
class MapBuildError : public RewardInjectionException {
public:
    using RewardInjectionException::RewardInjectionException;
};

namespace Rules {

// Both interfaces work on the same map, so the object that is built must be the one asked for
// eligible rules.
class RuleMapper final : public IRuleMapper, public IRewardInjectionEligibleRulesGetter {
public:
    RuleMapper(ConfigSource config, std::shared_ptr<IRuleCheckerRegistry> registry,
               std::shared_ptr<Logs::IRewardInjectionLogger> logger)
        : config_(std::move(config)), registry_(std::move(registry)), logger_(std::move(logger)) {}
    ::Fibers::Routine BuildRuleMap() override;
    // Does the whole work of BuildRuleMap and can be called directly where no coroutine is wanted.
    // Throws MapBuildError when a set name repeats.
    void Build();
    // Returns copies of the names, so the list stays usable when a later Build replaces the map.
    std::vector<std::string> GetEligibleRules() override;

private:
    ConfigSource config_;
    std::shared_ptr<IRuleCheckerRegistry> registry_;
    std::shared_ptr<Logs::IRewardInjectionLogger> logger_;
    // Rule set name → rule ids, in the order the sets were added.
    std::vector<std::pair<std::string, std::vector<std::string>>> ruleNameToRuleSetMap_;
};

} // namespace Rules

// ---- rule-based items -------------------------------------------------------------------------

namespace RuleBasedItems {

using InjectedItemsByRuleSet = std::unordered_map<std::string, Model::RewardInjectionItemAmount>;

class IRuleBasedItemMapper {
public:
    virtual ~IRuleBasedItemMapper() = default;
    virtual ::Fibers::Routine BuildRuleBasedItemMap() = 0;
};

class IRewardInjectionRuleBasedItemGetter {
public:
    virtual ~IRewardInjectionRuleBasedItemGetter() = default;
    // An item without an entry is a missing-key error.
    virtual const InjectedItemsByRuleSet&
    GetAllInjectedItemsForInjectableItem(const std::string& item) const = 0;
};

class RuleBasedItemMapper final : public IRuleBasedItemMapper, public IRewardInjectionRuleBasedItemGetter {
public:
    RuleBasedItemMapper(ConfigSource config, std::shared_ptr<Logs::IRewardInjectionLogger> logger)
        : config_(std::move(config)), logger_(std::move(logger)) {}
    ::Fibers::Routine BuildRuleBasedItemMap() override;
    void Build();
    // Returns a reference into the map, which the next successful Build replaces, so use it at
    // once and do not store it. Before the first Build any item raises the missing-key error.
    const InjectedItemsByRuleSet&
    GetAllInjectedItemsForInjectableItem(const std::string& item) const override;

private:
    ConfigSource config_;
    std::shared_ptr<Logs::IRewardInjectionLogger> logger_;
    // The outer key is the placeholder id, the inner key the rule set name. Both are unique, since
    // Build raises an error on a repeat.
    std::unordered_map<std::string, InjectedItemsByRuleSet> ruleBasedItemMap_;
};

class IRewardInjectionInjectableItemResolver {
public:
    virtual ~IRewardInjectionInjectableItemResolver() = default;
    // The order of eligibleRules is the priority, apart from Default, which InjectableItemResolver
    // tries last wherever it stands. amount is the number on the placeholder and multiplies that
    // of the chosen row. Throws when neither a listed rule nor Default supplies a row.
    virtual Model::RewardInjectionItemAmount GetInjectedItem(const std::vector<std::string>& eligibleRules,
                                                             const std::string& itemId,
                                                             std::int32_t amount) = 0;
};

class InjectableItemResolver final : public IRewardInjectionInjectableItemResolver {
public:
    // items must not be null; logger may be, and then errors are only thrown.
    InjectableItemResolver(std::shared_ptr<IRewardInjectionRuleBasedItemGetter> items,
                           std::shared_ptr<Logs::IRewardInjectionLogger> logger)
        : items_(std::move(items)), logger_(std::move(logger)) {}
    Model::RewardInjectionItemAmount GetInjectedItem(const std::vector<std::string>& eligibleRules,
                                                     const std::string& itemId, std::int32_t amount) override;

private:
    std::shared_ptr<IRewardInjectionRuleBasedItemGetter> items_;
    std::shared_ptr<Logs::IRewardInjectionLogger> logger_;
};

} // namespace RuleBasedItems

// ---- multipliers ------------------------------------------------------------------------------

namespace Multipliers {

class IItemMultiplierProvider {
public:
    virtual ~IItemMultiplierProvider() = default;
    // A call and not a stored number, so a provider can change its answer between uses.
    virtual std::int32_t Get() = 0;
};

class DefaultMultiplier final : public IItemMultiplierProvider {
public:
    std::int32_t Get() override { return 1; }
};

class IItemMultiplierExcludedFeaturesMapper {
public:
    virtual ~IItemMultiplierExcludedFeaturesMapper() = default;
    virtual ::Fibers::Routine BuildExcludedFeaturesMap() = 0;
};

class IItemMultiplierExcludedFeaturesGetter {
public:
    virtual ~IItemMultiplierExcludedFeaturesGetter() = default;
    virtual bool IsFeatureExcluded(const std::string& itemId, const std::string& featureType) const = 0;
};

// Takes no logger because its Build refuses nothing: repeated item entries are merged.
class ItemMultiplierExcludedFeaturesMapper final : public IItemMultiplierExcludedFeaturesMapper,
                                                   public IItemMultiplierExcludedFeaturesGetter {
public:
    explicit ItemMultiplierExcludedFeaturesMapper(ConfigSource config) : config_(std::move(config)) {}
    ::Fibers::Routine BuildExcludedFeaturesMap() override;
    void Build();
    bool IsFeatureExcluded(const std::string& itemId, const std::string& featureType) const override;

private:
    ConfigSource config_;
    // Item id to the feature types where its multiplier does not apply. A feature listed twice
    // does no harm, as the lookup only asks whether it is there.
    std::unordered_map<std::string, std::vector<std::string>> multiplierItemToExcludedFeatureMap_;
};

class IRewardInjectionItemMultiplierProviderRegistry {
public:
    virtual ~IRewardInjectionItemMultiplierProviderRegistry() = default;
    virtual void AddToRegistry(const std::string& itemId,
                               std::shared_ptr<IItemMultiplierProvider> provider) = 0;
};

class IRewardInjectionItemMultiplierProviderGetter {
public:
    virtual ~IRewardInjectionItemMultiplierProviderGetter() = default;
    // Ask again for each feature, since the same item can give its own provider in one and the
    // default in another. With ItemMultiplierProviderRegistry the reference is borrowed from the
    // registry's shared pointers, so do not keep it beyond the registry.
    virtual IItemMultiplierProvider& GetProvider(const std::string& itemId,
                                                 const std::string& featureType) = 0;
};

class ItemMultiplierProviderRegistry final : public IRewardInjectionItemMultiplierProviderRegistry,
                                             public IRewardInjectionItemMultiplierProviderGetter {
public:
    // defaultMultiplier must not be null, as GetProvider dereferences it unchecked; exclusions may
    // be null, and then no feature is excluded.
    ItemMultiplierProviderRegistry(std::shared_ptr<IItemMultiplierProvider> defaultMultiplier,
                                   std::shared_ptr<IItemMultiplierExcludedFeaturesGetter> exclusions)
        : defaultMultiplier_(std::move(defaultMultiplier)), exclusions_(std::move(exclusions)) {}
    // One registration per item id for the life of the registry: there is no removal, and a second
    // one throws even if the first stored a null provider.
    void AddToRegistry(const std::string& itemId, std::shared_ptr<IItemMultiplierProvider> provider) override;
    IItemMultiplierProvider& GetProvider(const std::string& itemId, const std::string& featureType) override;

private:
    std::shared_ptr<IItemMultiplierProvider> defaultMultiplier_;
    std::shared_ptr<IItemMultiplierExcludedFeaturesGetter> exclusions_;
    std::unordered_map<std::string, std::shared_ptr<IItemMultiplierProvider>> itemIdToMultiplierProviderMap_;
};

} // namespace Multipliers

} // namespace KorvaneModules::RewardInjection
