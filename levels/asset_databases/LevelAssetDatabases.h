/*
 * Models databases of levels in two forms: records that name level assets by id, read from JSON,
 * and sources that hold the assets directly. Both find a level by index and track id, where a
 * track can stand in for chosen levels of the main list. A common database interface gives out
 * proxies, and a proxy holds an entry and asks a loader for the asset when it is needed.
 * Separately, database descriptions are registered by id and found by id or dashboard name. Track
 * lookup tables are filled on first use without locking, so concurrent lookups need outside
 * synchronisation.
 */
#pragma once

#include "board/engine/level_data/LevelAsset.h"
#include "platform/system/Exceptions.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AssetBundle;
}

namespace KorvaneModules::LevelAssetDatabases {

using BoardEngine::LevelAsset;

struct LevelAssetDatabasesConstants {
    static constexpr const char* STREAMING_SUB_DIR = "Levels";
    static constexpr const char* ADDRESSABLE_NAME = "LevelDatabase";
    static constexpr const char* STREAMING_ASSETS_PATH = "Assets/StreamingAssets/Levels";
};

// The game's subclasses carry the data; the bases have none.
class LevelMetaData {
public:
    // The virtual destructor also makes the type polymorphic, which the dynamic casts in
    // GetCustomMetaData and CastMetaData rely on.
    virtual ~LevelMetaData() = default;
};
class LevelAssetDatabaseMetaData {
public:
    virtual ~LevelAssetDatabaseMetaData() = default;
};

// Supplies metadata for source databases. ExtractClientData runs on each source lookup that yields
// an entry, and its argument can be null when a track entry has no asset.
// CreateDatabaseMetaDataInstance runs when metadata is baked, or when an adapter finds none baked.
class ILevelMetaDataExtractor {
public:
    virtual ~ILevelMetaDataExtractor() = default;
    virtual std::shared_ptr<LevelMetaData>
    ExtractClientData(const std::shared_ptr<LevelAsset>& levelAsset) = 0;
    virtual std::shared_ptr<LevelAssetDatabaseMetaData> CreateDatabaseMetaDataInstance() = 0;
};

// Keeps absent and mismatched metadata apart: null gives null, but metadata of another type raises
// InvalidCastException. The result shares ownership with the argument.
template <class T, class Base> std::shared_ptr<T> CastMetaData(const std::shared_ptr<Base>& metaData) {
    if (!metaData) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(metaData);
    if (!typed) throw System::InvalidCastException("Database metadata is not of the requested type");
    return typed;
}

// ---- reference form (inside a level-database bundle) -------------------------------------------

struct LevelAssetReference {
    std::string assetId;
    // Carried along with the record. Lookups do not consult it: they go by the owning track's
    // trackId or by position in the main list.
    std::string trackId;
    std::shared_ptr<LevelMetaData> metaData;
};

// The index is the level number the entry answers for, not its place in the track's list, so a
// track may be sparse and in any order.
struct LevelAssetReferenceWithIndex : LevelAssetReference {
    std::int32_t index = 0;
};

class LevelAssetReferencesTrack {
public:
    std::string trackId;
    std::vector<LevelAssetReferenceWithIndex> indexedLevels;

    // The first entry for an index wins.
    const LevelAssetReferenceWithIndex* TryGetLevel(std::int32_t index);

private:
    // Level index to position in indexedLevels. Positions, unlike pointers, stay right when the
    // track is copied together with its list. An empty table means not built yet.
    std::map<std::int32_t, std::size_t> lookupTable_;
};

class LevelAssetReferencesWithTracks {
public:
    std::vector<LevelAssetReference> levels;
    std::vector<LevelAssetReferencesTrack> tracks;

    // Counts main levels only; an index that exists just in a track is not included.
    std::int32_t NumAvailable() const { return static_cast<std::int32_t>(levels.size()); }
    // A track's level at the index, else the main level; raises an out-of-range error past the list.
    const LevelAssetReference& Get(std::int32_t index, const std::string& trackId);

private:
    // Track id to position in tracks. Get builds it once, so tracks added or renamed after the
    // first Get are not found by their new ids.
    std::map<std::string, std::size_t> tracksLookup_;
    bool tracksLookupWasSetup_ = false;
};

class LevelAssetReferencesDatabase {
public:
    LevelAssetReferencesWithTracks levels;
    std::int32_t revision = 0;
    std::shared_ptr<LevelAssetDatabaseMetaData> metaData;

