/*
 * Finds levels in databases that hold their assets directly, and presents those databases through
 * the general database and loader interfaces. A lookup tries the named track first and falls back
 * to the main list, and the entry it yields records which of the two answered. The editor database
 * wraps that entry in a proxy, which later calls back into the same database to load. The getter
 * builds these wrappers on demand and keeps them by id.
 */
#include "levels/asset_databases/LevelAssetDatabaseSources.h"

namespace KorvaneModules::LevelAssetDatabases {

std::shared_ptr<LevelAssetDatabaseTrack>
LevelAssetDatabaseWithSources::TryGetValidTrack(std::int32_t index, const std::string& trackId) const {
    if (trackId.empty()) return nullptr;
    for (const auto& track : tracks) {
        // The first track with a matching id decides: if it lacks the index the answer is null,
        // even when a later track with the same id has it.
        if (track && track->Id() == trackId) return track->HasEntryWithIndex(index) ? track : nullptr;
    }
    return nullptr;
}

std::shared_ptr<LevelAsset> LevelAssetDatabaseWithSources::GetAsset(std::int32_t index,
                                                                    const std::string& trackId) const {
    if (auto track = TryGetValidTrack(index, trackId)) return track->GetAsset(index);
    if (index < 0 || index >= NumAvailable())
        throw System::ArgumentOutOfRangeException("Level index " + std::to_string(index) +
                                                  " is outside the database's levels");
    return mainLevels[static_cast<std::size_t>(index)];
}

std::shared_ptr<LevelEntryFromSource>
LevelAssetDatabaseWithSources::Get(std::int32_t index, const std::string& trackId,
                                   ILevelMetaDataExtractor& metaDataExtractor) const {
    // The entry keeps the track id only when the track supplied the level. For index 2 on a track
    // "b" without that index, the asset is mainLevels[2] and the entry gets a blank track id, so
    // loading by that entry takes the main list too.
    auto track = TryGetValidTrack(index, trackId);
    auto asset = GetAsset(index, trackId);
    return std::make_shared<LevelEntryFromSource>(index, track ? trackId : std::string(),
                                                  metaDataExtractor.ExtractClientData(asset));
}

void LevelAssetDatabaseWithSources::ReorderMainLevels(
    std::vector<std::shared_ptr<LevelAsset>> levelsReordered) {
    if (levelsReordered.size() != mainLevels.size()) return;
    mainLevels = std::move(levelsReordered);
}

EditorLevelDatabaseFromSources::EditorLevelDatabaseFromSources(
    std::shared_ptr<LevelAssetDatabaseWithSources> database,
    std::shared_ptr<ILevelMetaDataExtractor> metaDataExtractor)
    : database_(std::move(database)), metaDataExtractor_(std::move(metaDataExtractor)) {
    metaData_ = database_->BakedInMetaData();
    if (!metaData_) metaData_ = metaDataExtractor_->CreateDatabaseMetaDataInstance();
}

std::shared_ptr<ILevelAssetProxy> EditorLevelDatabaseFromSources::Get(std::int32_t index,
                                                                      const std::string& trackId) {
    // This needs the object to be owned by a shared_ptr, as the getter's make_shared arranges. The
    // proxy takes it as both loader and database, and so keeps it alive.
    auto self = shared_from_this();
    return std::make_shared<LevelAssetProxy>(database_->Get(index, trackId, *metaDataExtractor_), self, self);
}

std::shared_ptr<ILevelAssetDatabase> EditorLevelDatabaseGetter::Get(const std::string& databaseId) {
    if (auto it = cache_.find(databaseId); it != cache_.end()) return it->second;
    // Each miss scans the sources again, so one that appeared since the last call is found. Ids
    // already cached keep their wrapper, and of two sources with one id the first wins.
    if (sourcesIterator_)
        for (const auto& database : sourcesIterator_->IterateAllDatabases())
            if (database && !cache_.contains(database->Id()))
                cache_.emplace(database->Id(), std::make_shared<EditorLevelDatabaseFromSources>(
                                                   database, metaDataExtractor_));
    auto it = cache_.find(databaseId);
    if (it == cache_.end())
        throw System::KeyNotFoundException("The given key '" + databaseId +
                                           "' was not present in the dictionary.");
    return it->second;
}

} // namespace KorvaneModules::LevelAssetDatabases
