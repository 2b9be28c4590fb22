/*
 * Declares the level database console commands to the type registry by attaching a command
 * attribute to each static method. The attribute gives the group, the command name and the help
 * text, while the method pointer says what runs. Two commands take a database id, and the one for
 * the main database takes no parameter.
 */
#include "levels/asset_databases/LevelAssetDatabaseConsoleTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "levels/asset_databases/LevelDatabaseBundles.h"

namespace KorvaneModules::LevelAssetDatabases {

// Each command name appears twice, once as the registered method name and once in the attribute,
// so a rename has to change both strings along with the method pointer.
void RegisterLevelAssetDatabaseConsoleTypes(ReflectionUtilities::TypeRegistry& registry) {
    using ReflectionUtilities::Attr;
    using RuntimeConsole::ConsoleCommand;
    // Shared by all three commands, so a change here alters the options of each.
    constexpr auto None = RuntimeConsole::ConsoleCommandOptions::None;
    auto assembly = registry.Assembly("com.zarozudidado.levelassetdatabases");
    assembly
        .Class<LevelAssetDatabaseConsoleCommands>(
            "KorvaneModules.LevelAssetDatabases.LevelAssetDatabaseConsoleCommands")
        .Static()
        .StaticMethod("ShowRevisionNumber", &LevelAssetDatabaseConsoleCommands::ShowRevisionNumber,
                      {.Parameters = {"databaseId"},
                       .Attributes = {Attr(ConsoleCommand(
                           "LevelAssetDatabase", "ShowRevisionNumber",
                           "Show the revision number for the correspondent level database id.", None))}})
        .StaticMethod(
            "ShowRevisionNumberForMainDatabase",
            &LevelAssetDatabaseConsoleCommands::ShowRevisionNumberForMainDatabase,
            {.Attributes = {Attr(ConsoleCommand("LevelAssetDatabase", "ShowRevisionNumberForMainDatabase",
                                                "Show the revision number for main level database.", None))}})
        .StaticMethod("HasDatabaseInCache", &LevelAssetDatabaseConsoleCommands::HasDatabaseInCache,
                      {.Parameters = {"databaseId"},
                       .Attributes = {Attr(ConsoleCommand(
                           "LevelAssetDatabase", "HasDatabaseInCache",
                           "Show whether or not the database is present in the cache.", None))}});
}

} // namespace KorvaneModules::LevelAssetDatabases
