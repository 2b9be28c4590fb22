#pragma once

#include "core/json/JsonSerializationCallback.h"
#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "platform/system/Exceptions.h"
#include "platform/system/OrderedMap.h"
#include "services/user_settings/IUserSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvaneModules::FeatureManager::DataClasses {

// One scheduled feature instance. Its meta data travels apart from this record.
struct FeatureData {
    std::optional<std::string> Id;
    // The name the feature type's handler is registered under.
    std::optional<std::string> Type;
    // The feature-data provider that delivered the instance.
    std::optional<std::string> Source;
    std::int64_t StartUnixTime = 0;
    // 0 or less: no end.
    std::int64_t EndUnixTime = 0;
    std::int32_t MaxDuration = 0;
    std::int32_t MinDuration = 0;
    // Shared, not copied: decoded meta data is cached per table, and a null table is no meta data.
    std::shared_ptr<KorvaneModules::JSON::Hashtable> MetaData =
        std::make_shared<KorvaneModules::JSON::Hashtable>();
    std::int32_t MetaVersion = 0;

    std::int64_t CorrectedEndUnixTime() const;
    // Sign-extends a 32-bit end; -1 still reads as no end.
    void SetEndUnixTime(std::int32_t timeStamp) { EndUnixTime = timeStamp; }
};

struct FeatureInstanceActivationData {
    FeatureInstanceActivationData() = default;
    FeatureInstanceActivationData(std::shared_ptr<FeatureData> data, std::int32_t serverTimeStamp)
        : ActivatedFeatureData(std::move(data)), ActivationServerTimeStamp(serverTimeStamp) {}

    std::shared_ptr<FeatureData> ActivatedFeatureData;
    std::int32_t ActivationServerTimeStamp = 0;
};

struct FeatureNotificationSettings {
    bool NotificationsEnabled = false;
    // Seconds before the instance's end, one per notification.
    std::optional<std::vector<std::int32_t>> NotificationTimes;

    // The times while notifications are enabled, else none.
    std::vector<std::int32_t> GetNotificationTimes() const;
};

// One activated instance. Its typed custom data is stored as a table with the data's type name.
struct ActivatedFeatureInstanceData : KorvaneModules::JSON::IJsonSerializationCallback {
    ActivatedFeatureInstanceData() = default;
    // Throws ArgumentNullException for no state or no activation.
    ActivatedFeatureInstanceData(std::shared_ptr<DataClasses::FeatureInstanceCustomData> customData,
                                 std::shared_ptr<DataClasses::FeatureInstanceActivationData> activation);

    std::optional<KorvaneModules::JSON::Hashtable> FeatureInstanceCustomData;
    std::optional<std::string> CustomDataTypeAsString;
    std::shared_ptr<DataClasses::FeatureInstanceActivationData> FeatureInstanceActivationData;
    std::optional<std::string> FeatureTypeName;
    std::shared_ptr<DataClasses::FeatureInstanceCustomData> CustomData;

    // The activation's feature data; null without one.
    const std::shared_ptr<FeatureData>& GetFeatureData() const;
    // Empty without feature data.
    std::string Id() const;
    std::shared_ptr<DataClasses::FeatureInstanceCustomData> GetCustomInstanceData() const {
        return CustomData;
    }
    // The class the stored state reads as: the feature type's own, else the one "cdt" names;
    // null when neither is known, and the stored JSON is then written back as it was read.
    const KorvaneModules::JSON::TypeDescriptor* CustomDataType() const;
    // Null for no state; a state of another class is an InvalidCastException.
    template <class T> std::shared_ptr<T> GetCustomInstanceData() const {
        return CastState<T>(CustomData, "FeatureInstanceCustomData");
    }

    template <class T, class B>
    static std::shared_ptr<T> CastState(const std::shared_ptr<B>& state, const char* what) {
        if (!state) return nullptr;
        if (auto typed = std::dynamic_pointer_cast<T>(state)) return typed;
        throw System::InvalidCastException(std::string("Unable to cast the ") + what +
                                           " to the handler's class");
    }

