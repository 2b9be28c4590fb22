/*
 * Turns feature data, handlers and caught exceptions into analytics events and hands them to the
 * analytics service. The event classes keep what they were built from and turn it into named
 * parameters in Parameters(), with the feature events putting their shared parameters first.
 * Received and disappeared events depend on one stored list of ids: logging a received feature
 * adds its id, and comparing the list with the current features removes the ids that are gone. The
 * order of those calls therefore decides what is logged. At the end, two providers read the active
 * instances from a live feature manager and join their types or ids into one string.
 */
#include "liveops/feature_manager/FeatureManagerAnalytics.h"

#include "core/fibers/StackTrace.h"
#include "core/json/JsonSerializer.h"
#include "platform/system/DateTime.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>

namespace KorvaneModules::FeatureManager::Analytics {

using JSON::Value;

namespace {

// An unset value leaves the parameter out altogether, while an empty string counts as a value and
// is still added.
void AddOptional(std::vector<EventParameter>& parameters, const char* name,
                 const std::optional<std::string>& v) {
    if (v) parameters.push_back({name, Value(*v), false});
}

// A missing record becomes the text "null", so the argument keeps its place in the error event and
// the ones after it do not shift.
template <class T> std::string JsonOrNull(const T* record) {
    return record ? JsonSerializer::Encode(*record) : std::string("null");
}

std::string TypeOf(const IFeatureTypeHandler& handler) {
    return handler.FeatureType();
}

} // namespace

// IsLocal is only assigned when the feature has meta data. From then on it holds a value: a
// missing "isLocal" key, or one that does not read as a bool, gives false. Without meta data it
// keeps its initial state, which Parameters() can tell apart from false.
FeatureEventBase::FeatureEventBase(const FeatureData& featureData)
    : FeatureInstanceId(featureData.Id), FeatureType(featureData.Type) {
    if (featureData.MetaData) {
        const JSON::Value* value = featureData.MetaData->Find("isLocal");
        const bool* flag = value != nullptr ? value->As<bool>() : nullptr;
        IsLocal = flag != nullptr && *flag;
    }
}

std::vector<EventParameter> FeatureEventBase::Parameters() const {
    std::vector<EventParameter> parameters;
    AddOptional(parameters, "FeatureInstanceId", FeatureInstanceId);
    AddOptional(parameters, "FeatureType", FeatureType);
    // Tests whether the flag is set, not whether it is true: a feature whose meta data says false
    // still sends IsLocal as false, and only an unset flag is left out.
    if (IsLocal) parameters.push_back({"IsLocal", Value(*IsLocal), false});
    return parameters;
}

// The start time is turned from Unix seconds into date text here, at construction, so later
// changes to the feature data do not reach the event.
FeatureReceivedEvent::FeatureReceivedEvent(const FeatureData& featureData)
    : FeatureEventBase(featureData),
      StartDate(System::DateTime::FromUnixTimeSeconds(featureData.StartUnixTime).ToString()) {}

std::vector<EventParameter> FeatureReceivedEvent::Parameters() const {
    std::vector<EventParameter> parameters = FeatureEventBase::Parameters();
    AddOptional(parameters, "StartDate", StartDate);
    return parameters;
}

std::vector<EventParameter> FeatureUnAvailableEvent::Parameters() const {
    std::vector<EventParameter> parameters = FeatureEventBase::Parameters();
    // Added without a check, so an empty reason is still sent.
    parameters.push_back({"Reason", Value(Reason), true});
    return parameters;
}

// Keeps the order of the given pairs and does not look for repeated names. Values go out as
// strings, so callers have to convert numbers or records first.
std::vector<EventParameter> StringParametersEvent::Parameters() const {
    std::vector<EventParameter> parameters;
    for (const auto& [name, value] : parameters_)
        parameters.push_back({name, Value(value), true});
    return parameters;
}

// Builds its own list instead of starting from the shared feature parameters, because it holds
// milestone data and no FeatureData. FeatureType and IsLocal are therefore not part of this event.
std::vector<EventParameter> FeatureMilestoneReachedEvent::Parameters() const {
    std::vector<EventParameter> parameters{{"FeatureInstanceId", Value(data_.FeatureInstanceId), true}};
    AddOptional(parameters, "MilestoneType", data_.MilestoneType);
    parameters.push_back({"Milestone", Value(data_.Milestone), true});
    parameters.push_back({"Completed", Value(data_.Completed), true});
    // The check is for presence, so an iteration of 0 is sent and only an unset one is left out.
    if (data_.Iteration) parameters.push_back({"Iteration", Value(*data_.Iteration), false});
    return parameters;
}

void DescribeJson(JSON::RecordBuilder<FeatureReceivedEventLoggingState>& r) {
    r.Name("KorvaneModules.FeatureManager.Analytics.FeatureReceivedEventLoggingState")
        .Field("LoggedFeatures", &FeatureReceivedEventLoggingState::LoggedFeatures);
}

// Load() goes through the member because the parameter has already been moved from. This needs
// storage_ to be declared before state_ in the class, and a storage that is not null.
FeatureReceivedEventLoggingStateHandler::FeatureReceivedEventLoggingStateHandler(
    std::shared_ptr<Storage> storage)
    : storage_(std::move(storage)), state_(storage_->Load()) {}

// Cuts the list to MAX_ENTRIES before storing it. New ids are appended, so the surplus is taken
// from the front, where the oldest are: with three entries over the limit, the first three go. A
// dropped id is forgotten, so it counts as new if it is received again and is not reported when it
// disappears.
void FeatureReceivedEventLoggingStateHandler::Save() {
    auto& logged = state_.LoggedFeatures;
    if (logged.size() > FeatureReceivedEventLoggingState::MAX_ENTRIES)
        logged.erase(logged.begin(), logged.end() - static_cast<std::ptrdiff_t>(
                                                        FeatureReceivedEventLoggingState::MAX_ENTRIES));
    storage_->Save(state_);
}

// Not a plain query: a true answer also records the id, so asking again for the same feature gives
// false until the id leaves the list. A missing id is looked up as an empty string, so features
// without an id share one entry.
bool FeatureReceivedEventLoggingStateHandler::CanLogReceivedEvent(const FeatureData& featureData) {
    const std::string id = featureData.Id.value_or("");
    auto& logged = state_.LoggedFeatures;
    if (std::find(logged.begin(), logged.end(), id) != logged.end()) return false;
    logged.push_back(id);
    // The id is handed to storage before the caller gets its answer, and so before the event is
    // logged.
    Save();
    return true;
}

// Returns the recorded ids that are not among the given features and forgets them, so each is
// reported once and counts as new if it comes back. With A, B and C recorded and B and D given, it
// returns A and C and keeps B; D is not added here. An empty argument reports and clears the whole
// list, so callers must pass the complete set of features, not a part of it.
std::vector<std::string>
FeatureReceivedEventLoggingStateHandler::GetDisappearedFeatures(const std::vector<Feature>& features) {
    std::unordered_set<std::string> listed;
    for (const auto& feature : features)
        if (feature && feature->Id) listed.insert(*feature->Id);
    std::vector<std::string> disappeared;
    auto& logged = state_.LoggedFeatures;
    for (const auto& id : logged)
        if (!listed.contains(id)) disappeared.push_back(id);
    // Uses the same test as the loop above, so exactly the returned ids are removed. It has to
    // come after that loop, which still reads them from this list.
    std::erase_if(logged, [&](const std::string& id) { return !listed.contains(id); });
    Save();
    return disappeared;
}

FeatureManagerAnalytics::FeatureManagerAnalytics(
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<IFeatureReceivedEventLoggingStateHandler> receivedState)
    : analytics_(std::move(analytics)), receivedState_(std::move(receivedState)) {}

// The pointer is dereferenced so that typeid gives the handler's concrete class and not the
// interface. The text of name() depends on the compiler, so the same class can appear under
// different names on different platforms.
std::string FeatureManagerAnalytics::HandlerClassName(const IFeatureTypeHandler* handler) {
    return handler ? typeid(*handler).name() : std::string("null");
}

void FeatureManagerAnalytics::Log(std::shared_ptr<const AnalyticsEvent> event) {
    analytics_->LogEvent(std::move(event));
}

// Shared path for errors that come with an exception. The three optional strings keep their
// positions in the event, so their meaning depends on the order each caller uses.
void FeatureManagerAnalytics::LogError(const char* name, const std::exception& e,
                                       std::optional<std::string> d0, std::optional<std::string> d1,
                                       std::optional<std::string> d2) {
    // A caught exception carries no trace of its own: the catch site's is the nearest.
    const std::string trace = Fibers::StackTrace::Capture(std::source_location::current()).ToString();
    Log(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(name, trace, &e, std::move(d0), std::move(d1),
                                                             std::move(d2)));
}

void FeatureManagerAnalytics::LogMergeMultipleFailed(const FeatureHandler& handler,
                                                     const DataClasses::FeatureTypeData* current,
                                                     const DataClasses::FeatureTypeData* cloud,
                                                     const std::exception& e) {
    // Handler class first, then the current side, then the cloud side; the single-instance variant
    // below keeps the same order.
    LogError("MergeMultipleFailed", e, HandlerClassName(handler.get()), JsonOrNull(current),
             JsonOrNull(cloud));
}

void FeatureManagerAnalytics::LogMergeSingleFailed(const FeatureHandler& handler,
                                                   const ActivatedFeatureInstanceData* current,
                                                   const ActivatedFeatureInstanceData* cloud,
                                                   const std::exception& e) {
    LogError("MergeSingleFailed", e, HandlerClassName(handler.get()), JsonOrNull(current), JsonOrNull(cloud));
}

void FeatureManagerAnalytics::LogFailedUpgradingMetaData(const std::exception& e,
                                                         const FeatureHandler& handler,
                                                         const ActivatedFeatureInstanceData& instance,
                                                         std::int32_t metaVersion) {
    // The version is passed as text because the extra values of an error event are strings.
    LogError("FailedUpgradingMetaData", e, HandlerClassName(handler.get()), JsonSerializer::Encode(instance),
             std::to_string(metaVersion));
}

// There is no exception here, so the event gets a null one and the stack trace comes from the
// caller. The two instances come before the merged result, and any of the three may be null.
void FeatureManagerAnalytics::LogCleanedInvalidFeatureState(const std::string& stackTrace,
                                                            const FeatureHandler& handler,
                                                            const ActivatedFeatureInstanceData* instance0,
                                                            const ActivatedFeatureInstanceData* instance1,
                                                            const ActivatedFeatureInstanceData* merged) {
    Log(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
        "CleanedInvalidFeatureState", stackTrace, nullptr, HandlerClassName(handler.get()),
        JsonOrNull(instance0), JsonOrNull(instance1), JsonOrNull(merged)));
}

