/*
 * Answers which features are on offer and which are activated, and connects the lifecycle, time,
 * analytics and notification services around them. The registry supplies the offered lists, the
 * state provider holds the activated instances, and the persisted cache decides which meta data
 * those instances carry. Activation goes to the lifecycle service, which reads back through
 * FeatureQueries and reports by signals that become scheduled or cancelled notifications and then
 * the manager's own events. Handlers must be registered before the filtered queries return
 * anything. A registry update copies new times onto activated instances, saves the state, and then
 * tells listeners.
 */
#include "liveops/feature_manager/FeatureManager.h"

#include "base/logging/Log.h"
#include "core/fibers/StackTrace.h"
#include "core/json/JsonSerializer.h"
#include "liveops/feature_manager/FeatureHandlerInvokers.h"
#include "liveops/feature_manager/LogCategory.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Context.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "platform/system/TimeSpan.h"

#include <algorithm>
#include <limits>
#include <set>
#include <typeinfo>

namespace KorvaneModules::FeatureManager {

namespace FeatureManagerHelpers {

// The run's manager, kept in the engine context: a test's goes with the test.
struct CurrentManager {
    // Not owned. It is null until a manager has finished constructing, and again after that
    // manager's destructor or ResetInstance.
    FeatureManager* manager = nullptr;
};
// Returns a reference to the slot itself, so the constructor, the destructor and ResetInstance can
// assign through it.
FeatureManager*& Current() {
    return System::Context::Get<CurrentManager>().manager;
}

// A feature without an id reads as the empty string, so the lookups can compare plain strings
// without testing the optional first.
std::string IdOf(const FeatureData& featureData) {
    return featureData.Id.value_or(std::string());
}

// The default argument is evaluated where the function is called, so the location handed to the
// capture is the caller's and not this helper's.
std::string StackTraceHere(std::source_location where = std::source_location::current()) {
    return Fibers::StackTrace::Capture(where).ToString();
}

// `time` is how many seconds before the end the notification fires, not the moment it fires. The
// id therefore stays the same when the feature's end moves: feature "sale" with time 3600 gives
// "sale_expires_3600". Scheduling and cancelling must both build ids here, or a cancel would miss
// its notification.
std::string NotificationId(const FeatureData& featureData, std::int32_t time) {
    return System::Format("{0}_expires_{1}", IdOf(featureData), std::to_string(time));
}

} // namespace FeatureManagerHelpers

// Decodes the feature's meta data table into an object of `type`, returned untyped; the caller has
// to cast it back to that same type. Null means there was no table or the serializer produced no
// object. An object that cannot be viewed as `type` throws instead.
std::shared_ptr<void> DecodeFeatureMetaData(const FeatureData& featureData,
                                            const JSON::TypeDescriptor& type) {
    if (!featureData.MetaData) return nullptr;
    JSON::Boxed boxed =
        JsonSerializer::GetPartialSerialization().HashtableToObject(type, JSON::Value(*featureData.MetaData));
    if (!boxed.object) return nullptr;
    // No conversion is tried when the decoded type is the requested one, or when either side has
    // no record description to walk; the object is then returned as it came.
    if (boxed.type == &type || type.record == nullptr || boxed.type == nullptr ||
        boxed.type->record == nullptr)
        return boxed.object;
    // A base class may sit at another address inside the derived object, so the pointer has to be
    // converted through the record and not merely reinterpreted.
    void* typed = boxed.type->record()->UpcastTo(boxed.object.get(), *type.record());
    if (typed == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    // Shares ownership with the whole decoded object while pointing at its base part, so the
    // object is kept alive and later destroyed as the type it was created with.
    return std::shared_ptr<void>(boxed.object, typed);
}

// Brings an activated instance's stored copy in line with the newly listed feature: durations,
// start, end and, when there is one, the meta data table. Id, Type and MetaVersion are left as
// they are. The change is made in place on the stored object, and saving it is up to the caller.
DataClasses::FeatureInstanceActivationData&
FeatureInstanceDataUpdater::Update(DataClasses::FeatureInstanceActivationData& activationData,
                                   const FeatureData& newData) {
    if (!activationData.ActivatedFeatureData)
        activationData.ActivatedFeatureData = std::make_shared<FeatureData>();
    FeatureData& data = *activationData.ActivatedFeatureData;
    data.MaxDuration = newData.MaxDuration;
    data.MinDuration = newData.MinDuration;
    data.StartUnixTime = newData.StartUnixTime;
    // Stored in 32 bits, as older builds read it: no end stays "no end" as -1.
    data.SetEndUnixTime(static_cast<std::int32_t>(newData.CorrectedEndUnixTime()));
    // A listing that arrives without meta data, or with an empty table, must not wipe the table
    // the running instance already has. The table is shared with the listed feature, not copied.
    if (newData.MetaData && !newData.MetaData->empty()) data.MetaData = newData.MetaData;
    return activationData;
}

// The view of the manager that the lifecycle service is given, so the service can ask about
// features without depending on the whole class. It holds a plain reference and must not be used
// after the manager is gone.
class FeatureManager::FeatureQueries final : public IFeatureQueries {
public:
    explicit FeatureQueries(FeatureManager& manager) : manager_(manager) {}
    Feature GetFeature(const FeatureHandler& handler) override { return manager_.GetFeature(handler); }
    Feature GetAvailableFeature(const FeatureHandler& handler) override {
        return manager_.GetAvailableFeature(handler);
    }
    // Folds three states into two: an upcoming feature answers false just like an unavailable one.
    bool IsFeatureAvailable(const FeatureData& featureData) override {
        return manager_.GetAvailabilityForFeature(&featureData) == AvailabilityState::Available;
    }
    std::vector<ActivatedFeature> GetActivatedFeaturesUnfiltered(const FeatureHandler& handler) override {
        return manager_.GetActivatedFeaturesUnfiltered(handler);
    }
    ActivatedFeature GetActivatedFeatureUnfiltered(const FeatureHandler& handler) override {
        return manager_.GetActivatedFeatureUnfiltered(handler);
    }
    std::vector<ActivatedFeature> GetActivatedFeatures(const FeatureHandler& handler) override {
        return manager_.GetActivatedFeatures(handler);
    }
    ActivatedFeature GetActivatedFeature(const FeatureHandler& handler) override {
        return manager_.GetActivatedFeature(handler);
    }
    std::shared_ptr<DataClasses::FeatureTypeData> GetFeatureTypeData(const FeatureHandler& handler) override {
        return manager_.GetFeatureTypeData(handler);
    }
    std::vector<FeatureHandler> GetAllFeatureHandlers() override { return manager_.GetAllFeatureHandlers(); }
    void VerifySingleInstanceFeature(const FeatureHandler& handler) override {
        manager_.VerifySingleInstanceFeature(handler);
    }

private:
    FeatureManager& manager_;
};

// Takes over the services, builds the time and lifecycle services from them, subscribes to their
// signals and finally registers itself as the current manager. The registry, the notification
// scheduler and the cloud requester may be null; the code that uses them tests for it.
FeatureManager::FeatureManager(
    std::shared_ptr<ITimeSource> timeSource, std::shared_ptr<IFeatureManagerStateProvider> stateProvider,
    std::shared_ptr<IFeatureAvailabilityModel> featureAvailabilityModel,
    std::shared_ptr<Analytics::IFeatureManagerAnalytics> featureManagerAnalytics,
    std::shared_ptr<LocalNotifications::IScheduler> localNotificationsScheduler,
    std::shared_ptr<IPersistedFeaturesMetaDataCache> persistedFeaturesMetaDataCache,
    std::shared_ptr<IDeactivatedFeaturesRepository> deactivatedFeaturesRepository,
    std::shared_ptr<IFeatureDataProviderRegistry> featureDataProviderRegistry,
    std::shared_ptr<ICloudFeaturesRequester> cloudFeaturesRequester)
    : stateProvider_(std::move(stateProvider)),
      featureAvailabilityModel_(std::move(featureAvailabilityModel)),
      featureManagerAnalytics_(std::move(featureManagerAnalytics)),
      localNotificationsScheduler_(std::move(localNotificationsScheduler)),
      persistedFeaturesMetaDataCache_(std::move(persistedFeaturesMetaDataCache)),
      deactivatedFeaturesRepository_(std::move(deactivatedFeaturesRepository)),
      cloudFeaturesRequester_(std::move(cloudFeaturesRequester)),
      registry_(std::move(featureDataProviderRegistry)),
      deserializedMetaData_([this](const FeatureData& featureData, const JSON::TypeDescriptor& type) {
          // A decoding failure is written to the log, the engine console and analytics, and then
          // rethrown: the report does not turn a broken table into a null result, which would look
          // like a feature without meta data.
          try {
              return DecodeFeatureMetaData(featureData, type);
          } catch (const std::exception& e) {
              const std::string text = "GetFeatureInstanceMetaData Failed to deserialize feature data " +
                                       featureData.Type.value_or(std::string()) + " : " +
                                       FeatureManagerHelpers::IdOf(featureData);
              KorvaneLogging::Log::Error(FeatureManagerLogCategory::Instance(), [&] { return text; });
              Engine::Debug::LogError(text);
              featureManagerAnalytics_->LogClientErrorEvent(
                  std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
                      text, FeatureManagerHelpers::StackTraceHere(), &e));
              throw;
          }
      }) {
    // One manager per context. A second one is refused before it creates its services or
    // subscribes to anything.
    if (FeatureManagerHelpers::Current() != nullptr)
        throw System::InvalidOperationException("FeatureManager Instance already exists!");
    // Has to exist before the lifecycle service, which is handed this pointer below. The same goes
    // for queries_, which is dereferenced there.
    featureTimeService_ = std::make_shared<FeatureTimeService>(std::move(timeSource));
    // A second view of the object registry_ owns, needed for the list getters that take handlers.
    // It is null when there is no registry or when the registry is of another class, and Listed
    // then returns empty lists.
    featureDataProviderRegistry_ = dynamic_cast<FeatureDataProviderRegistry*>(registry_.get());
    queries_ = std::make_unique<FeatureQueries>(*this);
    lifecycleService_ = std::make_unique<FeatureLifecycleService>(
        *queries_, stateProvider_, featureManagerAnalytics_, deactivatedFeaturesRepository_,
        persistedFeaturesMetaDataCache_, featureTimeService_);
    // The manager listens to the service first and raises its own events afterwards, so
    // notifications are already scheduled or cancelled when the manager's listeners run.
    lifecycleActivated_ = lifecycleService_->FeatureActivated().Subscribe(
        [this](const FeatureHandler& handler, const ActivatedFeatureInstanceData& instance) {
            OnLifecycleActivated(handler, instance);
        });
    lifecycleDeactivated_ = lifecycleService_->FeatureDeactivated().Subscribe(
        [this](const FeatureHandler& handler, const ActivatedFeatureInstanceData& instance) {
            OnLifecycleDeactivated(handler, instance);
        });
    if (registry_)
        providersUpdated_ = registry_->OnFeatureDataUpdated().Subscribe([this] { ApplyProviderUpdate(); });
    featureTimeService_->SyncStabilizedTime();
    // Done last, so a constructor that throws on the way leaves no pointer to a half-built manager
    // behind; the destructor would not run to clear it.
    FeatureManagerHelpers::Current() = this;
}

// The fetch fiber is ended first, because its routine works on this object's members. The slot is
// cleared only if it still names this manager: after ResetInstance another one may have taken it.
FeatureManager::~FeatureManager() {
    featureUpdateFiber_.Terminate();
    if (FeatureManagerHelpers::Current() == this) FeatureManagerHelpers::Current() = nullptr;
}

FeatureManager* FeatureManager::Instance() {
    return FeatureManagerHelpers::Current();
}

// Forgets the current manager without destroying it. A new one can then be constructed, while the
// old one lives on with its owner.
void FeatureManager::ResetInstance() {
    FeatureManagerHelpers::Current() = nullptr;
}

void FeatureManager::LogHandlerNotFound(const char* className) {
    Engine::Debug::LogError(std::string("Feature handler of type ") + className + " was not found");
}

// Lists and their filters.

std::vector<Feature> FeatureManager::Listed(FeatureDataProviderRegistry::Features (
    FeatureDataProviderRegistry::*list)(const FeatureDataProviderRegistry::Handlers&) const) const {
    // With no usable registry every list reads as empty, so the queries built on this answer
    // "nothing listed" and do not fail.
    if (featureDataProviderRegistry_ == nullptr) return {};
    // The caller picks the list by naming the registry's getter, and the handlers registered so
    // far are passed along on each call.
    return (featureDataProviderRegistry_->*list)(featureHandlers_);
}

// Also drops null entries, so callers such as OnSafeForFeaturesToSync can dereference what they
// get without a test. The vector is taken by value, which leaves the source list untouched.
std::vector<Feature> FeatureManager::WithoutDeactivated(std::vector<Feature> features) {
    std::erase_if(features, [&](const Feature& f) { return !f || IsFeatureDeactivated(*f); });
    return features;
}

std::vector<Feature> FeatureManager::GetAllCloudAvailableFeatures() {
    return WithoutDeactivated(Listed(&FeatureDataProviderRegistry::GetAvailableFeatures));
}

std::vector<Feature> FeatureManager::GetAllCloudUnavailableFeatures() {
    return WithoutDeactivated(Listed(&FeatureDataProviderRegistry::GetUnavailableFeatures));
}

std::vector<Feature> FeatureManager::GetAllCloudUpcomingFeatures() {
    return WithoutDeactivated(Listed(&FeatureDataProviderRegistry::GetUpcomingFeatures));
}

// Matches by type name in the registry's available list alone. Deactivated features are still
// included here; the callers remove them, directly or through the availability check.
std::vector<Feature> FeatureManager::GetAllFeaturesForHandler(const FeatureHandler& handler) {
    std::vector<Feature> features = Listed(&FeatureDataProviderRegistry::GetAvailableFeatures);
    const std::string type = handler->FeatureType();
    std::erase_if(features, [&](const Feature& f) { return !f || f->Type.value_or(std::string()) != type; });
    return features;
}

// "Available" here means listed as available and not deactivated. The time window, the persisted
// meta data and its version are not looked at; GetAvailableFeatures checks those as well.
std::vector<Feature> FeatureManager::GetAvailableFeaturesForHandler(const FeatureHandler& handler) {
    return WithoutDeactivated(GetAllFeaturesForHandler(handler));
}

std::vector<Feature> FeatureManager::GetFeatures(const FeatureHandler& handler) {
    return GetAvailableFeaturesForHandler(handler);
}

// No filtering takes place, so the result can hold null entries and instances whose meta data is
// missing or too new for the handler.
std::vector<ActivatedFeature> FeatureManager::GetActiveFeaturesForHandler(const FeatureHandler& handler) {
    return GetActivatedFeaturesUnfiltered(handler);
}

// Returns the first match in the registry's order, so when several features of one type are
// listed, that order decides which one the single-feature methods work with.
Feature FeatureManager::GetFeature(const FeatureHandler& handler) {
    const std::string type = handler->FeatureType();
    for (const Feature& feature : Listed(&FeatureDataProviderRegistry::GetAvailableFeatures))
        if (feature && feature->Type.value_or(std::string()) == type && !IsFeatureDeactivated(*feature))
            return feature;
    return nullptr;
}

// Looks up by id and then insists on the handler's type. An entry with the right id but another
// type is logged and passed over, and the search goes on, so the caller never receives a feature
// of a foreign type.
Feature FeatureManager::GetFeature(const FeatureHandler& handler, const std::string& id) {
    const std::string type = handler->FeatureType();
    for (const Feature& feature : Listed(&FeatureDataProviderRegistry::GetAvailableFeatures)) {
        if (!feature || FeatureManagerHelpers::IdOf(*feature) != id || IsFeatureDeactivated(*feature))
            continue;
        const std::string featureType = feature->Type.value_or(std::string());
        if (featureType == type) return feature;
        Engine::Debug::LogError(
            System::Format("Found feature with id {0} requested by featureHandler {1}, but the "
                           "feature type of the feature were {2}. This should never happen!",
                           id, type, featureType));
    }
    return nullptr;
}

// An unregistered handler gets an empty list and an analytics report. Null entries are already
// gone after GetAllFeaturesForHandler, which matters because GetAvailabilityForFeature throws on
// null.
std::vector<Feature> FeatureManager::GetAvailableFeatures(const FeatureHandler& handler) {
    if (!IsFeatureTypeReadyToUse(handler)) return {};
    std::vector<Feature> features = GetAllFeaturesForHandler(handler);
    std::erase_if(features, [&](const Feature& f) {
        return GetAvailabilityForFeature(f.get()) != AvailabilityState::Available;
    });
    return features;
}

// Null stands for "none" and also for "more than one". The check in front counts activated
// instances, not listed features, so two available features of a single-instance type can still
// reach the last line.
Feature FeatureManager::GetAvailableFeature(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const std::vector<Feature> features = GetAvailableFeatures(handler);
    return features.size() == 1 ? features.front() : nullptr;
}

// Availability.

FeatureManager::AvailabilityState FeatureManager::GetAvailabilityForFeature(const FeatureData* featureData) {
    // The tests below run from the time window to the registry's list and then to deactivation,
    // persisted meta data and version. The first one that fails decides the answer.
    if (featureData == nullptr)
        throw System::ArgumentNullException("Value cannot be null. (Parameter 'featureData')");
    // The low 32 bits of the start, as the 32-bit server time is compared with it.
    const auto start =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(featureData->StartUnixTime & 0xFFFFFFFF));
    const std::int64_t end = featureData->CorrectedEndUnixTime();
    // A negative minimum counts as none; subtracting it would otherwise move the closing time past
    // the feature's end. The arithmetic is in 64 bits, so a far end cannot overflow.
    const std::int64_t minimum = std::max<std::int32_t>(featureData->MinDuration, 0);
    const std::int64_t now = ServerTime();
    // With start 1000, end 2000 and a minimum duration of 300, the window closes at 1700. At 999
    // the feature is upcoming, at exactly 1000 it is unavailable, from 1001 to 1699 the later
    // tests decide, and from 1700 on it is unavailable because less than, or only just, the
    // minimum would remain.
    if (now < start) return AvailabilityState::Upcoming;
    if (now == start || now >= end - minimum) return AvailabilityState::Unavailable;
    const std::string id = FeatureManagerHelpers::IdOf(*featureData);
    // The caller may hold feature data from an earlier list. Looking its id up again makes a
    // feature that has since left the available list unavailable, even inside its time window.
    const std::vector<Feature> available = Listed(&FeatureDataProviderRegistry::GetAvailableFeatures);
    if (std::none_of(available.begin(), available.end(),
                     [&](const Feature& f) { return f && FeatureManagerHelpers::IdOf(*f) == id; }))
        return AvailabilityState::Unavailable;
    // The order matters: GetFeatureHandler throws when no handler is registered for the type, and
    // it is reached only for a feature that is not deactivated and has persisted meta data.
    if (!IsFeatureDeactivated(*featureData) && persistedFeaturesMetaDataCache_->Exists(id) &&
        featureData->MetaVersion <= GetFeatureHandler(*featureData)->MetaDataVersion())
        return AvailabilityState::Available;
    return AvailabilityState::Unavailable;
}

