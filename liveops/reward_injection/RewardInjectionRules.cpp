/*
 * Turns the reward-injection configuration into lookup maps and answers from them what a
 * placeholder item becomes. Each Build reads the current module and replaces its map, so the
 * builds have to run before anything is resolved. GetEligibleRules asks the registered checkers
 * and returns rule set names in priority order, and GetInjectedItem uses that list to choose a row
 * and scale the amount. Multiplier lookup is separate and goes by item id and feature type. Rule
 * answers are cached between calls, so one stands until the cache is cleared.
 */
#include "liveops/reward_injection/RewardInjectionRules.h"

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/reward_injection/RewardInjectionLogger.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace KorvaneModules::RewardInjection {

namespace {

using Constants::RewardInjectionConstants;

// Lets the builds treat an absent list as empty. The result may point into the given optional, so
// its owner must outlive the loop; the builds hold the config pointer for that time.
template <class T> const std::vector<T>& ListOrEmpty(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> empty;
    return list ? *list : empty;
}

// Throws before the caller has moved its new map into place, which is what keeps the old one. The
// logger is optional; the exception is raised either way.
[[noreturn]] void FailBuild(const std::shared_ptr<Logs::IRewardInjectionLogger>& logger,
                            const std::string& message) {
    if (logger) logger->ClientErrorEvent(message);
    throw MapBuildError(message);
}

} // namespace

const std::vector<std::string>& RewardInjectionGameItems::GetRewardInjectionGameItemsIds() {
    // Built once on first use, so callers may hold the reference. The padding to three digits
    // gives RI_001 up to RI_100, and the buffer of 8 has room for them and the terminator.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> list;
        for (int n = ITEM_NAME_SUFFIX_STARTING_NUMBER; n <= ITEM_NAME_SUFFIX_ENDING_NUMBER; ++n) {
            char suffix[8];
            std::snprintf(suffix, sizeof suffix, "%03d", n);
            list.push_back(std::string(DOMAIN_NAME) + DELIMITER + suffix);
        }
        return list;
    }();
    return ids;
}

std::vector<std::string> RewardInjectionGameItems::GetRewardInjectionGameItemsIdsSerializedIds() {
    return GetRewardInjectionGameItemsIds();
}

