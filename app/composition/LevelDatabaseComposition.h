/*
 * Declares the composer that owns the level databases system and shares its parts, along with the
 * function that registers it. The databases' types are only forward declared, so including this
 * header does not pull in theirs; code that uses the parts must include their definitions itself.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::LevelAssetDatabases {
class IAvailableLevelAssetDatabaseInfo;
class ILevelAssetDatabaseBundleLoader;
class ILevelAssetDatabaseGetter;
class ILevelAssetDatabaseInfoRegistry;
class ILevelAssetDatabaseManualAssetBundleFactory;
class ILevelAssetDatabaseManualAssetBundlesHandler;
class ILevelAssetDatabasesSync;
class LevelAssetDatabasesSystem;
} // namespace KorvaneModules::LevelAssetDatabases
namespace KorvaneModules::ViewAssetBundles {
class IAssetSyncEventListener;
}

namespace Code::BootStrapping {

// The level databases over the bundles shipped with the game: their embedded copies are read from
// the resource root's "Levels" folder, which stands for the app's streaming assets.
class GameLevelAssetDatabasesSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    GameLevelAssetDatabasesSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabasesSync> sync,
        std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundlesHandler>
            bundlesHandler,
        std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundleFactory>
            bundleFactory);
    // Has to be defined in the source file: destroying system_ needs the complete
    // LevelAssetDatabasesSystem, which is not known here.
    ~GameLevelAssetDatabasesSystemComposer() override;

    // The four public fields are filled by the constructor from system_ and are read through the
    // registry's Field entries.
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseInfoRegistry>
        databaseInfoRegistry;
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseGetter> databaseGetter;
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::IAvailableLevelAssetDatabaseInfo>
        availableLevelAssetDatabaseInfo;
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseBundleLoader> databaseLoader;

private:
    // Sole owner of the system. Being declared last, it is destroyed first, before the composer
    // lets go of its own references to the parts.
    std::unique_ptr<KorvaneModules::LevelAssetDatabases::LevelAssetDatabasesSystem> system_;
};

void RegisterLevelDatabaseCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::BootStrapping