// Judges the one feature GetFeature picks. With none to judge the answer is Unavailable, even if
// the registry has a feature of this type in its upcoming list.
FeatureManager::AvailabilityState FeatureManager::GetAvailabilityForFeature(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const Feature feature = GetFeature(handler);
    return feature ? GetAvailabilityForFeature(feature.get()) : AvailabilityState::Unavailable;
}

// Type data and activated instances.

std::shared_ptr<DataClasses::FeatureTypeData>
FeatureManager::GetFeatureTypeData(const FeatureHandler& handler) {
    // More than a read: before the type data is returned, the meta data of its activated instances
    // is matched with the persisted cache, in place on the stored objects. The activated-instance
    // queries go through here, so they see the cache's table and version. Null means there is no
    // state or no entry for this type.
    const auto state = stateProvider_->Get();
    if (!state || !state->FeatureTypeDatas) return nullptr;
    const auto found = state->FeatureTypeDatas->find(handler->FeatureType());
    if (found == state->FeatureTypeDatas->end() || !found->second) return nullptr;
    const auto& typeData = found->second;
    if (typeData->ActivatedFeatureInstanceDatas)
        for (const ActivatedFeature& instance : *typeData->ActivatedFeatureInstanceDatas) {
            if (!instance || !instance->GetFeatureData()) continue;
            FeatureData& feature = *instance->GetFeatureData();
            const auto cached = persistedFeaturesMetaDataCache_->Get(FeatureManagerHelpers::IdOf(feature));
            // The cache has the last word. An instance whose id it does not know loses its table
            // and drops to version 0, and GetActivatedFeatures leaves it out.
            if (!cached) {
                feature.MetaData = nullptr;
                feature.MetaVersion = 0;
            } else if (!feature.MetaData || feature.MetaVersion != cached->MetaDataVersion ||
                       !(*feature.MetaData == cached->MetaData)) {
                // A fresh table only when it changed, so what was decoded from it stays valid.
                feature.MetaData = std::make_shared<JSON::Hashtable>(cached->MetaData);
                // Set together with the table, so that version and content come from the same
                // cache entry; the upgrade relies on the version to choose its first step.
                feature.MetaVersion = cached->MetaDataVersion;
            }
        }
    return typeData;
}