// RI_042 gives 42 and passes; RI_000 and RI_101 have the right shape but fall outside the range.
// The prefix and length are written out here while the bounds come from RewardInjectionGameItems,
// so a change of name or digit count must be made in both places.
bool ItemChecker::IsInjectableItem(const std::string& itemId) const {
    // "RI_" and three digits from 001 to 100: a direct test, called for every item of every walk.
    if (itemId.size() != 6 || itemId.compare(0, 3, "RI_") != 0) return false;
    int number = 0;
    for (std::size_t i = 3; i < 6; ++i) {
        const char c = itemId[i];
        // RI_+42 has the right length but stops here, where a general number parser could take the
        // plus sign.
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return number >= RewardInjectionGameItems::ITEM_NAME_SUFFIX_STARTING_NUMBER &&
           number <= RewardInjectionGameItems::ITEM_NAME_SUFFIX_ENDING_NUMBER;
}

// Fetches the getter once but calls Get each time the source runs, so a build gets what the getter
// holds at that moment. A null factory, getter or module comes out as a null config.
ConfigSource ConfigFrom(std::shared_ptr<Configuration::IConfigurationGetterFactory> factory) {
    auto getter = factory ? factory->GetConfiguration<Configs::RewardInjectionConfig>() : nullptr;
    return [getter] { return getter ? getter->Get() : nullptr; };
}

namespace Rules {

std::string RuleIdPropertyNameFetcher::IdPropertyName() {
    // The interface is declared with exactly one property.
    return "Id";
}

bool RuleCheckerRegistryCache::IsRuleSatisfied(const std::string& rule) const {
    auto it = answers_.find(rule);
    return it != answers_.end() && it->second;
}

bool RuleCheckerRegistry::IsRuleSatisfied(const std::string& rule) {
    auto it = checkers_.find(rule);
    // An unregistered rule is unsatisfied, and that answer is not cached, so a checker added later
    // is picked up at the next call.
    if (it == checkers_.end()) return false;
    if (cache_->HasValidCache(rule)) return cache_->IsRuleSatisfied(rule);
    // Raised only around a real check, not for a cached answer. It has to drop on the throwing
    // path too, or it would stay raised after the failure. A check that throws leaves no cached
    // answer and runs again next time.
    state_->isRuleCheckingActive = true;
    bool answer = false;
    try {
        answer = it->second->SatisfiesRule();
    } catch (...) {
        state_->isRuleCheckingActive = false;
        throw;
    }
    state_->isRuleCheckingActive = false;
    cache_->SaveToCache(rule, answer);
    return answer;
}

void RuleCheckerRegistry::AddToRegistry(std::shared_ptr<IRewardInjectionRuleChecker> checker) {
    if (!checker) return;
    checkers_.try_emplace(checker->Id(), std::move(checker));
}

::Fibers::Routine RuleMapper::BuildRuleMap() {
    Build();
    co_return;
}

void RuleMapper::Build() {
    std::vector<std::pair<std::string, std::vector<std::string>>> map;
    std::unordered_set<std::string> names;
    // A null config skips the loop and still reaches the move at the end, so the map becomes
    // empty; only an exception keeps the old one.
    if (auto config = config_ ? config_() : nullptr) {
        for (const auto& set : ListOrEmpty(config->Rules)) {
            const std::string name = set.Name.value_or(std::string());
            // A missing name counts as the empty string, so two unnamed sets also collide.
            if (!names.insert(name).second)
                FailBuild(logger_, "Rule set " + name + " is defined more than once.");
            std::vector<std::string> rules;
            for (const auto& rule : ListOrEmpty(set.Rules))
                rules.push_back(rule.Rule.value_or(std::string()));
            map.emplace_back(name, std::move(rules));
        }
    }
    ruleNameToRuleSetMap_ = std::move(map);
}

std::vector<std::string> RuleMapper::GetEligibleRules() {
    std::vector<std::string> eligible;
    for (const auto& [name, rules] : ruleNameToRuleSetMap_) {
        // Starts true, so a set without rules is eligible. The call below stands left of && so
        // that it still runs once all is false.
        bool all = true;
        // Every rule is asked, so each answer lands in the cache.
        for (const auto& rule : rules)
            all = registry_->IsRuleSatisfied(rule) && all;
        if (all) eligible.push_back(name);
    }
    // Added without a check, so the resolver can count on a fallback. Before the first build the
    // result is just Default.
    eligible.emplace_back(RewardInjectionConstants::DEFAULT_RULE_NAME);
    return eligible;
}

} // namespace Rules

namespace RuleBasedItems {

::Fibers::Routine RuleBasedItemMapper::BuildRuleBasedItemMap() {
    Build();
    co_return;
}

void RuleBasedItemMapper::Build() {
    std::unordered_map<std::string, InjectedItemsByRuleSet> map;
    if (auto config = config_ ? config_() : nullptr) {
        for (const auto& entry : ListOrEmpty(config->Items)) {
            const std::string item = entry.Item.value_or(std::string());
            auto [rows, inserted] = map.try_emplace(item);
            if (!inserted) FailBuild(logger_, "Injectable item " + item + " is defined more than once.");
            for (const auto& row : ListOrEmpty(entry.RulesBasedItems)) {
                const std::string rule = row.Rule.value_or(std::string());
                // try_emplace keeps the first row and reports the second, so a repeated rule is
                // caught here and not silently overwritten.
                if (!rows->second
                         .try_emplace(rule, Model::RewardInjectionItemAmount{row.Item.value_or(std::string()),
                                                                             row.Amount})
                         .second)
                    FailBuild(logger_,
                              "Injectable item " + item + " has more than one row for " + rule + ".");
            }
        }
    }
    ruleBasedItemMap_ = std::move(map);
}

const InjectedItemsByRuleSet&
RuleBasedItemMapper::GetAllInjectedItemsForInjectableItem(const std::string& item) const {
    auto it = ruleBasedItemMap_.find(item);
    if (it == ruleBasedItemMap_.end())
        throw System::KeyNotFoundException("The given key '" + item + "' was not present in the dictionary.");
    return it->second;
}

Model::RewardInjectionItemAmount
InjectableItemResolver::GetInjectedItem(const std::vector<std::string>& eligibleRules,
                                        const std::string& itemId, std::int32_t amount) {
    const InjectedItemsByRuleSet& rows = items_->GetAllInjectedItemsForInjectableItem(itemId);
    const std::string defaultRule = RewardInjectionConstants::DEFAULT_RULE_NAME;
    const Model::RewardInjectionItemAmount* winner = nullptr;
    // The order of eligibleRules decides: with A, B and Default eligible and rows for B and
    // Default, B wins. Default is skipped so that it cannot win early, even if it is not last.
    for (const auto& rule : eligibleRules) {
        if (rule == defaultRule) continue;
        if (auto it = rows.find(rule); it != rows.end()) {
            winner = &it->second;
            break;
        }
    }
    const bool defaultEligible =
        std::find(eligibleRules.begin(), eligibleRules.end(), defaultRule) != eligibleRules.end();
    // Default's row is needed only when nothing else matched, so an item without one resolves
    // until a player has no matching rule set.
    if (winner == nullptr && defaultEligible) {
        auto it = rows.find(defaultRule);
        if (it == rows.end()) {
            if (logger_)
                logger_->Error("Injected item " + itemId + " definition does not have an entry for " +
                               defaultRule + ".");
            throw RewardInjectionException("Injected item " + itemId +
                                           " definition does not have an entry for Default");
        }
        winner = &it->second;
    }
    if (winner == nullptr) {
        if (logger_)
            logger_->Error("Default is not part of the eligible rules for item " + itemId +
                           ". It should always be the case.");
        throw RewardInjectionException(
            "Default is not part of the eligible rules, it should always be the case!");
    }
    // 32-bit wrap-around, as the back end's integers multiply.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(amount) *
                                                   static_cast<std::uint32_t>(winner->Amount));
    // A placeholder amount of 3 and a row amount of 50 give 150; 2147483647 times 2 wraps to -2.
    // The item text is copied out, so the result no longer depends on the map.
    return {winner->Item, product};
}

} // namespace RuleBasedItems

