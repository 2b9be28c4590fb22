/*
 * Supplies the game's side of reward injection: a rule for new players, a home screen action that
 * clears the rule cache, the merging of equal items and the configuration types that support
 * injection. The composer plugs the rule and the action into systems it is given, and publishes
 * the aggregator. The supported configurations take another path, through a registrar class that
 * is registered by its interface.
 */
#include "liveops/reward_injection/game/RewardInjectionClient.h"

#include "base/reflection/TypeRegistry.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/battle_royale/BattleRoyaleConfig.h"
#include "liveops/eoc_tournament/EocTournamentConfig.h"
#include "liveops/level_climb/LevelClimbFeatureRecords.h"
#include "liveops/level_rush/LevelRushFeatureRecords.h"
#include "liveops/level_rush/LevelRushTierRecords.h"
#include "liveops/offers/OffersConfig.h"
#include "liveops/season_pass/SeasonPassRecords.h"

#include <algorithm>
#include <unordered_map>

namespace RI = KorvaneModules::RewardInjection;

namespace Client::RewardInjection {

using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::GameItems::GameItemIdHash;

// The progression is held without ownership and has to be locked on each check, so this checker
// doesn't prolong its life.
NewPlayerRuleChecker::NewPlayerRuleChecker(
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configuration)
    : progression_(std::move(progression)), config_(RI::ConfigFrom(std::move(configuration))) {}

// The configuration is fetched on each call instead of being kept. A missing configuration,
// progression or rule means the rule isn't satisfied.
bool NewPlayerRuleChecker::SatisfiesRule() {
    auto config = config_ ? config_() : nullptr;
    auto progression = progression_.lock();
    if (!config || !progression) return false;
    // The settings are stored under their base type. If they were read as the plain base, as
    // happens for an unknown "_type_", the cast gives null and the rule fails.
    auto settings = std::dynamic_pointer_cast<RewardInjectionCustomSettingsForGame>(config->CustomSettings);
    if (!settings || !settings->NewPlayerRule) return false;
    // The limit is exclusive: with a MaxLevel of 10, a player on level 9 satisfies the rule and
    // one on level 10 doesn't.
    return progression->CurrentLevelNumber() < settings->NewPlayerRule->MaxLevel;
}

::Fibers::Routine RewardInjectionHomeScreenAction::Run() {
    // Finishes in one go, without yielding. Without a resetter the action does nothing.
    if (cacheResetter_) cacheResetter_->ClearCache();
    co_return;
}

// Keeps the order in which items first appear. For A×2, B×1, A×3 the positions become A=0 and B=1,
// and the result is A×5, B×1. The input is left unchanged, and an empty list gives an empty one.
RI::Features::Items ItemsAggregator::GetListAfterCombiningSameItems(const RI::Features::Items& items) {
    RI::Features::Items merged;
    std::unordered_map<GameItemId, std::size_t, GameItemIdHash> positions;
    for (const GameItemAmount& item : items) {
        // The size before the append is the index the new entry will get. For an item already
        // seen, try_emplace leaves the stored position alone. Indexes stay valid when the vector
        // grows, where pointers would not.
        auto [it, inserted] = positions.try_emplace(item.Id, merged.size());
        if (inserted)
            merged.push_back(item);
        else
            merged[it->second].Amount += item.Amount;
    }
    return merged;
}

// Ties each configuration type to a feature type string. The strings can't be derived from the
// class names: the offers use the singular "offer", and level rush and the season pass end in
// "-2".
void SupportedConfigsRegistrar::RegisterSupportedConfigs(
    RI::Features::IRewardInjectionSupportedFeatures& supportedFeatures) {
    supportedFeatures.RegisterSupportedConfig<KorvaneModules::EocTournament::EocTournamentConfig>(
        "eoc-tournament");
    supportedFeatures.RegisterSupportedConfig<KorvaneModules::BattleRoyale::BattleRoyaleConfig>(
        "battle-royale");
    supportedFeatures.RegisterSupportedConfig<KorvaneModules::Offers::OffersConfig>("offer");
    supportedFeatures.RegisterSupportedConfig<KorvaneModules::LevelClimb::LevelClimbClientTournamentConfig>(
        "level-climb-tournament");
    supportedFeatures.RegisterSupportedConfig<KorvaneModules::LevelRush::LevelRushConfig>("level-rush-2");
    supportedFeatures.RegisterSupportedConfig<Client::SeasonPass2::SeasonPassClientConfig>("season-pass-2");
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& ScheduledFeaturesWithNoConfig::FeatureTypes() {
    static const std::vector<std::string> featureTypes = {"template-feature", "template-mini-game-feature",
                                                          "template-progression-feature", "team-collection"};
    return featureTypes;
}

// Compares whole strings, case included: "team-collection" is exempt, "team-collection-2" is not.
bool ScheduledFeaturesWithNoConfig::IsExempt(const std::string& featureType) {
    const auto& types = FeatureTypes();
    return std::find(types.begin(), types.end(), featureType) != types.end();
}

// The aggregator is created in any case, while the registerer and the facade are optional and
// their registrations are skipped when null. Each moved argument is used in just one place, so no
// later line sees an emptied pointer.
RewardInjectionClientSystemComposer::RewardInjectionClientSystemComposer(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
    std::shared_ptr<RI::Rules::IRewardInjectionRuleCheckerRegisterer> ruleCheckerRegisterer,
    std::shared_ptr<RI::Rules::IRewardInjectionRuleCheckerRegistryCacheResetter>
        ruleCheckerRegistryCacheResetter)
    : itemsAggregator(std::make_shared<ItemsAggregator>()) {
    if (ruleCheckerRegisterer)
        ruleCheckerRegisterer->AddToRegistry(std::make_shared<NewPlayerRuleChecker>(
            std::move(mainLevelsProgression), std::move(configurationGetterFactory)));
    if (homeScreenActionsFacade)
        homeScreenActionsFacade->HomeScreenActionsRegisterer().Register(
            std::make_shared<RewardInjectionHomeScreenAction>(std::move(ruleCheckerRegistryCacheResetter)));
}

void RegisterRewardInjectionClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    // The level rush's reward keeps its item as text under "Type".
    RI::Features::RewardReflection::MarkRewardRecord<KorvaneModules::LevelRush::LevelRushReward>("Type",
                                                                                                 "Amount");

    // The game's types go under an assembly name of their own, apart from the module's.
    auto assembly = registry.Assembly("Client.RewardInjection");
    assembly.Class<SupportedConfigsRegistrar>("Client.RewardInjection.SupportedConfigsRegistrar")
        .Implements<RI::Features::ISupportedConfigsRegistrar>()
        .Constructor();
    // The last two parameters carry the names of fields on the module's main composer, and
    // "itemsAggregator" is in turn a parameter of its reflection composer. Renaming one of them
    // means changing both sides.
    assembly
        .Class<RewardInjectionClientSystemComposer>(
            "Client.RewardInjection.RewardInjectionClientSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade>,
                     std::shared_ptr<RI::Rules::IRewardInjectionRuleCheckerRegisterer>,
                     std::shared_ptr<RI::Rules::IRewardInjectionRuleCheckerRegistryCacheResetter>>(
            {.Parameters = {"configurationGetterFactory", "mainLevelsProgression", "homeScreenActionsFacade",
                            "ruleCheckerRegisterer", "ruleCheckerRegistryCacheResetter"}})
        .Field("itemsAggregator", &RewardInjectionClientSystemComposer::itemsAggregator);
}

} // namespace Client::RewardInjection