    std::int32_t NumAvailable() const { return levels.NumAvailable(); }
    std::int32_t Revision() const { return revision; }
    // Not const, because the first lookup may build tables. The reference points into this
    // database's own lists and is valid only while they stay unchanged.
    const LevelAssetReference& Get(std::int32_t index, const std::string& trackId) {
        return levels.Get(index, trackId);
    }
    template <class T> std::shared_ptr<T> GetMetaData() const { return CastMetaData<T>(metaData); }
};

// The JSON forms of the bundle's records. Readers give none, with a logged error, for bad input.
namespace LevelDatabaseJson {
// Metadata subclasses by JSON type id, as the reader's caller gives them (the board's levels have
// none of their own). An unknown id reads as none.
struct LevelMetaDataTypes {
    // Type id to factory. The reader calls the factory once for each matching record, so records
    // share a metadata object only if the factory hands out the same one. A factory must be
    // callable, as it is not tested first.
    std::map<std::string, std::function<std::shared_ptr<LevelMetaData>()>> levels;
    std::map<std::string, std::function<std::shared_ptr<LevelAssetDatabaseMetaData>()>> databases;
};
std::optional<LevelAssetReferencesDatabase>
ReadReferencesDatabase(std::string_view json, const LevelMetaDataTypes& metaDataTypes = {});
// A level asset's stored form: {"levelDataJSON": text, "contentHash": text, "tags": [text]}.
std::shared_ptr<LevelAsset> ReadLevelAsset(std::string_view json, std::string name);
std::string WriteLevelAsset(const LevelAsset& asset);
} // namespace LevelDatabaseJson

// ---- source form (authoring) ------------------------------------------------------------------

class ILevelAssetDatabaseTrack {
public:
    virtual ~ILevelAssetDatabaseTrack() = default;
    virtual const std::string& Id() const = 0;
    virtual std::shared_ptr<LevelAsset> GetAsset(std::int32_t index) = 0;
    virtual bool HasEntryWithIndex(std::int32_t index) = 0;
};

// Holds the asset itself where LevelAssetReferenceWithIndex holds an id, so it keeps the level
// alive and needs no loading step.
struct DirectLevelAssetReferenceWithIndex {
    std::int32_t index = 0;
    std::shared_ptr<LevelAsset> asset;
};

class LevelAssetDatabaseTrack final : public ILevelAssetDatabaseTrack {
public:
    std::string id;
    // After the first lookup, replace this list through ResetLevelList; a direct change does not
    // clear the lookup table.
    std::vector<DirectLevelAssetReferenceWithIndex> levelsAtIndices;