// The returned vector is a copy, so callers can deactivate instances while walking it. The
// instances themselves are shared with the state, and changes to them are changes to the state.
// Entries can be null.
std::vector<ActivatedFeature> FeatureManager::GetActivatedFeaturesUnfiltered(const FeatureHandler& handler) {
    const auto typeData = GetFeatureTypeData(handler);
    if (!typeData || !typeData->ActivatedFeatureInstanceDatas) return {};
    return *typeData->ActivatedFeatureInstanceDatas;
}

ActivatedFeature FeatureManager::GetActivatedFeatureUnfiltered(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const std::vector<ActivatedFeature> instances = GetActivatedFeaturesUnfiltered(handler);
    return instances.size() == 1 ? instances.front() : nullptr;
}

// Compares the handler object itself, not its type name, so another handler of the same type does
// not count as registered. A handler passes as soon as it is in the list, even while the rest are
// still being registered. A failed check is reported with the caller-side text and a stack trace,
// and a null handler is tolerated.
bool FeatureManager::IsFeatureTypeReadyToUse(const FeatureHandler& handler) {
    if (std::find(featureHandlers_.begin(), featureHandlers_.end(), handler) != featureHandlers_.end())
        return true;
    const std::string text = System::Format("Dont call GetActivatedFeatures at boot time. FeatureHandler "
                                            "registration is not Complete. Please fix this "
                                            "in Featurehandler={0}",
                                            handler ? handler->FeatureType() : std::string());
    featureManagerAnalytics_->LogClientErrorEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
        "GetFeaturesCalledInBoot", FeatureManagerHelpers::StackTraceHere(), nullptr, text));
    return false;
}

