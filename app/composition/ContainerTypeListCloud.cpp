// The game's adapters over the cloud stack and the level databases over the asset bundles.

#include "app/composition/CloudComposition.h"
#include "app/composition/ContainerTypeListParts.h"
#include "app/composition/LevelDatabaseComposition.h"
#include "levels/asset_databases/LevelAssetDatabaseAssetBundles.h"
#include "levels/asset_databases/LevelAssetDatabaseConsoleTypes.h"
#include "levels/asset_databases/LevelAssetDatabasesSync.h"
#include "services/analytics/ExternalAccountRepository.h"

using namespace KorvaneModules;

namespace ContainerTypeListParts {

void AddCloud(Packages& packages) {
    packages.insert(packages.end(),
                    {
                        // The level databases over the shipped bundles, and their glue to the asset bundles.
                        {"LevelDatabaseComposition",
                         &Code::BootStrapping::RegisterLevelDatabaseCompositionTypes,
                         {typeid(Client::BootStrapping::LevelAssetDatabaseAssetBundlesSystemComposer),
                          typeid(Client::BootStrapping::LevelAssetDatabasesSyncSystemComposer)}},
                        // The cloud stack: synchronization passes, device and user registration, the account,
                        // A/B tests and configuration updates. Offline they take their failure paths.
                        {"CloudComposition",
                         &Code::BootStrapping::RegisterCloudCompositionTypes,
                         {typeid(Code::BootStrapping::CloudAdaptersComposer),
                          typeid(KorvaneModules::Analytics::ExternalAccountRepository),
                          typeid(Code::BootStrapping::AccountProfileAccessFromProfiles)}},
                        // Console command handlers only: nothing of these is composed.
                        {"com.zarozudidado.levelassetdatabases",
                         &LevelAssetDatabases::RegisterLevelAssetDatabaseConsoleTypes,
                         {}},
                    });
}

} // namespace ContainerTypeListParts
