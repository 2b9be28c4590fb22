/*
 * Declares the authoring side of level databases, where main levels and per-track substitutes are
 * held as asset pointers instead of ids to resolve. An adapter shows such a database through the
 * common interfaces, acting as both database and loader, and a getter finds adapters by id. The
 * extractor handed through these types supplies the metadata. An adapter shares its source, so
 * changes to the main list show in later lookups, while its database metadata is fixed when it is
 * built.
 */
#pragma once

#include "levels/asset_databases/LevelAssetDatabases.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::LevelAssetDatabases {

// The authoring form: a database that holds its level assets themselves.
class LevelAssetDatabaseWithSources {
public:
    virtual ~LevelAssetDatabaseWithSources() = default;

    std::string id;
    bool includeInBuild = false;
    std::vector<std::shared_ptr<LevelAsset>> mainLevels;
    std::vector<std::shared_ptr<LevelAssetDatabaseTrack>> tracks;
    std::shared_ptr<LevelAssetDatabaseMetaData> bakedMetaData;

    // Callers should ask Id() and IncludeInBuild() instead of reading the fields, because a
    // subclass may answer without them, as the main database does.
    virtual std::string Id() const { return id; }
    virtual bool IncludeInBuild() const { return includeInBuild; }
    std::int32_t NumAvailable() const { return static_cast<std::int32_t>(mainLevels.size()); }
    std::shared_ptr<LevelAssetDatabaseMetaData> BakedInMetaData() const { return bakedMetaData; }

    // An empty track id never selects a track; a track is valid only with an entry at the index.
    std::shared_ptr<LevelAssetDatabaseTrack> TryGetValidTrack(std::int32_t index,
                                                              const std::string& trackId) const;
    // Raises an out-of-range error for a main index past the list.
    std::shared_ptr<LevelAsset> GetAsset(std::int32_t index, const std::string& trackId) const;
    std::shared_ptr<LevelEntryFromSource> Get(std::int32_t index, const std::string& trackId,
                                              ILevelMetaDataExtractor& metaDataExtractor) const;

    // Authoring access.
    void SetId(std::string databaseId) { id = std::move(databaseId); }
    void SetIncludeInBuild(bool include) { includeInBuild = include; }
    // Ignored unless the new list has as many levels as the old.
    void ReorderMainLevels(std::vector<std::shared_ptr<LevelAsset>> levelsReordered);
    // Replaces any earlier baked metadata with the extractor's instance. Adapters already built
    // keep the metadata they took in their constructor.
    void BakeMetaData(ILevelMetaDataExtractor& metaDataExtractor) {
        bakedMetaData = metaDataExtractor.CreateDatabaseMetaDataInstance();
    }
};

// The id is the same "main" as MainLevelDatabaseInfo::ID, and the database is always included in a
// build. The overrides do not consult the inherited fields.
class MainLevelAssetDatabaseWithSources final : public LevelAssetDatabaseWithSources {
public:
    std::string Id() const override { return "main"; }
    bool IncludeInBuild() const override { return true; }
};

struct DatabaseMetaDataUtilityForEditor {
    // Hands the instance to the caller and stores it nowhere, unlike BakeMetaData.
    static std::shared_ptr<LevelAssetDatabaseMetaData> Bake(const LevelAssetDatabaseWithSources&,
                                                            ILevelMetaDataExtractor& metaDataExtractor) {
        return metaDataExtractor.CreateDatabaseMetaDataInstance();
    }
};

// The levels are already in memory, so the adapter reports itself loaded, names no bundle and
// keeps revision 0. Both constructor pointers are used without a check and must not be null.
class EditorLevelDatabaseFromSources final
    : public ILevelAssetDatabase,
      public ILevelAssetLoader,
      public std::enable_shared_from_this<EditorLevelDatabaseFromSources> {
public:
    EditorLevelDatabaseFromSources(std::shared_ptr<LevelAssetDatabaseWithSources> database,
                                   std::shared_ptr<ILevelMetaDataExtractor> metaDataExtractor);

    std::string Id() const override { return database_->Id(); }
    std::int32_t NumAvailable() const override { return database_->NumAvailable(); }
    std::int32_t GetRevision() const override { return 0; }
    std::string GetAssetBundleName() const override { return {}; }
    bool IsLoaded() const override { return true; }
    std::shared_ptr<ILevelAssetProxy> Get(std::int32_t index, const std::string& trackId) override;
    std::shared_ptr<LevelAssetDatabaseMetaData> MetaData() const override { return metaData_; }

    // Entries made from sources do not go stale in form, so LevelAssetProxy skips ReloadEntry,
    // which would hand the same entry back.
    bool RequiresEntryReload() override { return false; }
    std::shared_ptr<ILevelAssetEntry> ReloadEntry(const std::shared_ptr<ILevelAssetEntry>& entry) override {
        return entry;
    }
    // Looks the level up again by index and track id instead of remembering it. After
    // ReorderMainLevels, an older entry for main index 0 therefore loads whatever now stands at 0.
    std::shared_ptr<LevelAsset> Load(const std::shared_ptr<ILevelAssetEntry>& entry) override {
        return database_->GetAsset(entry->Index(), entry->TrackId());
    }
    const std::shared_ptr<LevelAssetDatabaseWithSources>& Database() const { return database_; }

private:
    std::shared_ptr<LevelAssetDatabaseWithSources> database_;
    std::shared_ptr<ILevelMetaDataExtractor> metaDataExtractor_;
    std::shared_ptr<LevelAssetDatabaseMetaData> metaData_;
};

class ILevelAssetDatabaseWithSourcesIterator {
public:
    virtual ~ILevelAssetDatabaseWithSourcesIterator() = default;
    // The result may contain null pointers; the getter skips them.
    virtual std::vector<std::shared_ptr<LevelAssetDatabaseWithSources>> IterateAllDatabases() = 0;
};

class EditorLevelDatabaseGetter final : public ILevelAssetDatabaseGetter {
public:
    // The source databases come from the authoring environment's iterator; without one there are
    // none.
    EditorLevelDatabaseGetter(
        std::shared_ptr<ILevelMetaDataExtractor> metaDataExtractor,
        std::shared_ptr<ILevelAssetDatabaseWithSourcesIterator> sourcesIterator = nullptr)
        : metaDataExtractor_(std::move(metaDataExtractor)), sourcesIterator_(std::move(sourcesIterator)) {}
    // Raises a key-not-found error for an id that no source database has.
    std::shared_ptr<ILevelAssetDatabase> Get(const std::string& databaseId) override;

private:
    std::shared_ptr<ILevelMetaDataExtractor> metaDataExtractor_;
    std::shared_ptr<ILevelAssetDatabaseWithSourcesIterator> sourcesIterator_;
    // Keyed by the source's Id() when it was first seen, so a later SetId does not move the cached
    // adapter to the new id.
    std::map<std::string, std::shared_ptr<EditorLevelDatabaseFromSources>> cache_;
};

} // namespace KorvaneModules::LevelAssetDatabases