// Returns the instances the handler can work with. Each one in the result is non-null, has feature
// data and has an entry in the persisted cache, which lets the list builders below dereference
// without testing.
std::vector<ActivatedFeature> FeatureManager::GetActivatedFeatures(const FeatureHandler& handler) {
    if (!IsFeatureTypeReadyToUse(handler)) return {};
    const auto typeData = GetFeatureTypeData(handler);
    // An empty instance list is an ordinary answer, but a missing one, or missing type data, is
    // reported to analytics.
    if (!typeData || !typeData->ActivatedFeatureInstanceDatas) {
        featureManagerAnalytics_->LogNullActivatedFeatures(FeatureManagerHelpers::StackTraceHere(), handler);
        return {};
    }
    const std::int32_t version = handler->MetaDataVersion();
    std::vector<ActivatedFeature> result;
    for (const ActivatedFeature& instance : *typeData->ActivatedFeatureInstanceDatas) {
        if (!instance || !instance->GetFeatureData()) continue;
        const FeatureData& feature = *instance->GetFeatureData();
        // A handler at version 3 keeps instances at version 2 or 3 and leaves out one at version
        // 4, whose layout is newer than it can read.
        if (persistedFeaturesMetaDataCache_->Exists(FeatureManagerHelpers::IdOf(feature)) &&
            feature.MetaVersion <= version)
            result.push_back(instance);
    }
    return result;
}

ActivatedFeature FeatureManager::GetActivatedFeature(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const std::vector<ActivatedFeature> instances = GetActivatedFeatures(handler);
    return instances.size() == 1 ? instances.front() : nullptr;
}

// Works for multi-instance handlers too, since the id makes the choice clear and no
// single-instance check is needed. An instance that the filter removed is not found.
ActivatedFeature FeatureManager::GetActivatedFeature(const FeatureHandler& handler, const std::string& id) {
    for (const ActivatedFeature& instance : GetActivatedFeatures(handler))
        if (instance->Id() == id) return instance;
    return nullptr;
}

std::vector<ActivatedFeature> FeatureManager::GetAllActivatedFeatures() {
    std::vector<ActivatedFeature> all;
    // Walks a copy of the handler list, so a handler registered during one of the calls cannot
    // invalidate the loop. The result follows registration order, then stored order.
    for (const FeatureHandler& handler : std::vector<FeatureHandler>(featureHandlers_))
        for (ActivatedFeature& instance : GetActivatedFeatures(handler))
            all.push_back(std::move(instance));
    return all;
}

std::vector<ActivatedFeature> FeatureManager::GetAllActivatedFeaturesUnfiltered() {
    std::vector<ActivatedFeature> all;
    for (const FeatureHandler& handler : std::vector<FeatureHandler>(featureHandlers_))
        for (ActivatedFeature& instance : GetActivatedFeaturesUnfiltered(handler))
            all.push_back(std::move(instance));
    return all;
}

// Guards the methods that take a handler and answer for one instance: they throw for a
// multi-instance handler and do not quietly pick an instance. It counts unfiltered instances, so a
// second one that GetActivatedFeatures would hide still makes it throw.
void FeatureManager::VerifySingleInstanceFeature(const FeatureHandler& handler) {
    if (handler->AllowMultipleFeatureInstances())
        throw System::InvalidOperationException(
            "Trying to get persisted state for a multi-instance feature through "
            "the single instance method. Please use a different override!");
    if (GetActivatedFeaturesUnfiltered(handler).size() >= 2)
        throw System::InvalidOperationException(
            "More than one instance detected in a single-instance feature! This should never happen!");
}

// Searches by id through the stored instances of the registered handlers. The instance must
// therefore still be in the state; one that has been removed ends in the exception.
FeatureHandler FeatureManager::GetFeatureHandler(const ActivatedFeatureInstanceData& instance) {
    const std::string id = instance.Id();
    for (const FeatureHandler& handler : featureHandlers_)
        for (const ActivatedFeature& candidate : GetActivatedFeaturesUnfiltered(handler))
            if (candidate && candidate->Id() == id) return handler;
    throw System::InvalidOperationException("Featurehandler not found for feature instance " + id);
}

