// The game's bindings for the feature framework: notification requirements, the level climb's and
// battle royale's adapters and the level asset databases.

#include "app/composition/GameAdapters.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/LevelDatabaseComposition.h"
#include "core/di/Configuration.h"
#include "levels/asset_databases/LevelAssetDatabases.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

void GameCompositionParts::ConfigureFeaturesDI(DI::IDIConfiguration& diConfiguration) {
    // The features' notification requirements, registered by their composer and asked by the
    // scheduler's side; the level climb's switch is its configuration provider's.
    auto requirements = std::make_shared<LocalNotifications::LocalNotificationsFeatureRequirementRegistry>();
    diConfiguration.ForAll()
        .WhenInjecting<LocalNotifications::ILocalNotificationsFeatureRequirementRegisterer>()
        .UseObject(
            std::static_pointer_cast<LocalNotifications::ILocalNotificationsFeatureRequirementRegisterer>(
                requirements));
    diConfiguration.ForAll()
        .WhenInjecting<LocalNotifications::ILocalNotificationsFeatureRequirementRegistry>()
        .UseObject(
            std::static_pointer_cast<LocalNotifications::ILocalNotificationsFeatureRequirementRegistry>(
                requirements));
    diConfiguration.ForAll()
        .WhenInjecting<Client::LocalNotificationsForFeatures::ILevelClimbFeatureEnabled>()
        .Use<LevelClimbAdaptersComposer>();
    // The level climb's view of the game above it: the profile creator and the main flow.
    diConfiguration.ForAll()
        .WhenInjecting<Client::LevelClimbClient::IProfileCreator>()
        .Use<LevelClimbClientAdaptersComposer>();
    diConfiguration.ForAll()
        .WhenInjecting<Client::LevelClimbClient::IMainFlowOwnerQuery>()
        .Use<LevelClimbClientAdaptersComposer>();
    diConfiguration.ForAll()
        .WhenInjecting<Client::BattleRoyale::IProfileCreator>()
        .Use<BattleRoyaleClientAdaptersComposer>();
    diConfiguration.ForAll()
        .WhenInjecting<LevelAssetDatabases::ILevelAssetDatabaseGetter>()
        .Use<GameLevelAssetDatabasesSystemComposer>();
}

} // namespace Code::BootStrapping
