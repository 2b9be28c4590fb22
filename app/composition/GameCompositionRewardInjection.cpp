/*
 * Puts reward injection between consumers and the two services it wraps, configuration and the
 * feature manager, then binds the consumers listed by PlainServicesReaders directly to the
 * underlying services. Rows name their consumers by text, so RegisteredType resolves each one
 * against the configuration's type registry. Names that do not resolve are returned to the caller
 * instead of being bound.
 */
#include "app/composition/GameComposition.h"
#include "boot/configuration/ConfigurationSystemBuilder.h"
#include "core/di/Configuration.h"
#include "levels/asset_databases/LevelAssetDatabaseAssetBundles.h"
#include "levels/asset_databases/LevelDatabaseBundles.h"
#include "liveops/daily_rewards/DailyRewardsClient.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/feature_manager/composition/FeatureManagerSystemBuilder.h"
#include "liveops/home_screen_actions/HomeScreenActionsRunner.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/reward_injection/RewardInjectionPlainReaders.h"
#include "liveops/reward_injection/game/RewardInjectionClient.h"
#include "services/platform/attribution/AppsFlyer.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

namespace {

// The registered type of that short name, or none.
const ReflectionUtilities::TypeInfo* RegisteredType(const ReflectionUtilities::TypeRegistry& types,
                                                    const std::string& name) {
    // The first match in assembly order is returned; a type with the right name that is not
    // registered is passed over and the search goes on.
    for (const ReflectionUtilities::AssemblyInfo* assembly : types.Assemblies())
        for (const ReflectionUtilities::TypeInfo* type : assembly->Types())
            if (type->Name() == name && type->IsRegistered()) return type;
    return nullptr;
}

} // namespace

// Reward injection stands in front of configuration and the feature manager for every consumer
// but itself and the few that must read them plain.
std::vector<std::string> GameComposition::ConfigureRewardInjectionDI(DI::IDIConfiguration& diConfiguration) {
    using Configuration::ConfigurationSystemBuilder;
    using Configuration::IConfigurationGetterFactory;
    using FeatureManager::IFeatureManager;
    namespace RI = RewardInjection;
    diConfiguration.ForAll()
        .WhenInjecting<IConfigurationGetterFactory>()
        .Use<RI::RewardInjectionForConfigurationSystemComposer>();
    diConfiguration.ForAll()
        .WhenInjecting<IFeatureManager>()
        .Use<RI::RewardInjectionForFeatureManagerSystemComposer>();
    std::vector<std::string> waiting;
    for (const RI::PlainServicesReader& row : RI::PlainServicesReaders()) {
        const ReflectionUtilities::TypeInfo* consumer =
            RegisteredType(diConfiguration.Registry(), row.Consumer);
        // An unresolved name gives no type to bind, so it is set aside and the remaining rows
        // still get their bindings. With rows A, B and C where only B is unregistered, A and C are
        // bound and the result is {B}.
        if (consumer == nullptr) {
            waiting.push_back(row.Consumer);
            continue;
        }
        // The two flags are independent: a row with only Configuration set reads configuration
        // directly and still gets the feature manager through reward injection.
        if (row.Configuration)
            diConfiguration.For(consumer)
                .WhenInjecting<IConfigurationGetterFactory>()
                .Use<ConfigurationSystemBuilder>();
        if (row.FeatureManager)
            diConfiguration.For(consumer)
                .WhenInjecting<IFeatureManager>()
                .Use<FeatureManager::FeatureManagerSystemBuilder>();
    }
    // Empty when every row's name resolved; otherwise the names stand in row order.
    return waiting;
}

} // namespace Code::BootStrapping