// Goes by type name, so the first registered handler answers if two share one. It throws and does
// not return null, which is why callers can use the result directly.
FeatureHandler FeatureManager::GetFeatureHandler(const FeatureData& featureData) {
    const std::string type = featureData.Type.value_or(std::string());
    for (const FeatureHandler& handler : featureHandlers_)
        if (handler->FeatureType() == type) return handler;
    throw System::InvalidOperationException("Featurehandler not found for feature data " + type);
}

// Searches the unfiltered instances, so it also finds one whose meta data is missing or too new.
// The object is the stored one, not a copy; null means no instance has that id.
std::shared_ptr<DataClasses::FeatureInstanceActivationData>
FeatureManager::GetFeatureInstanceActivationData(const FeatureHandler& handler,
                                                 const FeatureData& featureData) {
    const std::string id = FeatureManagerHelpers::IdOf(featureData);
    for (const ActivatedFeature& instance : GetActivatedFeaturesUnfiltered(handler))
        if (instance && instance->Id() == id) return instance->FeatureInstanceActivationData;
    return nullptr;
}

std::shared_ptr<FeatureInstanceCustomData>
FeatureManager::GetFeatureInstanceCustomData(const FeatureHandler& handler, const FeatureData& featureData) {
    const std::string id = FeatureManagerHelpers::IdOf(featureData);
    for (const ActivatedFeature& instance : GetActivatedFeaturesUnfiltered(handler))
        if (instance && instance->Id() == id) return instance->GetCustomInstanceData();
    return nullptr;
}

std::shared_ptr<FeatureTypeCustomData>
FeatureManager::GetFeatureTypeCustomData(const FeatureHandler& handler) {
    const auto typeData = GetFeatureTypeData(handler);
    return typeData ? typeData->GetFeatureTypeCustomData() : nullptr;
}

// The comma goes in front of every id but the first: the ids a and b give "a", then "a,b".
std::string FeatureManager::GetCommaSeperatedListOfActiveFeaturesIds() {
    std::string text;
    for (const ActivatedFeature& instance : GetAllActivatedFeatures())
        text += (text.empty() ? "" : ",") + instance->Id();
    return text;
}

// One entry per instance, so a type with two activated instances appears twice;
// GetAllMainMapActiveFeatureTypes lists a type once.
std::string FeatureManager::GetCommaSeperatedListOfActiveFeatureTypes() {
    std::string text;
    for (const ActivatedFeature& instance : GetAllActivatedFeatures())
        text += (text.empty() ? "" : ",") + instance->GetFeatureData()->Type.value_or(std::string());
    return text;
}

std::vector<std::string> FeatureManager::GetAllMainMapActiveFeatureTypes() {
    std::vector<std::string> types;
    for (const ActivatedFeature& instance : GetAllActivatedFeatures()) {
        const FeatureHandler handler = GetFeatureHandler(*instance);
        // MainMapFeatureAttribute serves as a marker: a handler belongs to the main map if it
        // derives from that class.
        if (!dynamic_cast<const MainMapFeatureAttribute*>(handler.get())) continue;
        const std::string type = instance->GetFeatureData()->Type.value_or(std::string());
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    }
    return types;
}

// Registration and the meta-data upgrade.

void FeatureManager::RegisterFeatureHandlers(const std::vector<FeatureHandler>& handlers) {
    // The flag is set after the last handler, so a call that throws on a null handler does not
    // count as the one allowed call. Handlers it had already added are logged and skipped when
    // they are passed again.
    if (featureHandlerRegistrationCompleted_)
        throw System::InvalidOperationException(
            "RegisterFeatureHandlers can only be invoked once. Please registerall "
            "IFeatureTypeHandlers in one invocation");
    for (const FeatureHandler& handler : handlers)
        RegisterFeatureHandler(handler);
    featureHandlerRegistrationCompleted_ = true;
    // Comes after the loop because each handler has by then put its entry into the stored type
    // data.
    stateProvider_->CleanStateIfInvalid();
}

// Adds the handler, makes sure the state has an entry for its type, and then upgrades the meta
// data of its stored instances. A handler that is already there is logged and left alone, so its
// upgrade does not run again from here.
void FeatureManager::RegisterFeatureHandler(const FeatureHandler& handler) {
    if (!handler)
        throw System::ArgumentNullException("Value cannot be null. (Parameter 'featureTypeHandler')");
    if (std::find(featureHandlers_.begin(), featureHandlers_.end(), handler) != featureHandlers_.end()) {
        Engine::Debug::LogError("Feature handler already registered!");
        return;
    }
    // Added before the upgrade below, which can deactivate features: code called from there can
    // already look this handler up.
    featureHandlers_.push_back(handler);
    const std::string type = handler->FeatureType();
    if (const auto state = stateProvider_->Get()) {
        if (!state->FeatureTypeDatas) state->FeatureTypeDatas.emplace();
        auto& types = *state->FeatureTypeDatas;
        // An existing entry keeps its instances and custom data and only has its name set. A key
        // whose value is null counts as absent, and for that reason insert_or_assign is used: a
        // plain insert would keep the null.
        if (const auto found = types.find(type); found != types.end() && found->second)
            found->second->FeatureTypeName = type;
        else
            types.insert_or_assign(type,
                                   std::make_shared<DataClasses::FeatureTypeData>(
                                       FeatureHandlerInvokers::NewFeatureTypeCustomData(*handler), type));
    }
    UpgradeOutdatedMetaData(handler);
}

void FeatureManager::UpgradeOutdatedMetaDataOfRegisteredHandlers() {
    for (const FeatureHandler& handler : std::vector<FeatureHandler>(featureHandlers_))
        UpgradeOutdatedMetaData(handler);
}

