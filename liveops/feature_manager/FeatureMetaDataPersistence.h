#pragma once

#include "core/json/Record.h"
#include "core/json/Value.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace KorvaneModules::FeatureManager {

class IFeatureTypeHandler;
class IFeatureManagerStateProvider;

struct PersistedFeatureMetaData {
    JSON::Hashtable MetaData;
    std::int32_t MetaDataVersion = 0;
};

// The meta data of every instance the device still needs, by instance id: "FeatureMetaData".
struct PersistedFeaturesMetaData {
    using ById = System::OrderedMap<std::string, std::shared_ptr<PersistedFeatureMetaData>>;
    ById FeaturesMetaData;
};

void DescribeJson(JSON::RecordBuilder<PersistedFeatureMetaData>& r);
void DescribeJson(JSON::RecordBuilder<PersistedFeaturesMetaData>& r);

class IPersistedFeaturesMetaDataCache {
public:
    virtual ~IPersistedFeaturesMetaDataCache() = default;
    virtual bool Exists(const std::string& featureInstanceId) = 0;
    virtual std::vector<std::string> GetAllIds() = 0;
    virtual std::shared_ptr<PersistedFeatureMetaData> Get(const std::string& featureInstanceId) = 0;
    virtual void Set(const DataClasses::FeatureData& featureData) = 0;
    virtual void Set(const std::string& featureInstanceId, const JSON::Hashtable& metaData,
                     std::int32_t metaDataVersion) = 0;
    virtual void Remove(const std::string& featureInstanceId) = 0;
    virtual void Save() = 0;
};

class PersistedFeaturesMetaDataCache final : public IPersistedFeaturesMetaDataCache {
public:
    static constexpr const char* DOMAIN = "FeatureManager";
    static constexpr const char* KEY = "FeatureMetaData";

    // Loads the record at once; a missing or tampered one loads empty.
    explicit PersistedFeaturesMetaDataCache(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistedFeaturesMetaData>> storage);

    bool Exists(const std::string& featureInstanceId) override;
    std::vector<std::string> GetAllIds() override;
    std::shared_ptr<PersistedFeatureMetaData> Get(const std::string& featureInstanceId) override;
    void Set(const DataClasses::FeatureData& featureData) override;
    void Set(const std::string& featureInstanceId, const JSON::Hashtable& metaData,
             std::int32_t metaDataVersion) override;
    void Remove(const std::string& featureInstanceId) override;
    void Save() override;

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistedFeaturesMetaData>> storage_;
    PersistedFeaturesMetaData record_;
};

// The manager's lists as the back end last sent them, without the disabled instances.
class ICloudFeatures {
public:
    virtual ~ICloudFeatures() = default;
    virtual std::vector<std::shared_ptr<DataClasses::FeatureData>> GetAllCloudAvailableFeatures() = 0;
    virtual std::vector<std::shared_ptr<DataClasses::FeatureData>> GetAllCloudUnavailableFeatures() = 0;
};

class FeatureMetaDataPruning {
public:
    explicit FeatureMetaDataPruning(std::shared_ptr<IPersistedFeaturesMetaDataCache> cache)
        : cache_(std::move(cache)) {}
    // Drops every entry that is neither an activated instance nor an available feature.
    void Prune(const std::vector<DataClasses::ActivatedFeatureInstanceData>& activatedFeatures,
               const std::vector<std::shared_ptr<DataClasses::FeatureData>>& cloudAvailableFeatures);

private:
    std::shared_ptr<IPersistedFeaturesMetaDataCache> cache_;
};

// The manager's registered handlers and all their activated instances, as the local repair sees them.
class IRegisteredFeatureInstances {
public:
    virtual ~IRegisteredFeatureInstances() = default;
    virtual std::vector<std::shared_ptr<IFeatureTypeHandler>> GetAllFeatureHandlers() = 0;
    virtual std::vector<std::shared_ptr<DataClasses::ActivatedFeatureInstanceData>>
    GetAllActivatedFeaturesUnfiltered() = 0;
};

