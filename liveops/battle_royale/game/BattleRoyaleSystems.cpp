/*
 * Describes the battle royale's composers to the type registry by constructor parameters and by
 * the fields they offer as services. The interfaces chain them together: the integration system
 * and the feature composer supply the level, reward, feature data and saved-state services;
 * BattleRoyaleSystem takes the feature's services and a time tracker and offers progression, time
 * and cool-down; BattleRoyaleSprintSystem takes the progression and cool-down with services of the
 * first two and offers rewards, events and the sprint aggregate. The names are plain strings the
 * compiler can't check against the C++ members, so both must change together.
 */
#include "liveops/battle_royale/game/BattleRoyaleSystems.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/timers/TimeTracker.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/battle_royale/BattleRoyaleConfig.h"
#include "liveops/battle_royale/BattleRoyaleCooldown.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"
#include "liveops/battle_royale/BattleRoyaleSystem.h"
#include "liveops/battle_royale/game/BattleRoyaleClientSystem.h"
#include "liveops/battle_royale/game/BattleRoyaleFeature.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "liveops/battle_royale/game/BattleRoyaleShared.h"
#include "services/user_settings/IUserSettings.h"

namespace Client::BattleRoyale {

namespace BR = KorvaneModules::BattleRoyale;
namespace FM = KorvaneModules::FeatureManager;
using Feature::BattleRoyaleFeatureSystemComposer;

// Each argument is moved into one of the two services, so code added to the body must go through
// the fields and not the parameters. The level database and the progression end up in the
// repository, the items in the reward giver.
BattleRoyaleBattleRoyaleIntegrationSystem::BattleRoyaleBattleRoyaleIntegrationSystem(
    std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<KorvaneModules::Items::IItems> items)
    : upcomingLevelsRepository(std::make_shared<BattleRoyaleUpcomingLevelsRepository>(
          std::move(mainLevelsDatabaseGetter), std::move(mainLevelsProgression))),
      rewardGiver(std::make_shared<BattleRoyaleRewardGiver>(std::move(items))) {}

// One call covers the composers of both the module's package entry and its "BattleRoyale" group,
// as both name this function.
void RegisterBattleRoyaleGameTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("BattleRoyale");
    // For example, package("IBattleRoyaleTime") gives
    // "KorvaneModules.BattleRoyale.IBattleRoyaleTime".
    const auto package = [](const char* name) { return std::string("KorvaneModules.BattleRoyale.") + name; };
    // Types from the nested Feature namespace use this prefix too, without a Feature part:
    // Feature::IBattleRoyaleActivator is registered as
    // "Client.BattleRoyale.IBattleRoyaleActivator".
    const auto game = [](const char* name) { return std::string("Client.BattleRoyale.") + name; };
    // The full name built here, "KorvaneModules.BattleRoyale.BattleRoyaleConfig", is repeated by
    // the module's baked configuration entry, so the two must change together.
    KorvaneModules::Configuration::RegisterConfigurationModule<BR::BattleRoyaleConfig>(
        assembly, package("BattleRoyaleConfig"), "BattleRoyale");

    // Interfaces are registered without an implementing class. What stands behind them comes from
    // composer fields, such as BattleRoyaleSystem's progression for IBattleRoyaleProgression.
    assembly.Interface<BR::IBattleRoyaleFeatureDataRetriever>(package("IBattleRoyaleFeatureDataRetriever"));
    assembly.Interface<BR::IBattleRoyaleActiveFeatureQuerier>(package("IBattleRoyaleActiveFeatureQuerier"));
    assembly.Interface<BR::IBattleRoyaleFeatureEvents>(package("IBattleRoyaleFeatureEvents"));
    assembly.Interface<BR::IBattleRoyalePersistedState>(package("IBattleRoyalePersistedState"));
    // The package declares this interface and the reward giver's, while the game's integration
    // system supplies both. That keeps the level database and the items out of the constructors of
    // the package's systems.
    assembly.Interface<BR::IBattleRoyaleUpcomingLevelsRepository>(
        package("IBattleRoyaleUpcomingLevelsRepository"));
    assembly.Interface<BR::IBattleRoyaleRewardGiver>(package("IBattleRoyaleRewardGiver"));
    assembly.Interface<BR::IBattleRoyaleProgression>(package("IBattleRoyaleProgression"));
    assembly.Interface<BR::IBattleRoyaleTime>(package("IBattleRoyaleTime"));
    assembly.Interface<BR::IBattleRoyaleCooldownLifetime>(package("IBattleRoyaleCooldownLifetime"));
    assembly.Interface<BR::IBattleRoyaleRewards>(package("IBattleRoyaleRewards"));
    assembly.Interface<BR::IBattleRoyaleEvents>(package("IBattleRoyaleEvents"));
    assembly.Interface<BR::IBattleRoyaleSprintAggregate>(package("IBattleRoyaleSprintAggregate"));
    assembly.Interface<Feature::IBattleRoyaleFeatureHandler>(game("IBattleRoyaleFeatureHandler"));
    assembly.Interface<Feature::IBattleRoyaleActivator>(game("IBattleRoyaleActivator"));
    assembly.Interface<Feature::IBattleRoyaleActivation>(game("IBattleRoyaleActivation"));