// Raises the handler's stored instances to its current meta data version, one version per step:
// from 1 to 3 takes a step to 2 and another to 3. An instance that cannot get there is
// deactivated. How depends on the failure: an exception deactivates it at once, a step without a
// result puts it aside until the cache is saved.
void FeatureManager::UpgradeOutdatedMetaData(const FeatureHandler& handler) {
    const std::int32_t target = handler->MetaDataVersion();
    bool cacheChanged = false;
    std::vector<ActivatedFeature> cannotUpgrade;
    for (const ActivatedFeature& instance : GetActivatedFeaturesUnfiltered(handler)) {
        if (!instance || !instance->GetFeatureData()) continue;
        const Feature feature = instance->GetFeatureData();
        // Instances without a table have nothing to upgrade. One at the target version or above is
        // left as it is, so newer meta data is never taken backwards.
        if (!feature->MetaData || feature->MetaVersion >= target) continue;
        // Tells the two failures apart afterwards, since both come back as Result::Failed.
        bool failedWithError = false;
        const auto step =
            [&](const PersistedFeatureMetaData& current) -> std::optional<PersistedFeatureMetaData> {
            const std::int32_t from = current.MetaDataVersion;
            std::shared_ptr<JSON::Hashtable> next;
            try {
                next = handler->UpgradeMetaData(current.MetaData, from, from + 1);
            } catch (const std::exception& e) {
                featureManagerAnalytics_->LogFailedUpgradingMetaData(e, handler, *instance, from);
                failedWithError = true;
                throw;
            }
            // A null table is the handler's way to say it has no path from this version. No error
            // is logged for it here, unlike for an exception.
            if (!next) return std::nullopt;
            return PersistedFeatureMetaData{*next, from + 1};
        };
        // Feature and cache must change together. If only the feature were updated, the next
        // GetFeatureTypeData would see a difference and put the old cached table back.
        const auto stored = [&](const PersistedFeatureMetaData& upgraded) {
            // A new table is created and the old one is not edited, so anyone still holding the
            // old table sees no change.
            feature->MetaData = std::make_shared<JSON::Hashtable>(upgraded.MetaData);
            feature->MetaVersion = upgraded.MetaDataVersion;
            persistedFeaturesMetaDataCache_->Set(*feature);
            cacheChanged = true;
        };
        PersistedFeatureMetaData entry{*feature->MetaData, feature->MetaVersion};
        if (FeatureMetaDataUpgrade::Upgrade(entry, target, step, stored) !=
            FeatureMetaDataUpgrade::Result::Failed)
            continue;
        if (failedWithError)
            lifecycleService_->DeactivateFeature(handler, *instance);
        else
            cannotUpgrade.push_back(instance);
    }
    // Saved once for all instances, and not at all when nothing was upgraded. This happens before
    // the deactivations that were put aside.
    if (cacheChanged) persistedFeaturesMetaDataCache_->Save();
    // Deactivates all of them first and sends the analytics events afterwards. An instance for
    // which the service returns no feature gets no event.
    std::vector<Feature> ended;
    for (const ActivatedFeature& instance : cannotUpgrade)
        if (Feature feature = lifecycleService_->DeactivateFeatureInstance(handler, *instance))
            ended.push_back(std::move(feature));
    for (const Feature& feature : ended)
        featureManagerAnalytics_->LogFeatureDeactivatedEvent(*feature);
}

// Meta data.

std::shared_ptr<void> FeatureManager::GetFeatureInstanceMetaData(const FeatureData& featureData,
                                                                 const JSON::TypeDescriptor& type) {
    // A feature without a table has nothing to decode. For the rest, the result may come from an
    // earlier decoding, kept until OnApplicationForeground clears it, so callers should treat the
    // object as shared.
    if (!featureData.MetaData) return nullptr;
    return deserializedMetaData_.Get(featureData, type);
}

// Provider updates, events and notifications.

void FeatureManager::ApplyProviderUpdate() {
    // Received events cover the available list alone; the other three lists are read below just to
    // refresh running instances.
    for (const Feature& feature : Listed(&FeatureDataProviderRegistry::GetAvailableFeatures))
        if (feature) featureManagerAnalytics_->LogFeatureReceivedEvent(*feature);
    // The available list goes in first. The search below takes the first match, so its entry wins
    // if the same feature also appears in another list.
    std::vector<Feature> known = Listed(&FeatureDataProviderRegistry::GetAvailableFeatures);
    for (auto list : {&FeatureDataProviderRegistry::GetUnavailableFeatures,
                      &FeatureDataProviderRegistry::GetUpcomingFeatures,
                      &FeatureDataProviderRegistry::GetUnsupportedFeatures}) {
        std::vector<Feature> more = Listed(list);
        known.insert(known.end(), more.begin(), more.end());
    }
    FeatureInstanceDataUpdater updater;
    for (const FeatureHandler& handler : std::vector<FeatureHandler>(featureHandlers_)) {
        const std::string type = handler->FeatureType();
        const std::vector<ActivatedFeature> instances = GetActivatedFeaturesUnfiltered(handler);
        for (auto it = instances.rbegin(); it != instances.rend(); ++it) {
            const ActivatedFeature& instance = *it;
            if (!instance || !instance->FeatureInstanceActivationData) continue;
            const std::string id = instance->Id();
            // Id and type must both match, so an id reused under another type cannot change this
            // handler's instance.
            const auto listed = std::find_if(known.begin(), known.end(), [&](const Feature& f) {
                return f && FeatureManagerHelpers::IdOf(*f) == id && f->Type.value_or(std::string()) == type;
            });
            // An instance that is in none of the four lists keeps the times it was stored with and
            // runs on.
            if (listed == known.end()) continue;
            updater.Update(*instance->FeatureInstanceActivationData, **listed);
            // The end may just have moved, which moves the notifications too. The call does
            // nothing new for those whose moment is unchanged.
            ScheduleNotifications(handler, *instance);
        }
    }
    featureManagerAnalytics_->LogFeatureDisappearedEvent(known);
    // The new times are saved before listeners run, so a listener that fails cannot cost the
    // update.
    stateProvider_->Save();
    onFeatureListUpdated_.Raise();
    // Runs after the refresh above, so expiry is judged by the times just received and not by the
    // old ones.
    lifecycleService_->DeactivateExpiredFeaturesWithMissingMetaData();
}

void FeatureManager::OnLifecycleActivated(const FeatureHandler& handler,
                                          const ActivatedFeatureInstanceData& instance) {
    ScheduleNotifications(handler, instance);
    onFeatureActivated_.Raise(instance);
}

void FeatureManager::OnLifecycleDeactivated(const FeatureHandler& handler,
                                            const ActivatedFeatureInstanceData& instance) {
    // Without feature data there is no id to rebuild the notification ids from, so cancelling is
    // skipped, but listeners are still told.
    if (const Feature& feature = instance.GetFeatureData()) CancelNotifications(handler, *feature);
    onFeatureDeactivated_.Raise(instance);
}