void FeatureManagerAnalytics::LogEndingNullFeatureInstance(
    const std::string& stackTrace, const FeatureHandler& handler,
    const DataClasses::FeatureTypeData* featureTypeData) {
    Log(std::make_shared<KorvaneAnalytics::ClientErrorEvent>("EndingNullFeatureInstance", stackTrace, nullptr,
                                                             HandlerClassName(handler.get()),
                                                             JsonOrNull(featureTypeData)));
}

// Identifies the handler by its feature type, where the neighbouring state errors use its class
// name. A null handler gives "null" in both cases.
void FeatureManagerAnalytics::LogNullActivatedFeatures(const std::string& stackTrace,
                                                       const FeatureHandler& handler) {
    Log(std::make_shared<KorvaneAnalytics::ClientErrorEvent>("NullActivatedFeatures", stackTrace, nullptr,
                                                             handler ? TypeOf(*handler) : "null"));
}

void FeatureManagerAnalytics::LogMergingMultipleActiveInstancesOfSingleFeature(
    const std::string& stackTrace, const FeatureHandler& handler, const std::string& currentInstanceId,
    const std::string& cloudInstanceId) {
    Log(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
        "MergingMultipleActiveInstancesOfSingleFeature", stackTrace, nullptr,
        handler ? TypeOf(*handler) : "null", currentInstanceId, cloudInstanceId));
}

