/*
 * Converts the feature manager's saved state between typed objects and JSON tables. Custom data
 * differs per feature type, so each record keeps a raw table and a type name beside the typed
 * object. PostDeserialize resolves the type and builds the object from the table, and PreSerialize
 * turns the object back into table and name just before writing. Where the type is unknown, the
 * raw table is left alone and travels through a load and save unchanged. The persistable state
 * also trims its list of deactivated features on save and passes merging and cleaning on to
 * FeatureManagerStateMerging.
 */
#include "liveops/feature_manager/FeatureManagerRecords.h"

#include "base/logging/Log.h"
#include "core/json/JsonSerializer.h"
#include "liveops/feature_manager/CustomDataTypeLookup.h"
#include "liveops/feature_manager/FeatureCustomDataTypes.h"
#include "liveops/feature_manager/FeatureManagerStateProvider.h"
#include "liveops/feature_manager/LogCategory.h"
#include "platform/system/Context.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

#include <limits>
#include <mutex>

namespace KorvaneModules::FeatureManager::DataClasses {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::TypeDescriptor;
using KorvaneModules::JSON::TypeOf;

// The custom-data type of a feature type: by its name, or, without one, by the stored type name
// (corrected for classes that moved). None for a type or a class this build does not know: the
// stored JSON is then kept and written back as it was read, so a newer build's data survives.
const TypeDescriptor* ResolveType(const std::optional<std::string>& featureTypeName,
                                  const std::optional<std::string>& storedTypeName, bool instanceData) {
    // The feature type name wins outright: if it is set but the table does not know it, the stored
    // type name is not tried as a second chance. That one counts only when the feature type name
    // is missing or empty.
    const FeatureCustomDataTypes& table = FeatureCustomDataTypes::Instance();
    if (featureTypeName && !featureTypeName->empty())
        return instanceData ? table.InstanceDataFor(*featureTypeName) : table.TypeDataFor(*featureTypeName);
    if (!storedTypeName || storedTypeName->empty()) return nullptr;
    return instanceData ? FeatureTypeLookup::GetInstanceDataType(*storedTypeName)
                        : FeatureTypeLookup::GetCustomDataType(*storedTypeName);
}

void LogKept(const std::optional<std::string>& featureTypeName,
             const std::optional<std::string>& storedTypeName) {
    KorvaneModules::KorvaneLogging::Log::Error(FeatureManagerLogCategory::Instance(), [&] {
        return System::Format("Unknown custom data type [{0}] of feature type [{1}]: its stored data is kept",
                              storedTypeName.value_or(""), featureTypeName.value_or(""));
    });
}

// The table form of typed custom data, through its own codec, and its stored type name.
template <class Base> std::pair<Hashtable, std::string> ToTable(const Base& data) {
    std::optional<Hashtable> table = JsonSerializer::ObjectToHashtable(data);
    // typeid on the reference gives the object's actual class, so a derived record is stored under
    // its own name. Without a registered runtime type, the name of Base is stored instead.
    const auto* runtime = KorvaneModules::JSON::Detail::FindRuntimeType(typeid(data));
    return {table.value_or(Hashtable()),
            FeatureStateClasses::Instance().AssemblyQualifiedNameOf(runtime ? *runtime : TypeOf<Base>())};
}

// Typed custom data read from its table as `type`; a table that reads as nothing gives the base.
template <class Base>
std::shared_ptr<Base> FromTable(const TypeDescriptor& type, const std::optional<Hashtable>& table) {
    if (table) {
        KorvaneModules::JSON::Boxed boxed = JsonSerializer::GetPartialSerialization().HashtableToObject(
            type, KorvaneModules::JSON::Value(*table));
        // A null object falls through to the plain base below, so the caller gets a usable pointer
        // whether or not the table held anything.
        if (boxed.object) return KorvaneModules::JSON::Detail::RecordFromBoxed<Base>(std::move(boxed));
    }
    return std::make_shared<Base>();
}

} // namespace