// Schedules one notification for each configured lead time that still lies ahead. With 7200
// seconds left at server time 1000000, a lead of 3600 fires at 7200 + 1000000 - 3600 = 1003600,
// while a lead of 86400 is skipped.
void FeatureManager::ScheduleNotifications(const FeatureHandler& handler,
                                           const ActivatedFeatureInstanceData& instance) {
    // Notifications are optional for a handler: one that does not implement the interface is
    // passed over silently, while one that does but has no settings is logged as an error.
    auto* notifications = dynamic_cast<IFeatureNotifications*>(handler.get());
    if (notifications == nullptr || !localNotificationsScheduler_ || !instance.GetFeatureData()) return;
    const auto settings = notifications->FeatureNotificationSettings();
    if (!settings) {
        Engine::Debug::LogError(
            "[FeatureManager::ScheduleNotifications] FeatureNotificationSettings is NULL for the "
            "feature handler: " +
            Analytics::FeatureManagerAnalytics::HandlerClassName(handler.get()) +
            " but handler implements IFeatureNotifications. Please add it to the Dashboard "
            "configuration.");
        return;
    }
    const FeatureData& feature = *instance.GetFeatureData();
    const std::int32_t left = featureTimeService_->GetTimeLeftToFeatureDurationEnd(instance);
    const std::int64_t now = ServerTime();
    for (const std::int32_t time : settings->GetNotificationTimes()) {
        // A lead equal to the time left is skipped as well, as it would fire at this very moment.
        if (time >= left) continue;
        // In 64 bits: an end past what a 32-bit time holds gets no notification.
        const std::int64_t fireAt = static_cast<std::int64_t>(left) + now - time;
        if (fireAt > std::numeric_limits<std::int32_t>::max()) continue;
        LocalNotifications::Notification notification(FeatureManagerHelpers::NotificationId(feature, time));
        notification.UtcWhen =
            System::DateTime::UnixEpoch.AddSeconds(static_cast<double>(std::max<std::int64_t>(fireAt, 0)));
        notification.Body = notifications->GetNotificationText(System::TimeSpan::FromSeconds(time), instance);
        notification.BadgeCount = 1;
        notification.AddCustomData(LocalNotifications::Notification::OriginIdKey,
                                   feature.Type.value_or(std::string()));
        // Copied out, like the time text further down, because the notification is moved into the
        // scheduler before both are logged.
        const std::string id = *notification.Id;
        // Every list update asks again: a notification already scheduled for that moment stays as it is.
        if (const auto known = scheduledNotifications_.find(id);
            known != scheduledNotifications_.end() && known->second == fireAt)
            continue;
        // As time passes, the time left shrinks by what the server time gains: ten seconds after
        // the example, 7190 + 1000010 - 3600 is again 1003600 and nothing is sent. An end moved by
        // an hour gives another moment, which is recorded here and scheduled under the same id.
        scheduledNotifications_[id] = fireAt;
        const std::string when = notification.UtcWhen.ToString();
        localNotificationsScheduler_->ScheduleNotification(std::move(notification));
        Engine::Debug::Log("FeatureManager : ScheduleNotifications - NotificationTime: " + when +
                           ", NotificationID: " + id);
    }
}

// Rebuilds the ids from the handler's configured lead times, so it does not need to know which
// were scheduled. Leads that were skipped as too late are cancelled too.
void FeatureManager::CancelNotifications(const FeatureHandler& handler, const FeatureData& featureData) {
    auto* notifications = dynamic_cast<IFeatureNotifications*>(handler.get());
    if (notifications == nullptr || !localNotificationsScheduler_) return;
    const auto settings = notifications->FeatureNotificationSettings();
    if (!settings) {
        Engine::Debug::LogError(
            "[FeatureManager::CancelNotifications] FeatureNotificationSettings is NULL for the "
            "feature handler: " +
            Analytics::FeatureManagerAnalytics::HandlerClassName(handler.get()) +
            " but handler implements IFeatureNotifications. Please add it to the Dashboard "
            "configuration.");
        return;
    }
    for (const std::int32_t time : settings->GetNotificationTimes()) {
        const std::string id = FeatureManagerHelpers::NotificationId(featureData, time);
        // The remembered moment has to go as well. If it stayed, a later activation with the same
        // id and end would look already scheduled and get no notification.
        scheduledNotifications_.erase(id);
        localNotificationsScheduler_->CancelNotification(id);
        Engine::Debug::Log("FeatureManager : CancelNotifications - NotificationID: " + id);
    }
}

// The feature-list update.

void FeatureManager::UpdateFeatureLists(FeatureListsUpdated callback) {
    // A fetch asked for while one runs (or is about to start) is dropped with its callback.
    if (isUpdatingFeatureLists_ || !featureUpdateFiber_.IsTerminated()) return;
    featureUpdateFiber_.Start(UpdateFeatureListsRoutine(std::move(callback)));
}

// Runs one fetch and hands its error, if there is one, to the callback. The flag is tested again
// because the routine starts later than the call that asked for it. The flag stays set while the
// requester runs, across the suspension.
Fibers::Routine FeatureManager::UpdateFeatureListsRoutine(FeatureListsUpdated callback) {
    if (isUpdatingFeatureLists_) co_return;
    isUpdatingFeatureLists_ = true;
    // Shared by this routine and the requester's: the requester fills it, and it is read after the
    // requester has ended.
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<SynchronizationData>>>();
    if (cloudFeaturesRequester_) co_yield cloudFeaturesRequester_->Run(*this, result);
    std::optional<std::string> error;
    // The value stays empty when there is no requester or it ended at once. The callback then gets
    // no error, so a missing error does not prove that new lists arrived.
    if (result->value && result->value->cloudError) {
        error = result->value->cloudError;
        KorvaneLogging::Log::Error(FeatureManagerLogCategory::Instance(),
                                   [&] { return "Error occurs on get features: " + *error; });
    }
    // Cleared before the callback, so one that throws does not leave the flag set and block later
    // fetches.
    isUpdatingFeatureLists_ = false;
    if (callback) callback(error);
}

// Ends at once when no fetch is running. It looks at the manager's fiber each time it resumes, so
// the manager must outlive it.
Fibers::Routine FeatureManager::WaitForFeatureListUpdate() {
    while (!featureUpdateFiber_.IsTerminated())
        co_yield nullptr;
}

// Sync point, foreground and server time.

void FeatureManager::OnSafeForFeaturesToSync() {
    featureTimeService_->SyncStabilizedTime();
    // Passes two separate answers for each listed feature: whether it is available in full, and
    // whether its meta data version alone is one the handler can read. A version that is too new
    // can thus be told from a closed time window.
    for (const FeatureHandler& handler : std::vector<FeatureHandler>(featureHandlers_))
        for (const Feature& feature : GetFeatures(handler))
            featureAvailabilityModel_->UpdateFeatureAvailabilityAndLogAnalyticsEvent(
                *feature, GetAvailabilityForFeature(feature.get()) == AvailabilityState::Available,
                feature->MetaVersion <= handler->MetaDataVersion());
    // GetFeatures has already left the deactivated features out, so the loop above cannot clear
    // them from the model; they are removed here by id.
    for (const std::string& id : GetDeactivatedFeatureIds())
        featureAvailabilityModel_->EnsureFeatureIsRemoved(id);
}

// Drops the decoded meta data, so the next request decodes it again from the feature's table.
void FeatureManager::OnApplicationForeground() {
    deserializedMetaData_.Clear();
    featureTimeService_->SyncStabilizedTime();
}

// Sets the server time without an explicit sync of the stabilized time; the manager asks for that
// in its constructor, at the sync point and on return to the foreground.
void FeatureManager::OnServerTimeUpdated(std::int32_t serverTime) {
    featureTimeService_->SetServerTime(serverTime);
}

// Forwarded to the lifecycle and the time service.

