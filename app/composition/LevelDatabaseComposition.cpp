/*
 * Builds the level databases system from the three services the container supplies, and exposes
 * four of its parts as fields that the container can hand on. The constructor also gives the
 * console commands their access to the databases, and the destructor takes it away again.
 * RegisterLevelDatabaseCompositionTypes describes the composer and the interfaces of those parts
 * to the type registry, under the names the composition looks them up by.
 */
#include "app/composition/LevelDatabaseComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "core/assets/AssetSyncEventListener.h"
#include "levels/asset_databases/LevelAssetDatabaseGlueTypes.h"
#include "levels/asset_databases/LevelAssetDatabases.h"
#include "levels/asset_databases/LevelDatabaseBundles.h"
#include "platform/engine/storage/Resources.h"

namespace Code::BootStrapping {

namespace LevelDatabases = KorvaneModules::LevelAssetDatabases;

// The three services are moved into the system, so the parameters are empty by the time the body
// runs; anything needed from them later has to come from system_.
GameLevelAssetDatabasesSystemComposer::GameLevelAssetDatabasesSystemComposer(
    std::shared_ptr<LevelDatabases::ILevelAssetDatabasesSync> sync,
    std::shared_ptr<LevelDatabases::ILevelAssetDatabaseManualAssetBundlesHandler> bundlesHandler,
    std::shared_ptr<LevelDatabases::ILevelAssetDatabaseManualAssetBundleFactory> bundleFactory)
    : system_(std::make_unique<LevelDatabases::LevelAssetDatabasesSystem>(
          std::move(sync), std::move(bundlesHandler), std::move(bundleFactory),
          Engine::Resources::Root().string())) {
    // These copies must come before the console commands are set up below, which take
    // databaseGetter and databaseLoader from the fields and would otherwise be given null.
    databaseInfoRegistry = system_->databaseInfoRegistry;
    databaseGetter = system_->databaseGetter;
    availableLevelAssetDatabaseInfo = system_->availableLevelAssetDatabaseInfo;
    databaseLoader = system_->databaseLoader;
    // The console's commands reach the databases only through what is handed to them here.
    LevelDatabases::LevelAssetDatabaseConsoleCommands::InjectDependencies(databaseGetter, databaseLoader);
}

// The body runs before the members are destroyed, so the commands lose their pointers while
// system_ still exists. The pair is set through a static call and is not tied to one composer, so
// composers should follow one another and not overlap.
GameLevelAssetDatabasesSystemComposer::~GameLevelAssetDatabasesSystemComposer() {
    LevelDatabases::LevelAssetDatabaseConsoleCommands::InjectDependencies(nullptr, nullptr);
}

void RegisterLevelDatabaseCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    Client::BootStrapping::RegisterLevelAssetDatabaseGlueTypes(registry);
    auto levels = registry.Assembly("com.zarozudidado.levelassetdatabases");
    levels.Interface<LevelDatabases::ILevelAssetDatabaseInfoRegistry>(
        "KorvaneModules.LevelAssetDatabases.ILevelAssetDatabaseInfoRegistry");
    levels.Interface<LevelDatabases::IAvailableLevelAssetDatabaseInfo>(
        "KorvaneModules.LevelAssetDatabases.IAvailableLevelAssetDatabaseInfo");
    levels.Interface<LevelDatabases::ILevelAssetDatabaseBundleLoader>(
        "KorvaneModules.LevelAssetDatabases.ILevelAssetDatabaseBundleLoader");
    levels.Interface<LevelDatabases::ILevelAssetDatabaseGetter>(
        "KorvaneModules.LevelAssetDatabases.ILevelAssetDatabaseGetter");
    auto client = registry.Assembly("com.zarozudidado.client");
    // The constructor's types and the parameter names must both keep the order of the C++
    // constructor, and each exposed part needs its own Field line here to be found by name.
    client
        .Class<GameLevelAssetDatabasesSystemComposer>(
            "Code.BootStrapping.GameLevelAssetDatabasesSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelDatabases::ILevelAssetDatabasesSync>,
                     std::shared_ptr<LevelDatabases::ILevelAssetDatabaseManualAssetBundlesHandler>,
                     std::shared_ptr<LevelDatabases::ILevelAssetDatabaseManualAssetBundleFactory>>(
            {.Parameters = {"sync", "bundlesHandler", "bundleFactory"}})
        .Field("databaseInfoRegistry", &GameLevelAssetDatabasesSystemComposer::databaseInfoRegistry)
        .Field("databaseGetter", &GameLevelAssetDatabasesSystemComposer::databaseGetter)
        .Field("availableLevelAssetDatabaseInfo",
               &GameLevelAssetDatabasesSystemComposer::availableLevelAssetDatabaseInfo)
        .Field("databaseLoader", &GameLevelAssetDatabasesSystemComposer::databaseLoader);
}

} // namespace Code::BootStrapping