// Keeps the cache in step with each feature list the manager takes.
class FeatureMetaDataUpdating {
public:
    // `featureListUpdated`: the manager's OnFeatureListUpdated.
    FeatureMetaDataUpdating(Engine::Signal<>& featureListUpdated,
                            std::shared_ptr<ICloudFeatures> cloudFeatures,
                            std::shared_ptr<IFeatureManagerStateProvider> stateProvider,
                            std::shared_ptr<IPersistedFeaturesMetaDataCache> cache,
                            std::shared_ptr<FeatureMetaDataPruning> pruning);
    void UpdateAll();

private:
    std::shared_ptr<ICloudFeatures> cloudFeatures_;
    std::shared_ptr<IFeatureManagerStateProvider> stateProvider_;
    std::shared_ptr<IPersistedFeaturesMetaDataCache> cache_;
    std::shared_ptr<FeatureMetaDataPruning> pruning_;
    Engine::Subscription listUpdated_;
};

// Local instances that came with another device's save data get their minimal meta data back.
class LocalFeatureMetaDataUpdating {
public:
    // The meta-data version a handler accepts.
    using HandlerVersion = std::function<std::int32_t(const IFeatureTypeHandler&)>;

    // Runs at `bootCompleted` (the life-cycle events' BootCompleted) and at every `settingsSynced`
    // (the user settings' SettingsSynced).
    LocalFeatureMetaDataUpdating(std::shared_ptr<IRegisteredFeatureInstances> featureManager,
                                 std::shared_ptr<IPersistedFeaturesMetaDataCache> cache,
                                 Engine::Signal<>& bootCompleted, Engine::Signal<>& settingsSynced,
                                 HandlerVersion handlerVersion);
    // Throws NotSupportedException for an instance whose type has no registered handler.
    void EnsureMetaDataExistForAllLocalFeatures();

private:
    std::shared_ptr<IRegisteredFeatureInstances> featureManager_;
    std::shared_ptr<IPersistedFeaturesMetaDataCache> cache_;
    HandlerVersion handlerVersion_;
    Engine::Subscription bootCompleted_;
    Engine::Subscription settingsSynced_;
};

// Meta data decoded into handler records, kept until it changes. An entry remembers the table and
// version it was decoded from (a copy), so a feature record that is freed and replaced cannot
// hand out another instance's decode.
class DecodedFeatureMetaData {
public:
    using Decoder =
        std::function<std::shared_ptr<void>(const DataClasses::FeatureData&, const JSON::TypeDescriptor&)>;

    explicit DecodedFeatureMetaData(Decoder decoder) : decoder_(std::move(decoder)) {}

    // Null when the feature has no id, no meta data, or its meta data does not decode (logged):
    // only that instance is then without meta data.
    std::shared_ptr<void> Get(const DataClasses::FeatureData& feature, const JSON::TypeDescriptor& type);
    // On return to the foreground.
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        JSON::Hashtable source;
        std::int32_t version = 0;
        std::shared_ptr<void> decoded;
    };
    Decoder decoder_;
    std::map<std::pair<std::string, std::type_index>, Entry> entries_;
};

// Brings stored meta data up to a handler's version one step at a time.
struct FeatureMetaDataUpgrade {
    // One step: the meta data of `version` turned into that of a later version, or none.
    using Step = std::function<std::optional<PersistedFeatureMetaData>(const PersistedFeatureMetaData&)>;
    enum class Result { UpToDate, Upgraded, Failed };

    // At most (target - current) steps; a step that throws, gives none or does not raise the version
    // fails, and `entry` stays as it was. A version above the target is left alone.
    static Result Upgrade(PersistedFeatureMetaData& entry, std::int32_t targetVersion, const Step& step,
                          const std::function<void(const PersistedFeatureMetaData&)>& onStep = {});
};

} // namespace KorvaneModules::FeatureManager