std::int32_t FeatureManager::ServerTime() {
    return featureTimeService_->ServerTime();
}
std::vector<std::string> FeatureManager::GetDeactivatedFeatureIds() {
    return lifecycleService_->GetDeactivatedFeatureIds();
}
bool FeatureManager::IsFeatureDeactivated(const FeatureData& featureData) {
    return lifecycleService_->IsFeatureDeactivated(featureData);
}
bool FeatureManager::IsFeatureDeactivated(const std::string& id) {
    return lifecycleService_->IsFeatureDeactivated(id);
}
bool FeatureManager::IsFeatureActivated(const FeatureHandler& handler) {
    return lifecycleService_->IsFeatureActivated(handler);
}
bool FeatureManager::CanActivateFeature(const FeatureHandler& handler) {
    return lifecycleService_->CanActivateFeature(handler);
}
bool FeatureManager::CanActivateFeature(const FeatureHandler& handler, const FeatureData& featureData) {
    return lifecycleService_->CanActivateFeature(handler, featureData);
}
bool FeatureManager::CanActivateLocalFeature(const FeatureHandler& handler) {
    return lifecycleService_->CanActivateLocalFeature(handler);
}
bool FeatureManager::HasActiveFeature(const FeatureHandler& handler) {
    return lifecycleService_->HasActiveFeature(handler);
}
// The service signals an activation back to OnLifecycleActivated, so notifications and the
// manager's event come from there and need no call here.
ActivatedFeature FeatureManager::ActivateFeature(const FeatureHandler& handler) {
    return lifecycleService_->ActivateFeature(handler);
}
ActivatedFeature FeatureManager::ActivateFeature(const FeatureHandler& handler,
                                                 const FeatureData& featureData) {
    return lifecycleService_->ActivateFeature(handler, featureData);
}
ActivatedFeature FeatureManager::ActivateLocalFeature(const FeatureHandler& handler,
                                                      std::int32_t durationSeconds) {
    return lifecycleService_->ActivateLocalFeature(handler, durationSeconds);
}
ActivatedFeature FeatureManager::ActivateLocalFeature(const FeatureHandler& handler,
                                                      std::int32_t durationSeconds,
                                                      const FeatureMetaData& metaData) {
    return lifecycleService_->ActivateLocalFeature(handler, durationSeconds, metaData);
}
bool FeatureManager::ShouldDeactivateFeature(const FeatureHandler& handler) {
    return lifecycleService_->ShouldDeactivateFeature(handler);
}
bool FeatureManager::ShouldDeactivateFeature(const FeatureHandler& handler,
                                             const ActivatedFeatureInstanceData& instance) {
    return lifecycleService_->ShouldDeactivateFeature(handler, instance);
}
void FeatureManager::DeactivateFeature(const FeatureHandler& handler) {
    lifecycleService_->DeactivateFeature(handler);
}
void FeatureManager::DeactivateFeature(const FeatureHandler& handler,
                                       const ActivatedFeatureInstanceData& instance) {
    lifecycleService_->DeactivateFeature(handler, instance);
}

std::int32_t
FeatureManager::GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData& instance) {
    return featureTimeService_->GetStabilizedTimeLeftToFeatureDurationEnd(instance);
}
// Answers -1 when there is no instance, where the form that is not stabilized answers 0; callers
// must not treat the two alike.
std::int32_t FeatureManager::GetStabilizedTimeLeftToFeatureDurationEnd(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const ActivatedFeature instance = GetActivatedFeature(handler);
    return instance ? GetStabilizedTimeLeftToFeatureDurationEnd(*instance) : -1;
}
std::int32_t FeatureManager::GetTimeLeftToFeatureStart(const FeatureData& featureData) {
    return featureTimeService_->GetTimeLeftToFeatureStart(featureData);
}
std::int32_t
FeatureManager::GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData) {
    return featureTimeService_->GetStabilizedTimeLeftToFeatureActivationWindowClose(featureData);
}
std::int32_t FeatureManager::GetTimeLeftToFeatureDurationEnd(const FeatureHandler&,
                                                             const ActivatedFeatureInstanceData& instance) {
    return featureTimeService_->GetTimeLeftToFeatureDurationEnd(instance);
}

// With no feature or instance to measure, the handler forms answer 0 (the game asks them only
// while one exists).
std::int32_t FeatureManager::GetTimeLeftToFeatureStart(const FeatureHandler& handler) {
    // The check comes first in these handler forms, so a multi-instance handler throws and is not
    // measured by whichever feature happens to be listed first.
    VerifySingleInstanceFeature(handler);
    const Feature feature = GetFeature(handler);
    return feature ? featureTimeService_->GetTimeLeftToFeatureStart(*feature) : 0;
}
// The one handler form that answers in 64 bits, matching the feature's 64-bit end; storing the
// result in 32 bits could cut it off.
std::int64_t FeatureManager::GetTimeLeftToFeatureEnd(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const Feature feature = GetFeature(handler);
    return feature ? featureTimeService_->GetTimeLeftToFeatureEnd(*feature) : 0;
}
std::int32_t FeatureManager::GetTimeLeftToFeatureActivationWindowClose(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const Feature feature = GetFeature(handler);
    return feature ? featureTimeService_->GetTimeLeftToFeatureActivationWindowClose(*feature) : 0;
}
std::int32_t FeatureManager::GetStabilizedTimeLeftToFeatureEnd(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const Feature feature = GetFeature(handler);
    return feature ? featureTimeService_->GetStabilizedTimeLeftToFeatureEnd(*feature) : 0;
}
std::int32_t
FeatureManager::GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const Feature feature = GetFeature(handler);
    return feature ? featureTimeService_->GetStabilizedTimeLeftToFeatureActivationWindowClose(*feature) : 0;
}
// Uses the filtered query, so an instance whose meta data is missing or too new counts as none and
// gives 0, the same as one activated this second.
std::int32_t FeatureManager::GetTimePassedSinceFeatureActivation(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const ActivatedFeature instance = GetActivatedFeature(handler);
    return instance ? featureTimeService_->GetTimePassedSinceFeatureActivation(*instance) : 0;
}
std::int32_t FeatureManager::GetTimeLeftToFeatureDurationEnd(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const ActivatedFeature instance = GetActivatedFeature(handler);
    return instance ? featureTimeService_->GetTimeLeftToFeatureDurationEnd(*instance) : 0;
}
// Here a missing instance gives -1 and not 0, so it can be told from one that was just activated.
std::int32_t FeatureManager::GetStabilizedTimePassedSinceFeatureActivation(const FeatureHandler& handler) {
    VerifySingleInstanceFeature(handler);
    const ActivatedFeature instance = GetActivatedFeature(handler);
    return instance ? featureTimeService_->GetStabilizedTimePassedSinceFeatureActivation(*instance) : -1;
}

} // namespace KorvaneModules::FeatureManager