// Treats zero or a negative end as "never ends". An EndUnixTime of 0 gives 9223372036854775807,
// while 1700000000 comes back as it is. The maximum compares well against a clock, but adding
// anything to it overflows.
std::int64_t FeatureData::CorrectedEndUnixTime() const {
    return EndUnixTime <= 0 ? std::numeric_limits<std::int64_t>::max() : EndUnixTime;
}

std::vector<std::int32_t> FeatureNotificationSettings::GetNotificationTimes() const {
    // Switched-off notifications hide the stored times without deleting them, so switching them on
    // again brings the same times back.
    if (!NotificationsEnabled || !NotificationTimes) return {};
    return *NotificationTimes;
}

ActivatedFeatureInstanceData::ActivatedFeatureInstanceData(
    std::shared_ptr<DataClasses::FeatureInstanceCustomData> customData,
    std::shared_ptr<DataClasses::FeatureInstanceActivationData> activation)
    : FeatureInstanceCustomData(Hashtable()), FeatureInstanceActivationData(std::move(activation)),
      CustomData(std::move(customData)) {
    // The member is tested, not the parameter, which the initializer list has already moved from
    // and left null.
    if (!CustomData)
        throw System::ArgumentNullException("Value cannot be null. (Parameter 'featureInstanceCustomData')");
    if (!FeatureInstanceActivationData)
        throw System::ArgumentNullException(
            "Value cannot be null. (Parameter 'featureInstanceActivationData')");
    // Copies the type name out of the activation data, because that name is what later selects the
    // class of the custom data.
    if (FeatureInstanceActivationData->ActivatedFeatureData)
        FeatureTypeName = FeatureInstanceActivationData->ActivatedFeatureData->Type;
}

const std::shared_ptr<FeatureData>& ActivatedFeatureInstanceData::GetFeatureData() const {
    // The method returns a reference, so the case without activation data needs a lasting null
    // pointer to refer to; a local one would dangle.
    static const std::shared_ptr<FeatureData> none;
    return FeatureInstanceActivationData ? FeatureInstanceActivationData->ActivatedFeatureData : none;
}

std::string ActivatedFeatureInstanceData::Id() const {
    const auto& data = GetFeatureData();
    // A missing feature or a missing id both give an empty string. Two instances without ids
    // therefore look equal when compared by Id.
    return data && data->Id ? *data->Id : std::string();
}

const TypeDescriptor* ActivatedFeatureInstanceData::CustomDataType() const {
    return ResolveType(FeatureTypeName, CustomDataTypeAsString, true);
}

const TypeDescriptor* FeatureTypeData::CustomDataType() const {
    return ResolveType(FeatureTypeName, CustomDataTypeAsString, false);
}

// Refreshes the raw table and the type name from CustomData, so edits to the typed object reach
// the save. With an unknown type or a record that did not read, both are left as loaded.
void ActivatedFeatureInstanceData::PreSerialize() {
    const TypeDescriptor* type = ResolveType(FeatureTypeName, CustomDataTypeAsString, true);
    if (type == nullptr) return;
    // Without this return, a record that failed to read would fall into the null case below, and
    // its kept table would be replaced by an empty one. Once new CustomData is assigned, the flag
    // no longer holds the write back.
    if (CustomDataUnreadable && !CustomData) return;
    if (!CustomData) {
        KorvaneModules::KorvaneLogging::Log::Error(FeatureManagerLogCategory::Instance(), [&] {
            return System::Format(
                "FeatureInstanceCustomData for: [{0}], class type: [{1}] is null! Original object: [{2}]",
                "ActivatedFeatureInstanceData", FeatureCustomDataTypes::NameOf(*type), "");
        });
        // A known type with no object is saved as an empty table under the base class name, so
        // that table and name still agree.
        FeatureInstanceCustomData = Hashtable();
        CustomDataTypeAsString = FeatureStateClasses::Instance().AssemblyQualifiedNameOf(
            TypeOf<DataClasses::FeatureInstanceCustomData>());
        return;
    }
    auto [table, name] = ToTable<DataClasses::FeatureInstanceCustomData>(*CustomData);
    FeatureInstanceCustomData = std::move(table);
    CustomDataTypeAsString = std::move(name);
}