// Activations and deactivations that come from a merge have event classes of their own. Nothing
// here checks which case applies; the caller decides by the method it picks.
void FeatureManagerAnalytics::LogFeatureActivatedEvent(const FeatureData& d) {
    Log(std::make_shared<FeatureStartedEvent>(d));
}
void FeatureManagerAnalytics::LogFeatureActivatedFromMergeEvent(const FeatureData& d) {
    Log(std::make_shared<FeatureStartedFromMergeEvent>(d));
}
void FeatureManagerAnalytics::LogFeatureDeactivatedEvent(const FeatureData& d) {
    Log(std::make_shared<FeatureEndedEvent>(d));
}
void FeatureManagerAnalytics::LogFeatureDeactivatedFromMergeEvent(const FeatureData& d) {
    Log(std::make_shared<FeatureEndedFromMergeEvent>(d));
}
void FeatureManagerAnalytics::LogFeatureEndedDueToExpirationAndMissingMetaDataEvent(const FeatureData& d) {
    Log(std::make_shared<FeatureEndedDueToExpirationAndMissingMetaDataEvent>(d));
}
void FeatureManagerAnalytics::LogFeatureReceivedEvent(const FeatureData& d) {
    // The check also records the id, so it must run only here, right before logging. An earlier
    // call for the same feature would use up the one true answer and this event would not be sent.
    if (receivedState_->CanLogReceivedEvent(d)) Log(std::make_shared<FeatureReceivedEvent>(d));
}
// Unlike the received event, this one is not filtered: repeated calls for one feature send
// repeated events.
void FeatureManagerAnalytics::LogFeatureUpdatedEvent(const FeatureData& d) {
    Log(std::make_shared<FeatureUpdatedEvent>(d));
}
void FeatureManagerAnalytics::LogFeatureAvailableEvent(const FeatureData& d) {
    Log(std::make_shared<FeatureAvailableEvent>(d));
}
void FeatureManagerAnalytics::LogFeatureUnAvailableEvent(const FeatureData& d, const std::string& reason) {
    Log(std::make_shared<FeatureUnAvailableEvent>(d, reason));
}

