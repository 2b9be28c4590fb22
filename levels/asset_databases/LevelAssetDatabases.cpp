/*
 * Resolves levels by index and track, converts the stored records from and to JSON, loads levels
 * on demand and keeps a register of known databases. JSON text becomes reference records, and
 * lookups over those records build their tables on first use. Source tracks follow the same lazy
 * pattern but hold assets instead of ids. The tables do not follow later changes to the lists, so
 * lists should be complete before the first lookup. Input that is not a JSON object is logged and
 * gives no result, while a main index out of range raises an exception.
 */
#include "levels/asset_databases/LevelAssetDatabases.h"

#include "board/engine/level_data/LevelJson.h"
#include "core/json/JsonText.h"
#include "platform/engine/core/Debug.h"

#include <algorithm>

namespace KorvaneModules::LevelAssetDatabases {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
namespace LevelJson = BoardEngine::LevelJson;

// ---- reference form ---------------------------------------------------------------------------

const LevelAssetReferenceWithIndex* LevelAssetReferencesTrack::TryGetLevel(std::int32_t index) {
    // Maps each level index to a position in indexedLevels. try_emplace leaves an existing key
    // alone, so entries for indices 4, 7, 4 give 4 at position 0 and 7 at position 1.
    if (lookupTable_.empty())
        for (std::size_t i = 0; i < indexedLevels.size(); ++i)
            lookupTable_.try_emplace(indexedLevels[i].index, i);
    auto it = lookupTable_.find(index);
    return it == lookupTable_.end() ? nullptr : &indexedLevels[it->second];
}

const LevelAssetReference& LevelAssetReferencesWithTracks::Get(std::int32_t index,
                                                               const std::string& trackId) {
    // A flag marks the set-up as done, so a database without tracks is not scanned on every call.
    // Of two tracks with one id the first is kept.
    if (!tracksLookupWasSetup_) {
        for (std::size_t i = 0; i < tracks.size(); ++i)
            tracksLookup_.try_emplace(tracks[i].trackId, i);
        tracksLookupWasSetup_ = true;
    }
    // The track comes before the range check, so it can answer an index past the main list. With
    // three main levels and a track "b" holding only index 3, Get(3, "b") gives the track's entry,
    // Get(2, "b") falls back to levels[2], and index 3 on an unknown track raises.
    if (auto it = tracksLookup_.find(trackId); it != tracksLookup_.end())
        if (const auto* entry = tracks[it->second].TryGetLevel(index)) return *entry;
    if (index < 0 || index >= NumAvailable())
        throw System::ArgumentOutOfRangeException("Level index " + std::to_string(index) +
                                                  " is outside the database's levels");
    return levels[static_cast<std::size_t>(index)];
}

// ---- JSON ---------------------------------------------------------------------------------------

namespace LevelDatabaseJson {
namespace {

// The type id alone picks the result: the matching factory supplies the object, and the other keys
// are not read here. An absent or null value, a "_type_" that is absent or not text, and an
// unknown id all give null, so the record is still read, without metadata.
template <class T>
std::shared_ptr<T> ReadMetaData(const Hashtable& o, std::string_view key,
                                const std::map<std::string, std::function<std::shared_ptr<T>()>>& factories) {
    const Value* v = o.Find(key);
    if (v == nullptr || v->IsNull()) return nullptr;
    const Hashtable& m = LevelJson::AsObject(*v, "metadata");
    const Value* type = m.Find("_type_");
    const std::string* id = type ? type->AsString() : nullptr;
    if (id == nullptr) return nullptr;
    auto it = factories.find(*id);
    return it == factories.end() ? nullptr : it->second();
}

// Fills the fields that main and track references share. It sees only the base part of a track
// entry, so the caller reads the index itself.
void ReadReference(const Hashtable& o, LevelAssetReference& r, const LevelMetaDataTypes& metaDataTypes) {
    LevelJson::Read(o, "assetId", r.assetId);
    LevelJson::Read(o, "trackId", r.trackId);
    r.metaData = ReadMetaData<LevelMetaData>(o, "metaData", metaDataTypes.levels);
}

// Null means there is no list, which the callers take as nothing to add. The length is checked
// before any element is read; a list of exactly MaxListLength passes.
const ArrayList* CheckedList(const Hashtable& o, std::string_view key) {
    const ArrayList* list = LevelJson::ListAt(o, key);
    if (list != nullptr && list->size() > LevelJson::MaxListLength)
        throw LevelJson::FormatError("List too long: " + std::string(key));
    return list;
}

} // namespace

std::optional<LevelAssetReferencesDatabase> ReadReferencesDatabase(std::string_view json,
                                                                   const LevelMetaDataTypes& metaDataTypes) {
    auto parsed = JsonText::Read(json);
    if (!parsed || parsed->AsObject() == nullptr) {
        Engine::Debug::LogError("Level database is not a JSON object");
        return std::nullopt;
    }
    try {
        const Hashtable& o = *parsed->AsObject();
        LevelAssetReferencesDatabase database;
        LevelJson::Read(o, "revision", database.revision);
        database.metaData = ReadMetaData<LevelAssetDatabaseMetaData>(o, "metaData", metaDataTypes.databases);
        if (const Value* levels = o.Find("levels"); levels != nullptr && !levels->IsNull()) {
            const Hashtable& l = LevelJson::AsObject(*levels, "levels");
            // Each record is appended first and then filled in place. If a later element raises,
            // the half-filled database is a local that is dropped whole.
            if (const ArrayList* list = CheckedList(l, "levels"))
                for (const Value& v : *list)
                    ReadReference(LevelJson::AsObject(v, "level reference"),
                                  database.levels.levels.emplace_back(), metaDataTypes);
            if (const ArrayList* list = CheckedList(l, "tracks")) {
                for (const Value& v : *list) {
                    const Hashtable& t = LevelJson::AsObject(v, "track");
                    // The reference stays valid through the inner loop because tracks grows only
                    // here, once for each outer pass.
                    auto& track = database.levels.tracks.emplace_back();
                    LevelJson::Read(t, "trackId", track.trackId);
                    if (const ArrayList* entries = CheckedList(t, "indexedLevels")) {
                        for (const Value& e : *entries) {
                            const Hashtable& eo = LevelJson::AsObject(e, "track level");
                            auto& entry = track.indexedLevels.emplace_back();
                            ReadReference(eo, entry, metaDataTypes);
                            LevelJson::Read(eo, "index", entry.index);
                        }
                    }
                }
            }
        }
        return database;
    } catch (const System::Exception& e) {
        Engine::Debug::LogError(std::string("Level database refused: ") + e.what());
        return std::nullopt;
    }
}

// The caller supplies the name, since the stored form has none; it also labels the logged errors.
std::shared_ptr<LevelAsset> ReadLevelAsset(std::string_view json, std::string name) {
    auto parsed = JsonText::Read(json);
    if (!parsed || parsed->AsObject() == nullptr) {
        Engine::Debug::LogError("Level asset '" + name + "' is not a JSON object");
        return nullptr;
    }
    try {
        const Hashtable& o = *parsed->AsObject();
        std::string text, hash;
        std::vector<std::string> tags;
        LevelJson::Read(o, "levelDataJSON", text);
        LevelJson::Read(o, "contentHash", hash);
        LevelJson::Read(o, "tags", tags);
        return std::make_shared<LevelAsset>(std::move(name), std::move(text), std::move(hash),
                                            std::move(tags));
    } catch (const System::Exception& e) {
        Engine::Debug::LogError("Level asset '" + name + "' refused: " + e.what());
        return nullptr;
    }
}

// The keys must match those in ReadLevelAsset. The content hash is written as the asset holds it
// and is not computed again here.
std::string WriteLevelAsset(const LevelAsset& asset) {
    Hashtable o;
    o.Append("levelDataJSON", Value(asset.levelDataJSON));
    o.Append("contentHash", Value(asset.contentHash));
    o.Append("tags", LevelJson::Write(asset.tags));
    return JsonText::Write(Value(std::move(o)));
}

} // namespace LevelDatabaseJson

// ---- source track -----------------------------------------------------------------------------

void LevelAssetDatabaseTrack::Fill() {
    // A filled table is taken as current. Where an index occurs twice, the first entry wins.
    if (!lookUpTable_.empty()) return;
    for (const auto& level : levelsAtIndices)
        lookUpTable_.try_emplace(level.index, level.asset);
}

// Null means either no entry or an entry whose asset is null; HasEntryWithIndex tells the two
// apart.
std::shared_ptr<LevelAsset> LevelAssetDatabaseTrack::GetAsset(std::int32_t index) {
    Fill();
    auto it = lookUpTable_.find(index);
    return it == lookUpTable_.end() ? nullptr : it->second;
}

bool LevelAssetDatabaseTrack::HasEntryWithIndex(std::int32_t index) {
    Fill();
    return lookUpTable_.contains(index);
}

// ---- proxy --------------------------------------------------------------------------------------

std::shared_ptr<LevelAsset> LevelAssetProxy::LoadAsset() {
    if (asset_) return asset_;
    // The reload must come before the load so that the loader gets a current entry. The result
    // replaces the old entry, so the index, track id and metadata are answered from it afterwards.
    if (loader_->RequiresEntryReload()) entry_ = loader_->ReloadEntry(entry_);
    asset_ = loader_->Load(entry_);
    return asset_;
}

// ---- descriptions ------------------------------------------------------------------------------

std::string LevelAssetDatabaseInfo::GetEmbeddedBundleFileName() const {
    // Only ASCII A to Z change, whatever the locale: 'M' is 77, and 77 - 65 + 97 gives 109, which
    // is 'm'. Digits, dots and other bytes pass through.
    std::string lowered = embeddedFileName_;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return lowered;
}

std::shared_ptr<ILevelAssetDatabaseInfo>
AvailableLevelAssetDatabaseInfo::GetDatabaseInfo(const std::string& databaseId) const {
    const auto* info = databaseInfos_.TryGetValue(databaseId);
    return info ? *info : nullptr;
}

std::shared_ptr<ILevelAssetDatabaseInfo>
AvailableLevelAssetDatabaseInfo::GetDatabaseInfoFromDashboardName(const std::string& dashboardName) const {
    // The map is keyed by id, so this is a linear search. If two databases share a dashboard name,
    // the first in iteration order is returned.
    for (const auto& [id, info] : databaseInfos_)
        if (info->GetDashboardName() == dashboardName) return info;
    return nullptr;
}

std::vector<std::string> AvailableLevelAssetDatabaseInfo::AvailableDatabaseIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, info] : databaseInfos_)
        ids.push_back(id);
    return ids;
}

void AvailableLevelAssetDatabaseInfo::Register(std::shared_ptr<ILevelAssetDatabaseInfo> info) {
    if (!info) return;
    // The id is copied out because info is moved into the map before the id is reported.
    const std::string id = info->DatabaseId();
    if (databaseInfos_.TryGetValue(id) != nullptr) return;
    databaseInfos_.insert_or_assign(id, std::move(info));
    // Called after the insert, so a listener can already look the new id up.
    databaseWithIdWasRegistered_(id);
}

} // namespace KorvaneModules::LevelAssetDatabases
