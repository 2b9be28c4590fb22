/*
 * Describes the four composers of the game's level databases to the type registry, so that they
 * can be found and built by name. The three database composers are declared with a constructor
 * that takes the info registry, while the extractor's composer takes nothing and exposes its
 * product as a field.
 */
#include "levels/asset_databases/GameLevelDatabasesTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "levels/asset_databases/GameLevelDatabases.h"

namespace Sollery::LevelAssetDatabases {

using KorvaneModules::SystemComposition::ISystemComposer;

// The full type names are string literals, independent of the C++ identifiers: renaming or moving
// a class leaves its registered name as it was until the string is edited too.
void RegisterGameLevelDatabasesTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.gamelevelassetdatabases");
    package.Class<BonusLevelDatabaseSystem>("Sollery.LevelAssetDatabases.BonusLevelDatabaseSystem")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<ILevelAssetDatabaseInfoRegistry>>(
            {.Parameters = {"databaseInfoRegistry"}});
    package.Class<ChallengeLevelDatabaseSystem>("Sollery.LevelAssetDatabases.ChallengeLevelDatabaseSystem")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<ILevelAssetDatabaseInfoRegistry>>(
            {.Parameters = {"databaseInfoRegistry"}});
    package
        .Class<LevelCreationToolDatabaseSystem>("Sollery.LevelAssetDatabases.LevelCreationToolDatabaseSystem")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<ILevelAssetDatabaseInfoRegistry>>(
            {.Parameters = {"databaseInfoRegistry"}});
    package.Class<LevelMetaDataExtractorSystem>("Sollery.LevelAssetDatabases.LevelMetaDataExtractorSystem")
        .Implements<ISystemComposer>()
        .Constructor()
        .Field("levelMetaDataExtractor", &LevelMetaDataExtractorSystem::levelMetaDataExtractor);
}

} // namespace Sollery::LevelAssetDatabases