    void PreSerialize() override;
    void PostDeserialize() override;

    // The stored state of a known class did not read (a value this build cannot take): it stays
    // as stored and is written back so, with no typed state in its place.
    bool CustomDataUnreadable = false;
};

// The persisted data of one feature type: its custom data (as a table and its type name) and its
// activated instances.
struct FeatureTypeData : KorvaneModules::JSON::IJsonSerializationCallback {
    FeatureTypeData() = default;
    // Throws ArgumentNullException for no custom data.
    FeatureTypeData(std::shared_ptr<DataClasses::FeatureTypeCustomData> customData,
                    std::string featureTypeName);

    std::optional<KorvaneModules::JSON::Hashtable> InternalFeatureTypeCustomData;
    std::optional<std::string> CustomDataTypeAsString;
    // An entry may be null (stored as null).
    std::optional<std::vector<std::shared_ptr<ActivatedFeatureInstanceData>>> ActivatedFeatureInstanceDatas;
    std::optional<std::string> FeatureTypeName;
    std::shared_ptr<DataClasses::FeatureTypeCustomData> FeatureTypeCustomData;

    // As for an activated instance.
    const KorvaneModules::JSON::TypeDescriptor* CustomDataType() const;
    std::shared_ptr<DataClasses::FeatureTypeCustomData> GetFeatureTypeCustomData() const {
        return FeatureTypeCustomData;
    }
    template <class T> std::shared_ptr<T> GetFeatureTypeCustomData() const {
        return ActivatedFeatureInstanceData::CastState<T>(FeatureTypeCustomData, "FeatureTypeCustomData");
    }

    void PreSerialize() override;
    void PostDeserialize() override;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureInstanceActivationData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureNotificationSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ActivatedFeatureInstanceData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureTypeData>& r);

} // namespace KorvaneModules::FeatureManager::DataClasses

namespace KorvaneModules::FeatureManager {

// The feature manager's saved state, "fmps" in the user settings.
struct FeatureManagerPersistableState : KorvaneModules::JSON::IJsonSerializationCallback,
                                        Korvane::IPersistableState<FeatureManagerPersistableState> {
    static constexpr std::size_t MAX_DEACTIVATED_FEATURES = 500;
    static constexpr std::int32_t SERIALIZED_VERSION = 1;

    std::int32_t SerializedVersion = SERIALIZED_VERSION;
    // An entry may be null, and a null entry is saved back as null.
    using FeatureTypeDataByType =
        System::OrderedMap<std::string, std::shared_ptr<DataClasses::FeatureTypeData>>;
    std::optional<FeatureTypeDataByType> FeatureTypeDatas = FeatureTypeDataByType();
    // Oldest first.
    std::optional<std::vector<std::string>> DeactivatedFeatures = std::vector<std::string>();
    // No longer filled: the feature manager moves these into DeactivatedFeatures.
    std::optional<std::vector<std::string>> DeactivatedFeaturesPermanent = std::vector<std::string>();
    std::int32_t ServerTimestamp = 0;

    // The analytics event told for each id the trim drops.
    static constexpr std::string_view kTrimmedEvent = "DeactivatedFeatureTrimmed";
    using TrimReporter = std::function<void(std::string_view eventName, const std::string& featureId)>;
    // None: ids are dropped silently.
    static void SetTrimReporter(TrimReporter reporter);

    // Keeps the newest MAX_DEACTIVATED_FEATURES ids.
    void PreSerialize() override;
    void PostDeserialize() override {}

    // Takes another device's copy in (`last` is not used); see FeatureManagerStateMerging.
    void MergeFromOther(const FeatureManagerPersistableState* newest,
                        const FeatureManagerPersistableState* last) override;
    // Repairs `state` (any instance may be asked).
    void CleanStateIfInvalid(FeatureManagerPersistableState& state);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureManagerPersistableState>& r);

} // namespace KorvaneModules::FeatureManager
