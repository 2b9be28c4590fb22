/*
 * Stores databases and finds them by asking each for its id in turn, so lookup time grows with
 * their number.
 */
#include "levels/abstractions/LevelDatabase.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::LevelAbstractions {

void LevelDatabaseGetter::Register(std::shared_ptr<ILevelDatabase> levelDatabase) {
    if (!levelDatabase) return;
    const std::string id = levelDatabase->Id();
    // The first database of an id stays and a later one is dropped silently. Ids are not stored
    // but asked for again, so they must not change after registration.
    for (const auto& database : databases_)
        if (database->Id() == id) return;
    databases_.push_back(std::move(levelDatabase));
}

std::shared_ptr<ILevelDatabase> LevelDatabaseGetter::Get(const std::string& levelDatabaseId) {
    for (const auto& database : databases_)
        if (database->Id() == levelDatabaseId) return database;
    // Register refuses null, so Get either returns a usable database or throws.
    throw System::KeyNotFoundException("No level database found for id: " + levelDatabaseId);
}

} // namespace KorvaneModules::LevelAbstractions