// Rebuilds CustomData from the raw table. It ends in one of four ways: unknown type, with the
// table kept; no table, with a fresh base object; a good read; or a failed read, with the table
// kept and the record flagged.
void ActivatedFeatureInstanceData::PostDeserialize() {
    // Records that lack their own type name borrow it from the activation data. This must come
    // before the type is resolved, or the lookup would have only the stored class name to go by.
    if ((!FeatureTypeName || FeatureTypeName->empty()) && FeatureInstanceActivationData &&
        FeatureInstanceActivationData->ActivatedFeatureData &&
        FeatureInstanceActivationData->ActivatedFeatureData->Type)
        FeatureTypeName = FeatureInstanceActivationData->ActivatedFeatureData->Type;
    const TypeDescriptor* type = CustomDataType();
    if (type == nullptr) {
        // Logs only when there is a table to keep; an unknown type without data loses nothing.
        if (FeatureInstanceCustomData) LogKept(FeatureTypeName, CustomDataTypeAsString);
        return;
    }
    std::string reason;
    try {
        if (FeatureInstanceCustomData) {
            KorvaneModules::JSON::Boxed boxed = JsonSerializer::GetPartialSerialization().HashtableToObject(
                *type, KorvaneModules::JSON::Value(*FeatureInstanceCustomData));
            std::shared_ptr<DataClasses::FeatureInstanceCustomData> read =
                boxed.object
                    ? KorvaneModules::JSON::Detail::RecordFromBoxed<DataClasses::FeatureInstanceCustomData>(
                          std::move(boxed))
                    : nullptr;
            // A derived class that came back as the bare base did not read either.
            const DataClasses::FeatureInstanceCustomData* object = read.get();
            // The base class is a valid result only when it was the type asked for. If a derived
            // type was wanted and the object is exactly the base, its own fields were not read,
            // and saving it would overwrite them.
            const bool bare = object && typeid(*object) == typeid(DataClasses::FeatureInstanceCustomData) &&
                              type != &TypeOf<DataClasses::FeatureInstanceCustomData>();
            if (read && !bare) {
                CustomData = std::move(read);
                CustomDataUnreadable = false;
                return;
            }
            reason = "the record reads as nothing";
        } else {
            // No table at all means nothing was stored, which is not an error, so a default object
            // is used and the flag is cleared.
            CustomData = std::make_shared<DataClasses::FeatureInstanceCustomData>();
            CustomDataUnreadable = false;
            return;
        }
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // One unreadable record must not cost the rest of the saved features, nor itself.
    KorvaneModules::KorvaneLogging::Log::Error(FeatureManagerLogCategory::Instance(), [&] {
        return System::Format(
            "The custom data of feature type [{0}] does not read ({1}): its stored data is kept",
            FeatureTypeName.value_or(""), reason);
    });
    // Null data together with the flag is what makes PreSerialize leave the stored table and type
    // name in place. Setting only one of the two would break that.
    CustomData = nullptr;
    CustomDataUnreadable = true;
}

// Starts with an empty table and an empty instance list rather than none, so a new record can be
// filled without first testing for their presence.
FeatureTypeData::FeatureTypeData(std::shared_ptr<DataClasses::FeatureTypeCustomData> customData,
                                 std::string featureTypeName)
    : InternalFeatureTypeCustomData(Hashtable()),
      ActivatedFeatureInstanceDatas(std::vector<std::shared_ptr<ActivatedFeatureInstanceData>>()),
      FeatureTypeName(std::move(featureTypeName)), FeatureTypeCustomData(std::move(customData)) {
    if (!FeatureTypeCustomData)
        throw System::ArgumentNullException("Value cannot be null. (Parameter 'customData')");
}

void FeatureTypeData::PreSerialize() {
    const TypeDescriptor* type = ResolveType(FeatureTypeName, CustomDataTypeAsString, false);
    // Returning early keeps the loaded table and type name, which is how data of an unknown type
    // gets written back unchanged.
    if (type == nullptr) return;
    if (!FeatureTypeCustomData) {
        KorvaneModules::KorvaneLogging::Log::Error(FeatureManagerLogCategory::Instance(), [&] {
            return System::Format(
                "FeatureTypeCustomData for: [{0}], class type: [{1}] is null! Original object: [{2}]",
                "FeatureTypeData", FeatureCustomDataTypes::NameOf(*type), "");
        });
        InternalFeatureTypeCustomData = Hashtable();
        CustomDataTypeAsString = FeatureStateClasses::Instance().AssemblyQualifiedNameOf(
            TypeOf<DataClasses::FeatureTypeCustomData>());
        return;
    }
    // Table and name come from the same object in one step, so the stored name describes the
    // stored table.
    auto [table, name] = ToTable<DataClasses::FeatureTypeCustomData>(*FeatureTypeCustomData);
    InternalFeatureTypeCustomData = std::move(table);
    CustomDataTypeAsString = std::move(name);
}

void FeatureTypeData::PostDeserialize() {
    const TypeDescriptor* type = CustomDataType();
    if (type == nullptr) {
        if (InternalFeatureTypeCustomData) LogKept(FeatureTypeName, CustomDataTypeAsString);
        return;
    }
    // A missing table, or one that reads as nothing, gives a plain base object here, so the field
    // is not left null once the type is known.
    FeatureTypeCustomData =
        FromTable<DataClasses::FeatureTypeCustomData>(*type, InternalFeatureTypeCustomData);
}

// The strings are the keys in the stored JSON, while the members are free to change name. Changing
// a key would stop existing data from being found under it.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureData>& r) {
    r.Name("KorvaneModules.FeatureManager.DataClasses.FeatureData")
        .Field("id", &FeatureData::Id)
        .Field("type", &FeatureData::Type)
        .Field("source", &FeatureData::Source)
        .Field("startAt", &FeatureData::StartUnixTime)
        .Field("endAt", &FeatureData::EndUnixTime)
        .Field("maxDuration", &FeatureData::MaxDuration)
        .Field("minDuration", &FeatureData::MinDuration);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureInstanceActivationData>& r) {
    r.Name("KorvaneModules.FeatureManager.DataClasses.FeatureInstanceActivationData")
        .Field("afd", &FeatureInstanceActivationData::ActivatedFeatureData)
        .Field("ast", &FeatureInstanceActivationData::ActivationServerTimeStamp);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureNotificationSettings>& r) {
    r.Name("KorvaneModules.FeatureManager.DataClasses.FeatureNotificationSettings")
        .Field("NotificationsEnabled", &FeatureNotificationSettings::NotificationsEnabled)
        .Field("NotificationTimes", &FeatureNotificationSettings::NotificationTimes);
}

