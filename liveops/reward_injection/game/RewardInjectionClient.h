#pragma once

// What the game supplies to reward injection: its player rule, the merging of equal items, the
// feature configurations that hold rewards, and fresh rule answers on every return home.

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "liveops/reward_injection/RewardInjectionFeatures.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace Client::RewardInjection {

// Holds below the configured level: with MaxLevel 20, on levels 1 to 19.
class NewPlayerRuleChecker final
    : public KorvaneModules::RewardInjection::Rules::IRewardInjectionRuleChecker {
public:
    NewPlayerRuleChecker(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configuration);
    std::string Id() const override { return "New Player"; }
    bool SatisfiesRule() override;

private:
    // Held weakly: the progression reaches the decorated configuration, whose controllers reach
    // the rules and so this checker.
    std::weak_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    KorvaneModules::RewardInjection::ConfigSource config_;
};

// Clears the rule answers, so the next injected request asks the rules again.
class RewardInjectionHomeScreenAction final : public KorvaneModules::HomeScreenActions::IHomeScreenAction {
public:
    explicit RewardInjectionHomeScreenAction(
        std::shared_ptr<
            KorvaneModules::RewardInjection::Rules::IRewardInjectionRuleCheckerRegistryCacheResetter>
            cacheResetter)
        : cacheResetter_(std::move(cacheResetter)) {}
    std::string Id() const override { return "Reward Injection"; }
    ::Fibers::Routine Run() override;

private:
    std::shared_ptr<KorvaneModules::RewardInjection::Rules::IRewardInjectionRuleCheckerRegistryCacheResetter>
        cacheResetter_;
};

class ItemsAggregator final
    : public KorvaneModules::RewardInjection::Features::IRewardInjectionItemsAggregator {
public:
    KorvaneModules::RewardInjection::Features::Items
    GetListAfterCombiningSameItems(const KorvaneModules::RewardInjection::Features::Items& items) override;
    // Only item amounts merge.
    template <class T> std::vector<T> GetListAfterCombiningSameItems(const std::vector<T>& items) {
        if constexpr (std::is_same_v<T, KorvaneModules::GameItems::GameItemAmount>) {
            return GetListAfterCombiningSameItems(items);
        } else {
            if (items.empty()) return {};
            throw KorvaneModules::RewardInjection::RewardInjectionException(
                std::string("Unable to aggregate items of type ") + typeid(T).name());
        }
    }
};

// The game's feature configurations that hold rewards, under their live-ops feature types.
class SupportedConfigsRegistrar final
    : public KorvaneModules::RewardInjection::Features::ISupportedConfigsRegistrar {
public:
    void RegisterSupportedConfigs(
        KorvaneModules::RewardInjection::Features::IRewardInjectionSupportedFeatures& supportedFeatures)
        override;
};

// Scheduled feature types without a configuration module of their own.
class ScheduledFeaturesWithNoConfig {
public:
    static bool IsExempt(const std::string& featureType);
    static const std::vector<std::string>& FeatureTypes();
};

class RewardInjectionClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    RewardInjectionClientSystemComposer(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
        std::shared_ptr<KorvaneModules::RewardInjection::Rules::IRewardInjectionRuleCheckerRegisterer>
            ruleCheckerRegisterer,
        std::shared_ptr<
            KorvaneModules::RewardInjection::Rules::IRewardInjectionRuleCheckerRegistryCacheResetter>
            ruleCheckerRegistryCacheResetter);

    std::shared_ptr<KorvaneModules::RewardInjection::Features::IRewardInjectionItemsAggregator>
        itemsAggregator;
};

// Reward records' markers the walk needs, and the game's registrar for the scan.
void RegisterRewardInjectionClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::RewardInjection