    // Parameter names are listed in constructor order, as for the other composers here. Swapping
    // two of them would pair a name with the wrong service.
    assembly
        .Class<BattleRoyaleBattleRoyaleIntegrationSystem>(game("BattleRoyaleBattleRoyaleIntegrationSystem"))
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter>,
                     std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<KorvaneModules::Items::IItems>>(
            {.Parameters = {"mainLevelsDatabaseGetter", "mainLevelsProgression", "items"}})
        .Field("upcomingLevelsRepository",
               &BattleRoyaleBattleRoyaleIntegrationSystem::upcomingLevelsRepository)
        .Field("rewardGiver", &BattleRoyaleBattleRoyaleIntegrationSystem::rewardGiver);

    // The activation is offered as the battle royale's own type: other features serve the framework's.
    assembly.Class<BattleRoyaleFeatureSystemComposer>(game("BattleRoyaleFeatureSystemComposer"))
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<FM::IFeatureManager>,
                     std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics>>(
            {.Parameters = {"userSettings", "featureManager", "configuration",
                            "featureInteractionAnalytics"}})
        .Field("featureHandler", &BattleRoyaleFeatureSystemComposer::featureHandler)
        .Field("featureDataRetriever", &BattleRoyaleFeatureSystemComposer::featureDataRetriever)
        .Field("persistedState", &BattleRoyaleFeatureSystemComposer::persistedState)
        .Field("featureEvents", &BattleRoyaleFeatureSystemComposer::featureEvents)
        .Field("activeFeatureQuerier", &BattleRoyaleFeatureSystemComposer::activeFeatureQuerier)
        .Field("activator", &BattleRoyaleFeatureSystemComposer::activator)
        .Field("activation", &BattleRoyaleFeatureSystemComposer::activation);

    // The package's clock and random sources are the engine's.
    assembly.Class<BR::BattleRoyaleSystem>(package("BattleRoyaleSystem"))
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<BR::IBattleRoyaleActiveFeatureQuerier>,
                     std::shared_ptr<BR::IBattleRoyaleFeatureDataRetriever>,
                     std::shared_ptr<BR::IBattleRoyalePersistedState>,
                     std::shared_ptr<KorvaneModules::TimeTracking::ITimeTracker>>(
            {.Parameters = {"featureQuerier", "featureDataRetriever", "persistedState", "timeTracker"}})
        .Field("progression", &BR::BattleRoyaleSystem::progression)
        .Field("time", &BR::BattleRoyaleSystem::time)
        .Field("cooldownLifetime", &BR::BattleRoyaleSystem::cooldownLifetime);
    // Eight types and eight names pair by position. A name need not equal the field that offers
    // the service: "cooldown" here is the IBattleRoyaleCooldownLifetime that BattleRoyaleSystem
    // offers as "cooldownLifetime", so the interface type is what ties the two.
    assembly.Class<BR::BattleRoyaleSprintSystem>(package("BattleRoyaleSprintSystem"))
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<BR::IBattleRoyaleRewardGiver>,
                     std::shared_ptr<BR::IBattleRoyaleFeatureDataRetriever>,
                     std::shared_ptr<BR::IBattleRoyaleProgression>,
                     std::shared_ptr<BR::IBattleRoyaleUpcomingLevelsRepository>,
                     std::shared_ptr<BR::IBattleRoyaleActiveFeatureQuerier>,
                     std::shared_ptr<BR::IBattleRoyaleCooldownLifetime>,
                     std::shared_ptr<BR::IBattleRoyalePersistedState>,
                     std::shared_ptr<BR::IBattleRoyaleFeatureEvents>>(
            {.Parameters = {"rewardGiver", "featureDataRetriever", "progression", "upcomingLevelsRepository",
                            "featureQuerier", "cooldown", "persistedState", "featureEvents"}})
        .Field("rewards", &BR::BattleRoyaleSprintSystem::rewards)
        .Field("battleRoyaleEvents", &BR::BattleRoyaleSprintSystem::battleRoyaleEvents)
        .Field("battleRoyaleSprintAggregate", &BR::BattleRoyaleSprintSystem::battleRoyaleSprintAggregate);
    // The client system's types are described by their own function, into the same registry.
    // Without this call the module's group would list a composer that was never registered.
    RegisterBattleRoyaleClientTypes(registry);
}

} // namespace Client::BattleRoyale