// CustomData and CustomDataUnreadable are not listed, so they exist in memory only. The typed
// object reaches storage through "ficd" and "cdt", which the two hooks above keep in step with it.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ActivatedFeatureInstanceData>& r) {
    r.Name("KorvaneModules.FeatureManager.DataClasses.ActivatedFeatureInstanceData")
        .Field("ficd", &ActivatedFeatureInstanceData::FeatureInstanceCustomData)
        .Field("cdt", &ActivatedFeatureInstanceData::CustomDataTypeAsString)
        .Field("fiad", &ActivatedFeatureInstanceData::FeatureInstanceActivationData)
        .Field("ftn", &ActivatedFeatureInstanceData::FeatureTypeName);
}

// As with the instances, the typed FeatureTypeCustomData is absent here and is stored through
// "fhpsb" and "cdt".
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureTypeData>& r) {
    r.Name("KorvaneModules.FeatureManager.DataClasses.FeatureTypeData")
        .Field("fhpsb", &FeatureTypeData::InternalFeatureTypeCustomData)
        .Field("cdt", &FeatureTypeData::CustomDataTypeAsString)
        .Field("afid", &FeatureTypeData::ActivatedFeatureInstanceDatas)
        .Field("ftn", &FeatureTypeData::FeatureTypeName);
}

} // namespace KorvaneModules::FeatureManager::DataClasses