namespace Multipliers {

::Fibers::Routine ItemMultiplierExcludedFeaturesMapper::BuildExcludedFeaturesMap() {
    Build();
    co_return;
}

void ItemMultiplierExcludedFeaturesMapper::Build() {
    std::unordered_map<std::string, std::vector<std::string>> map;
    if (auto config = config_ ? config_() : nullptr) {
        for (const auto& entry : ListOrEmpty(config->ItemMultiplierExcludedFeatures)) {
            // Repeated entries for an item are merged, so unlike in the other two builds a
            // duplicate is no error.
            auto& features = map[entry.Item.value_or(std::string())];
            for (const auto& feature : ListOrEmpty(entry.ExcludedFeatures))
                features.push_back(feature.FeatureType.value_or(std::string()));
        }
    }
    multiplierItemToExcludedFeatureMap_ = std::move(map);
}

bool ItemMultiplierExcludedFeaturesMapper::IsFeatureExcluded(const std::string& itemId,
                                                             const std::string& featureType) const {
    auto it = multiplierItemToExcludedFeatureMap_.find(itemId);
    return it != multiplierItemToExcludedFeatureMap_.end() &&
           std::find(it->second.begin(), it->second.end(), featureType) != it->second.end();
}

void ItemMultiplierProviderRegistry::AddToRegistry(const std::string& itemId,
                                                   std::shared_ptr<IItemMultiplierProvider> provider) {
    if (!itemIdToMultiplierProviderMap_.try_emplace(itemId, std::move(provider)).second)
        throw RewardInjectionException("Trying to register a multiplier provider method for item " + itemId +
                                       " when it has already been registered before!");
}

IItemMultiplierProvider& ItemMultiplierProviderRegistry::GetProvider(const std::string& itemId,
                                                                     const std::string& featureType) {
    auto it = itemIdToMultiplierProviderMap_.find(itemId);
    // No provider, a null one, or an excluded feature all end in the default.
    if (it != itemIdToMultiplierProviderMap_.end() && it->second &&
        !(exclusions_ && exclusions_->IsFeatureExcluded(itemId, featureType)))
        return *it->second;
    return *defaultMultiplier_;
}

} // namespace Multipliers

} // namespace KorvaneModules::RewardInjection