// The type data is encoded here, while the other two arguments are already text and go out
// unchanged. The expected type is sent under the name ExpectedData.
void FeatureManagerAnalytics::LogFixedIncompatibleFeatureDataTypes(
    const DataClasses::FeatureTypeData& typeData, const std::string& data, const std::string& expectedType) {
    Log(std::make_shared<StringParametersEvent>("errorReportingFixedIncompatibleFeatureDataTypes",
                                                std::vector<std::pair<std::string, std::string>>{
                                                    {"FeatureTypeData", JsonSerializer::Encode(typeData)},
                                                    {"CurrentData", data},
                                                    {"ExpectedData", expectedType}}));
}

// The lookup runs once, before the first event, and has by then removed the returned ids from the
// stored list. A second call with the same features logs nothing. Sends one event per id, with the
// id alone, since the feature's data is no longer listed.
void FeatureManagerAnalytics::LogFeatureDisappearedEvent(const std::vector<Feature>& features) {
    for (const auto& id : receivedState_->GetDisappearedFeatures(features))
        Log(std::make_shared<StringParametersEvent>(
            "featureDisappeared",
            std::vector<std::pair<std::string, std::string>>{{"FeatureInstanceId", id}}));
}

void FeatureManagerAnalytics::LogClientErrorEvent(
    std::shared_ptr<const KorvaneAnalytics::ClientErrorEvent> event) {
    Log(std::move(event));
}

void FeatureManagerAnalytics::LogFeatureRemovedFromDashboardEvent(const FeatureData& d) {
    Log(std::make_shared<FeatureRemovedFromDashboardEvent>(d));
}

void FeatureManagerAnalytics::LogDeactivatedTrimmed(const std::string& deactivatedFeature) {
    Log(std::make_shared<StringParametersEvent>(
        "DeactivatedFeatureTrimmed",
        std::vector<std::pair<std::string, std::string>>{{"FeatureId", deactivatedFeature}}));
}

// Goes straight to this class's own analytics service, without the received-event list, so each
// call sends an event.
void FeatureInteractionAnalytics::LogFeatureInteracted(const FeatureInteractedData& data) {
    analytics_->LogEvent(std::make_shared<StringParametersEvent>(
        "featureInteracted",
        std::vector<std::pair<std::string, std::string>>{{"FeatureInstanceId", data.FeatureInstanceId}}));
}

void FeatureInteractionAnalytics::LogFeatureMilestoneReached(const FeatureMilestoneReachedData& data) {
    analytics_->LogEvent(std::make_shared<FeatureMilestoneReachedEvent>(data));
}

namespace {

// Joins one text per active instance with commas, in the order the manager returns them. Repeats
// are kept: two instances of type "a" give "a,a" when joined by type. Null instances are skipped
// before the separator is written, so they leave no trace in the result.
template <class Part> std::string JoinActive(IFeatureManager& featureManager, Part part) {
    std::string joined;
    for (const auto& instance : featureManager.GetAllActivatedFeaturesUnfiltered()) {
        if (!instance) continue;
        const auto& data = instance->GetFeatureData();
        // The separator is written ahead of an entry once there is text before it, so the result
        // has no trailing comma to strip.
        if (!joined.empty()) joined += ',';
        if (data) joined += part(*data);
    }
    return joined;
}

} // namespace

// The manager is held weakly, so this provider does not keep it alive; the locked pointer does so
// for the length of the call. Once the manager is gone the value is an empty string, the same as
// with no active instance. The text is built anew on each call.
KorvaneModules::Analytics::StatefulValue AllActiveFeatureTypesStatefulParameterProvider::GetValue() {
    const auto featureManager = featureManager_.lock();
    if (!featureManager) return std::string();
    return JoinActive(*featureManager, [](const FeatureData& d) { return d.Type.value_or(""); });
}

// Walks the same list as the type provider, in the same order, but takes the instance ids.
KorvaneModules::Analytics::StatefulValue AllActiveFeatureInstancesStatefulParameterProvider::GetValue() {
    const auto featureManager = featureManager_.lock();
    if (!featureManager) return std::string();
    return JoinActive(*featureManager, [](const FeatureData& d) { return d.Id.value_or(""); });
}

} // namespace KorvaneModules::FeatureManager::Analytics