namespace KorvaneModules::FeatureManager {

namespace {

// The run's reporter, in the engine context: a test's stand-in goes with it.
struct SharedTrimReporter {
    // Guards `report`, since it can be set on one thread while a save on another reads it.
    std::mutex mutex;
    FeatureManagerPersistableState::TrimReporter report;
};
SharedTrimReporter& Reporter() {
    return System::Context::Get<SharedTrimReporter>();
}

} // namespace

void FeatureManagerPersistableState::SetTrimReporter(TrimReporter reporter) {
    SharedTrimReporter& shared = Reporter();
    std::lock_guard lock(shared.mutex);
    // Replaces the former reporter; an empty function switches reporting off, and trimming goes on
    // without it.
    shared.report = std::move(reporter);
}

// Cuts the deactivated list down to its limit whenever the state is written. The cut is made on
// the live object and not only on the output, so the state in memory shrinks too.
void FeatureManagerPersistableState::PreSerialize() {
    // Also protects the subtraction below: the sizes are unsigned, so a shorter list would wrap
    // around to a huge excess. A list exactly at the limit is left alone.
    if (!DeactivatedFeatures || DeactivatedFeatures->size() <= MAX_DEACTIVATED_FEATURES) return;
    // A list three entries over the limit has an excess of 3: entries 0, 1 and 2 are reported and
    // then erased.
    const std::size_t excess = DeactivatedFeatures->size() - MAX_DEACTIVATED_FEATURES;
    TrimReporter report;
    {
        SharedTrimReporter& shared = Reporter();
        std::lock_guard lock(shared.mutex);
        // The function is copied under the lock and called after it is released. A reporter that
        // itself calls SetTrimReporter would otherwise deadlock on the mutex.
        report = shared.report;
    }
    // Reporting comes before the erase because it reads the entries that are about to go.
    if (report)
        for (std::size_t i = 0; i < excess; ++i)
            report(kTrimmedEvent, (*DeactivatedFeatures)[i]);
    // Removes from the front, so the entries at the back of the list survive.
    DeactivatedFeatures->erase(DeactivatedFeatures->begin(),
                               DeactivatedFeatures->begin() + static_cast<std::ptrdiff_t>(excess));
}

void FeatureManagerPersistableState::MergeFromOther(const FeatureManagerPersistableState* newest,
                                                    const FeatureManagerPersistableState*) {
    // Merges `newest` into this object in place. A null `newest` leaves the state as it is, and
    // the second argument plays no part in the result.
    if (newest != nullptr) FeatureManagerStateMerging::MergeFromOther(*this, *newest);
}

void FeatureManagerPersistableState::CleanStateIfInvalid(FeatureManagerPersistableState& state) {
    FeatureManagerStateMerging::CleanStateIfInvalid(state);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureManagerPersistableState>& r) {
    using S = FeatureManagerPersistableState;
    // "df" and "dfp" are separate lists, and only "df" is trimmed by PreSerialize; the permanent
    // list is written at full length.
    r.Name("KorvaneModules.FeatureManager.FeatureManagerPersistableState")
        .Field("sv", &S::SerializedVersion)
        .Field("fid", &S::FeatureTypeDatas)
        .Field("df", &S::DeactivatedFeatures)
        .Field("dfp", &S::DeactivatedFeaturesPermanent)
        .Field("st", &S::ServerTimestamp);
}

} // namespace KorvaneModules::FeatureManager