    const std::string& Id() const override { return id; }
    std::shared_ptr<LevelAsset> GetAsset(std::int32_t index) override;
    bool HasEntryWithIndex(std::int32_t index) override;
    const std::vector<DirectLevelAssetReferenceWithIndex>& Levels() const { return levelsAtIndices; }
    void SetId(std::string trackId) { id = std::move(trackId); }
    void ResetLevelList(std::vector<DirectLevelAssetReferenceWithIndex> newList) {
        levelsAtIndices = std::move(newList);
        // Makes the next lookup rebuild the table from the new list. Without this, lookups would
        // go on returning the old assets.
        lookUpTable_.clear();
    }

private:
    void Fill();
    // Built by Fill on the first lookup. It holds its own shares of the assets, so they stay alive
    // until the table is cleared or the track is destroyed.
    std::map<std::int32_t, std::shared_ptr<LevelAsset>> lookUpTable_;
};

// ---- entries, proxies, databases ---------------------------------------------------------------

class ILevelAssetEntry {
public:
    virtual ~ILevelAssetEntry() = default;
    virtual std::int32_t Index() const = 0;
    virtual const std::string& TrackId() const = 0;
    virtual const std::string& LoadAssetPath() const = 0;
    virtual std::shared_ptr<LevelMetaData> MetaData() const = 0;
};

// Has no setters, so a changed path or track id means another entry object, which a loader can
// return from ReloadEntry.
class LevelEntryFromBundle final : public ILevelAssetEntry {
public:
    LevelEntryFromBundle(std::int32_t index, std::string trackId, std::string loadAssetPath,
                         std::shared_ptr<LevelMetaData> metaData)
        : index_(index), trackId_(std::move(trackId)), loadAssetPath_(std::move(loadAssetPath)),
          metaData_(std::move(metaData)) {}
    std::int32_t Index() const override { return index_; }
    const std::string& TrackId() const override { return trackId_; }
    const std::string& LoadAssetPath() const override { return loadAssetPath_; }
    std::shared_ptr<LevelMetaData> MetaData() const override { return metaData_; }

private:
    std::int32_t index_;
    std::string trackId_, loadAssetPath_;
    std::shared_ptr<LevelMetaData> metaData_;
};

class LevelEntryFromSource final : public ILevelAssetEntry {
public:
    LevelEntryFromSource(std::int32_t index, std::string trackId, std::shared_ptr<LevelMetaData> metaData)
        : index_(index), trackId_(std::move(trackId)), metaData_(std::move(metaData)) {}
    std::int32_t Index() const override { return index_; }
    const std::string& TrackId() const override { return trackId_; }
    const std::string& LoadAssetPath() const override { return empty_; }
    std::shared_ptr<LevelMetaData> MetaData() const override { return metaData_; }

private:
    std::int32_t index_;
    std::string trackId_;
    // Exists because LoadAssetPath returns a reference: a temporary string would be gone before
    // the caller could read it.
    std::string empty_;
    std::shared_ptr<LevelMetaData> metaData_;
};

class ILevelAssetProxy {
public:
    virtual ~ILevelAssetProxy() = default;
    virtual std::int32_t Index() const = 0;
    // Returned by value, unlike the entry's TrackId, so the caller's copy survives when LoadAsset
    // replaces the entry.
    virtual std::string TrackId() const = 0;
    virtual std::int32_t Revision() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual std::shared_ptr<LevelAsset> LoadAsset() = 0;
    virtual void UnloadAsset() = 0;
    virtual std::shared_ptr<LevelMetaData> CustomMetaData() const = 0;
    // Gives null for metadata of another type as well as for none, whereas GetMetaData on a
    // database raises for a wrong type.
    template <class T> std::shared_ptr<T> GetCustomMetaData() const {
        return std::dynamic_pointer_cast<T>(CustomMetaData());
    }
};

class ILevelAssetDatabase {
public:
    virtual ~ILevelAssetDatabase() = default;
    virtual std::string Id() const = 0;
    virtual std::int32_t NumAvailable() const = 0;
    virtual std::int32_t GetRevision() const = 0;
    virtual std::string GetAssetBundleName() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual std::shared_ptr<ILevelAssetProxy> Get(std::int32_t index, const std::string& trackId) = 0;
    virtual std::shared_ptr<LevelAssetDatabaseMetaData> MetaData() const = 0;
    template <class T> std::shared_ptr<T> GetMetaData() const { return CastMetaData<T>(MetaData()); }
};

// The steps behind LevelAssetProxy::LoadAsset. When RequiresEntryReload answers true, ReloadEntry
// runs first and its result is what Load receives; otherwise Load gets the entry the proxy already
// has.
class ILevelAssetLoader {
public:
    virtual ~ILevelAssetLoader() = default;
    virtual bool RequiresEntryReload() = 0;
    virtual std::shared_ptr<ILevelAssetEntry> ReloadEntry(const std::shared_ptr<ILevelAssetEntry>& entry) = 0;
    virtual std::shared_ptr<LevelAsset> Load(const std::shared_ptr<ILevelAssetEntry>& entry) = 0;
};

class ILevelAssetDatabaseGetter {
public:
    virtual ~ILevelAssetDatabaseGetter() = default;
    virtual std::shared_ptr<ILevelAssetDatabase> Get(const std::string& databaseId) = 0;
};

// Loads its level lazily, at most once until unloaded.
class LevelAssetProxy final : public ILevelAssetProxy {
public:
    // The three pointers are used without a check and must not be null. Loader and database may be
    // one object, as with EditorLevelDatabaseFromSources. The proxy shares ownership of them, so
    // it can outlive the caller's own pointers.
    LevelAssetProxy(std::shared_ptr<ILevelAssetEntry> entry, std::shared_ptr<ILevelAssetLoader> loader,
                    std::shared_ptr<ILevelAssetDatabase> database)
        : loader_(std::move(loader)), database_(std::move(database)), entry_(std::move(entry)) {}
    std::int32_t Index() const override { return entry_->Index(); }
    std::string TrackId() const override { return entry_->TrackId(); }
    // Asked of the database on each call, so it gives the database's present revision, not the one
    // from when the proxy was made.
    std::int32_t Revision() const override { return database_->GetRevision(); }
    bool IsLoaded() const override { return asset_ != nullptr; }
    std::shared_ptr<LevelAsset> LoadAsset() override;
    // Drops only this proxy's share; the level lives on while a source list or another caller
    // holds it. The next LoadAsset goes through the loader again.
    void UnloadAsset() override { asset_.reset(); }
    std::shared_ptr<LevelMetaData> CustomMetaData() const override { return entry_->MetaData(); }

private:
    std::shared_ptr<ILevelAssetLoader> loader_;
    std::shared_ptr<ILevelAssetDatabase> database_;
    std::shared_ptr<ILevelAssetEntry> entry_;
    std::shared_ptr<LevelAsset> asset_;
};

// ---- database descriptions ------------------------------------------------------------------

class ILevelAssetDatabaseInfo {
public:
    virtual ~ILevelAssetDatabaseInfo() = default;
    virtual std::string DatabaseId() const = 0;
    virtual bool HasEmbeddedBundle() const = 0;
    virtual std::string GetDashboardName() const = 0;
    virtual std::string GetEmbeddedBundleFileName() const = 0;
};

// A description from its four values; the embedded file name is answered lower-cased.
class LevelAssetDatabaseInfo : public ILevelAssetDatabaseInfo {
public:
    LevelAssetDatabaseInfo(std::string databaseId, std::string dashboardName, bool hasEmbeddedBundle,
                           std::string embeddedFileName)
        : databaseId_(std::move(databaseId)), dashboardName_(std::move(dashboardName)),
          hasEmbedded_(hasEmbeddedBundle), embeddedFileName_(std::move(embeddedFileName)) {}
    std::string DatabaseId() const override { return databaseId_; }
    bool HasEmbeddedBundle() const override { return hasEmbedded_; }
    std::string GetDashboardName() const override { return dashboardName_; }
    std::string GetEmbeddedBundleFileName() const override;

private:
    std::string databaseId_, dashboardName_;
    bool hasEmbedded_;
    std::string embeddedFileName_;
};

// Shares its id with MainLevelAssetDatabaseWithSources, so the two must change together if this id
// is to find the source database.
class MainLevelDatabaseInfo final : public LevelAssetDatabaseInfo {
public:
    static constexpr const char* ID = "main";
    MainLevelDatabaseInfo() : LevelAssetDatabaseInfo(ID, "Main_New", true, "main.assetbundle") {}
};

// Gives a bundle file name although it has no embedded bundle, so ask HasEmbeddedBundle before
// relying on the name.
class AutomationTestsLevelDatabaseInfo final : public LevelAssetDatabaseInfo {
public:
    static constexpr const char* ID = "automation_tests";
    AutomationTestsLevelDatabaseInfo()
        : LevelAssetDatabaseInfo(ID, "Automation_Tests", false, "automation_tests.assetbundle") {}
};

class IAvailableLevelAssetDatabaseInfo {
public:
    virtual ~IAvailableLevelAssetDatabaseInfo() = default;
    // A single slot, not a list of listeners: assigning to it replaces the previous function, so
    // to keep both, wrap the old one in the new. It must stay callable, because Register invokes
    // it without a test.
    virtual std::function<void(const std::string&)>& DatabaseWithIdWasRegistered() = 0;
    virtual std::shared_ptr<ILevelAssetDatabaseInfo> GetDatabaseInfo(const std::string& databaseId) const = 0;
    virtual std::shared_ptr<ILevelAssetDatabaseInfo>
    GetDatabaseInfoFromDashboardName(const std::string& dashboardName) const = 0;
    virtual std::vector<std::string> AvailableDatabaseIds() const = 0;
};

// The writing side, kept apart from the reading interface so that code can be given just one of
// them. AvailableLevelAssetDatabaseInfo implements both over one map.
class ILevelAssetDatabaseInfoRegistry {
public:
    virtual ~ILevelAssetDatabaseInfoRegistry() = default;
    virtual void Register(std::shared_ptr<ILevelAssetDatabaseInfo> info) = 0;
};

class AvailableLevelAssetDatabaseInfo final : public IAvailableLevelAssetDatabaseInfo,
                                              public ILevelAssetDatabaseInfoRegistry {
public:
    std::function<void(const std::string&)>& DatabaseWithIdWasRegistered() override {
        return databaseWithIdWasRegistered_;
    }
    std::shared_ptr<ILevelAssetDatabaseInfo> GetDatabaseInfo(const std::string& databaseId) const override;
    std::shared_ptr<ILevelAssetDatabaseInfo>
    GetDatabaseInfoFromDashboardName(const std::string& dashboardName) const override;
    // Read when called: a later registration is included.
    std::vector<std::string> AvailableDatabaseIds() const override;
    // Ignores null and any id already present, without a notification. Registering the same id
    // twice therefore has no further effect, and the first description stands.
    void Register(std::shared_ptr<ILevelAssetDatabaseInfo> info) override;

private:
    System::OrderedMap<std::string, std::shared_ptr<ILevelAssetDatabaseInfo>> databaseInfos_;
    // Starts as a function that does nothing, so Register can call it before a listener is
    // assigned.
    std::function<void(const std::string&)> databaseWithIdWasRegistered_ = [](const std::string&) {};
};

} // namespace KorvaneModules::LevelAssetDatabases
