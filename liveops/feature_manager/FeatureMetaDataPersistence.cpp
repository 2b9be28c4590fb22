/*
 * Stores feature meta data on the device, keeps it in step with the cloud lists, decodes it for
 * handlers and upgrades it between versions. When a feature list arrives, FeatureMetaDataUpdating
 * writes the listed meta data into the cache, has the pruning drop what is no longer needed, then
 * saves. LocalFeatureMetaDataUpdating fills in entries for local instances that have none. Cache
 * changes stay in memory until Save, so whoever edits the cache must also save it.
 * DecodedFeatureMetaData and FeatureMetaDataUpgrade work on the data they are given and do not
 * touch this cache.
 */
#include "liveops/feature_manager/FeatureMetaDataPersistence.h"

#include "base/logging/Log.h"
#include "liveops/feature_manager/FeatureManagerStateProvider.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/LogCategory.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

#include <set>

namespace KorvaneModules::FeatureManager {

// The quoted field names are the keys in the stored JSON, so renaming one cuts the link to records
// already saved.
void DescribeJson(JSON::RecordBuilder<PersistedFeatureMetaData>& r) {
    r.Name("KorvaneModules.FeatureManager.PersistedFeatureMetaData")
        .Field("metaData", &PersistedFeatureMetaData::MetaData)
        .Field("metaDataVersion", &PersistedFeatureMetaData::MetaDataVersion);
}

void DescribeJson(JSON::RecordBuilder<PersistedFeaturesMetaData>& r) {
    r.Name("KorvaneModules.FeatureManager.PersistedFeaturesMetaData")
        .Field("featuresMetaData", &PersistedFeaturesMetaData::FeaturesMetaData);
}

// The record is loaded through the member `storage_`, because the parameter has been moved from by
// then. This relies on `storage_` being declared before `record_`.
PersistedFeaturesMetaDataCache::PersistedFeaturesMetaDataCache(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistedFeaturesMetaData>> storage)
    : storage_(std::move(storage)), record_(storage_->Load()) {}

bool PersistedFeaturesMetaDataCache::Exists(const std::string& featureInstanceId) {
    return record_.FeaturesMetaData.contains(featureInstanceId);
}

// Returns copies of the ids, so a caller can remove entries while walking the list.
std::vector<std::string> PersistedFeaturesMetaDataCache::GetAllIds() {
    std::vector<std::string> ids;
    ids.reserve(record_.FeaturesMetaData.size());
    for (const auto& [id, entry] : record_.FeaturesMetaData)
        ids.push_back(id);
    return ids;
}

// Gives null for an unknown id. Otherwise the pointer is shared with the cache: edits through it
// change the record, and a later Set on the same id shows through it.
std::shared_ptr<PersistedFeatureMetaData>
PersistedFeaturesMetaDataCache::Get(const std::string& featureInstanceId) {
    const auto found = record_.FeaturesMetaData.find(featureInstanceId);
    return found == record_.FeaturesMetaData.end() ? nullptr : found->second;
}

// A feature without meta data is stored with an empty table, so its id still exists in the cache
// afterwards.
void PersistedFeaturesMetaDataCache::Set(const DataClasses::FeatureData& featureData) {
    Set(featureData.Id.value_or(std::string()),
        featureData.MetaData ? *featureData.MetaData : JSON::Hashtable(), featureData.MetaVersion);
}

void PersistedFeaturesMetaDataCache::Set(const std::string& featureInstanceId,
                                         const JSON::Hashtable& metaData, std::int32_t metaDataVersion) {
    // A new id starts with a null pointer, which the next line fills. An existing entry is
    // overwritten in place rather than replaced, so pointers handed out by Get stay current.
    auto& entry = record_.FeaturesMetaData.try_emplace(featureInstanceId).first->second;
    if (!entry) entry = std::make_shared<PersistedFeatureMetaData>();
    entry->MetaData = metaData;
    entry->MetaDataVersion = metaDataVersion;
}

// Removing an id that is not stored does nothing.
void PersistedFeaturesMetaDataCache::Remove(const std::string& featureInstanceId) {
    record_.FeaturesMetaData.erase(featureInstanceId);
}

void PersistedFeaturesMetaDataCache::Save() {
    storage_->Save(record_);
}

// Works on the cache in memory and leaves saving to the caller. With entries A, B and C, A
// activated and B available, only C is removed.
void FeatureMetaDataPruning::Prune(
    const std::vector<DataClasses::ActivatedFeatureInstanceData>& activatedFeatures,
    const std::vector<std::shared_ptr<DataClasses::FeatureData>>& cloudAvailableFeatures) {
    std::set<std::string> needed;
    // Instances without activation data, feature data or an id protect no entry.
    for (const auto& instance : activatedFeatures)
        if (instance.FeatureInstanceActivationData &&
            instance.FeatureInstanceActivationData->ActivatedFeatureData &&
            instance.FeatureInstanceActivationData->ActivatedFeatureData->Id)
            needed.insert(*instance.FeatureInstanceActivationData->ActivatedFeatureData->Id);
    for (const auto& feature : cloudAvailableFeatures)
        if (feature && feature->Id) needed.insert(*feature->Id);
    std::vector<std::string> unneeded;
    for (const std::string& id : cache_->GetAllIds())
        if (needed.count(id) == 0) unneeded.push_back(id);
    for (const std::string& id : unneeded)
        cache_->Remove(id);
}

FeatureMetaDataUpdating::FeatureMetaDataUpdating(Engine::Signal<>& featureListUpdated,
                                                 std::shared_ptr<ICloudFeatures> cloudFeatures,
                                                 std::shared_ptr<IFeatureManagerStateProvider> stateProvider,
                                                 std::shared_ptr<IPersistedFeaturesMetaDataCache> cache,
                                                 std::shared_ptr<FeatureMetaDataPruning> pruning)
    : cloudFeatures_(std::move(cloudFeatures)), stateProvider_(std::move(stateProvider)),
      cache_(std::move(cache)), pruning_(std::move(pruning)) {
    // Subscribed last, once every member the callback uses is set. The callback captures `this`,
    // so the subscription is held as a member of the same object.
    listUpdated_ = featureListUpdated.Subscribe([this] { UpdateAll(); });
}

// The order matters: pruning before the sets would let entries for unneeded unavailable features
// remain, and saving before pruning would store entries about to be dropped.
void FeatureMetaDataUpdating::UpdateAll() {
    const auto available = cloudFeatures_->GetAllCloudAvailableFeatures();
    for (const auto& feature : available)
        if (feature) cache_->Set(*feature);
    // Unavailable features are written second, so their data wins if an id is in both lists. They
    // are not passed to the pruning, so such an entry stays only if its instance is activated or
    // the id is also available.
    for (const auto& feature : cloudFeatures_->GetAllCloudUnavailableFeatures())
        if (feature) cache_->Set(*feature);
    std::vector<DataClasses::ActivatedFeatureInstanceData> activated;
    // A missing state or list simply gives no activated instances, and the pruning then keeps
    // available features only.
    if (const auto state = stateProvider_->Get(); state && state->FeatureTypeDatas)
        for (const auto& [type, data] : *state->FeatureTypeDatas)
            if (data && data->ActivatedFeatureInstanceDatas)
                for (const auto& instance : *data->ActivatedFeatureInstanceDatas)
                    if (instance) activated.push_back(*instance);
    pruning_->Prune(activated, available);
    cache_->Save();
}

LocalFeatureMetaDataUpdating::LocalFeatureMetaDataUpdating(
    std::shared_ptr<IRegisteredFeatureInstances> featureManager,
    std::shared_ptr<IPersistedFeaturesMetaDataCache> cache, Engine::Signal<>& bootCompleted,
    Engine::Signal<>& settingsSynced, HandlerVersion handlerVersion)
    : featureManager_(std::move(featureManager)), cache_(std::move(cache)),
      handlerVersion_(std::move(handlerVersion)) {
    // Both signals run the same check. Repeating it is harmless, since ids that already have an
    // entry are skipped.
    bootCompleted_ = bootCompleted.Subscribe([this] { EnsureMetaDataExistForAllLocalFeatures(); });
    settingsSynced_ = settingsSynced.Subscribe([this] { EnsureMetaDataExistForAllLocalFeatures(); });
}

void LocalFeatureMetaDataUpdating::EnsureMetaDataExistForAllLocalFeatures() {
    bool added = false;
    const auto handlers = featureManager_->GetAllFeatureHandlers();
    for (const auto& instance : featureManager_->GetAllActivatedFeaturesUnfiltered()) {
        if (!instance || !instance->FeatureInstanceActivationData ||
            !instance->FeatureInstanceActivationData->ActivatedFeatureData)
            continue;
        const DataClasses::FeatureData& feature =
            *instance->FeatureInstanceActivationData->ActivatedFeatureData;
        const std::string id = feature.Id.value_or(std::string());
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test: "local-7" passes and "my-local-7" does not. Existing entries are never
        // overwritten here.
        if (id.rfind("local-", 0) != 0 || cache_->Exists(id)) continue;
        // The instance's own type name comes first; the feature's type is used only when that is
        // absent.
        const std::string type = instance->FeatureTypeName.value_or(feature.Type.value_or(std::string()));
        std::shared_ptr<IFeatureTypeHandler> handler;
        // There is no break, so the last handler registered for the type is the one used.
        for (const auto& candidate : handlers)
            if (candidate && candidate->FeatureType() == type) handler = candidate;
        if (!handler) throw System::NotSupportedException("No feature type handler for local feature " + id);
        JSON::Hashtable metaData;
        metaData.Set("isLocal", JSON::Value(true));
        // Stamped with the version the handler accepts, so the new entry matches that handler from
        // the start.
        cache_->Set(id, metaData, handlerVersion_(*handler));
        added = true;
    }
    // Storage is written only when something was added, and once for the whole pass.
    if (added) cache_->Save();
}

std::shared_ptr<void> DecodedFeatureMetaData::Get(const DataClasses::FeatureData& feature,
                                                  const JSON::TypeDescriptor& type) {
    // Tells a decoder that threw from one that returned null: both give null, but only the null
    // return is cached.
    bool failed = false;
    auto decode = [&]() -> std::shared_ptr<void> {
        try {
            return decoder_(feature, type);
        } catch (const std::exception& e) {
            failed = true;
            const std::string error = e.what();
            const std::string id = feature.Id.value_or("");
            KorvaneLogging::Log::Error(FeatureManagerLogCategory::Instance(), [&] {
                return System::Format("Meta data of feature [{0}] does not decode: {1}", id, error);
            });
            return nullptr;
        }
    };
    if (!feature.MetaData) return nullptr;
    // The cache key needs an id, so a feature without one is decoded afresh on each call and never
    // stored.
    if (!feature.Id) return decode();
    // The target type is part of the key, so one feature can be held decoded into several record
    // types side by side.
    const auto key = std::make_pair(*feature.Id, std::type_index(type.type));
    // Both the version and the full table must match, so changed content is decoded again even
    // under an unchanged version number.
    if (const auto found = entries_.find(key); found != entries_.end() &&
                                               found->second.version == feature.MetaVersion &&
                                               found->second.source == *feature.MetaData)
        return found->second.decoded;
    std::shared_ptr<void> decoded = decode();
    // A table that failed to decode is not kept: the next request tries (and reports) again.
    if (failed) {
        // Also drops an older decode of the same key, which no longer matches the feature's
        // current table.
        entries_.erase(key);
        return nullptr;
    }
    entries_.insert_or_assign(key, Entry{*feature.MetaData, feature.MetaVersion, decoded});
    return decoded;
}

FeatureMetaDataUpgrade::Result
FeatureMetaDataUpgrade::Upgrade(PersistedFeatureMetaData& entry, std::int32_t targetVersion, const Step& step,
                                const std::function<void(const PersistedFeatureMetaData&)>& onStep) {
    if (entry.MetaDataVersion >= targetVersion) return Result::UpToDate;
    // Steps run on a copy, and `entry` is assigned only after the target is reached. A failure
    // halfway therefore leaves no partly upgraded data behind.
    PersistedFeatureMetaData current = entry;
    // Each step must raise the version, so the difference bounds the loop.
    const std::int64_t most = static_cast<std::int64_t>(targetVersion) - entry.MetaDataVersion;
    for (std::int64_t i = 0; i < most && current.MetaDataVersion < targetVersion; ++i) {
        std::optional<PersistedFeatureMetaData> next;
        try {
            next = step(current);
        } catch (const std::exception& e) {
            const std::string error = e.what();
            KorvaneLogging::Log::Error(FeatureManagerLogCategory::Instance(),
                                       [&] { return "Meta data upgrade failed: " + error; });
            return Result::Failed;
        }
        // Refusing a step that does not raise the version stops a handler from using up the loop
        // without progress. A step may go past the target: from 4 to 7 with target 5 counts as
        // upgraded.
        if (!next || next->MetaDataVersion <= current.MetaDataVersion) return Result::Failed;
        current = std::move(*next);
        // Called after each accepted step, so it may already have seen versions that are thrown
        // away when a later step fails. It runs outside the try, so an exception from it reaches
        // the caller, with `entry` unchanged.
        if (onStep) onStep(current);
    }
    if (current.MetaDataVersion < targetVersion) return Result::Failed;
    entry = std::move(current);
    return Result::Upgraded;
}

} // namespace KorvaneModules::FeatureManager
