/*
 * Declares how feature activity reaches analytics: event objects, the loggers that take feature
 * data, and the parameters that describe the active features. A log method receives a feature or
 * an error, and the matching event object keeps its own copy of the values and answers with a name
 * and a parameter list. Lifecycle events share one base, so they carry the same id, type and
 * origin. Received events also depend on a persisted list of ids, which is what makes them once
 * per feature. The interaction logger is separate and needs only an analytics service.
 */
#pragma once

#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "services/analytics/StatefulParameters.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureManager::Analytics {

using KorvaneAnalytics::AnalyticsEvent;
using KorvaneAnalytics::EventParameter;

// A lifecycle event of one feature instance: its id, type and whether the client started it.
class FeatureEventBase : public AnalyticsEvent {
public:
    // The fields are values, not references, so the event can outlive the FeatureData it was built
    // from.
    explicit FeatureEventBase(const FeatureData& featureData);
    // Events made by the macro below inherit this list unchanged. A subclass with a field of its
    // own has to override it, or that field has no way into the list.
    std::vector<EventParameter> Parameters() const override;

    // An empty optional means the feature had no id, which stays distinct from an id that is an
    // empty string.
    std::optional<std::string> FeatureInstanceId;
    std::optional<std::string> FeatureType;
    // Set only when the feature has meta data.
    std::optional<bool> IsLocal;
};

// Makes an event that differs from its base only in the name it returns. `using Base::Base`
// inherits the constructor, so Base must be a plain class name: a qualified one such as A::B would
// expand to A::B::A::B. The expansion ends without a semicolon, which the use supplies.
#define BRISEVALE_FEATURE_EVENT(ClassName, Base, Name)                                                       \
    class ClassName : public Base {                                                                          \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        std::string EventName() const override {                                                             \
            return Name;                                                                                     \
        }                                                                                                    \
    }

BRISEVALE_FEATURE_EVENT(FeatureStartedEvent, FeatureEventBase, "featureStarted");
// Derives from FeatureStartedEvent, so a check for that type matches both kinds of start, while
// EventName still tells them apart: "featureStarted" against "featureStartedFromMerge".
BRISEVALE_FEATURE_EVENT(FeatureStartedFromMergeEvent, FeatureStartedEvent, "featureStartedFromMerge");
BRISEVALE_FEATURE_EVENT(FeatureEndedEvent, FeatureEventBase, "featureEnded");
BRISEVALE_FEATURE_EVENT(FeatureEndedFromMergeEvent, FeatureEndedEvent, "featureEndedFromMerge");
// Is a FeatureEndedEvent too, with the same parameters as a normal end. Only the name carries the
// cause.
BRISEVALE_FEATURE_EVENT(FeatureEndedDueToExpirationAndMissingMetaDataEvent, FeatureEndedEvent,
                        "featureEndedDueToExpirationAndMissingMetaData");
BRISEVALE_FEATURE_EVENT(FeatureUpdatedEvent, FeatureEventBase, "featureUpdated");
// Derives from the common base and not from FeatureEndedEvent, so code that looks for ended
// features by type does not pick it up.
BRISEVALE_FEATURE_EVENT(FeatureRemovedFromDashboardEvent, FeatureEventBase, "featureRemovedFromDashboard");
BRISEVALE_FEATURE_EVENT(FeatureAvailableEvent, FeatureEventBase, "featureAvailable");
#undef BRISEVALE_FEATURE_EVENT

// Written out instead of made by the macro because it adds StartDate, and so needs its own
// constructor and its own Parameters.
class FeatureReceivedEvent final : public FeatureEventBase {
public:
    explicit FeatureReceivedEvent(const FeatureData& featureData);
    std::string EventName() const override { return "featureReceived"; }
    std::vector<EventParameter> Parameters() const override;
    // The start in UTC, "MM/dd/yyyy HH:mm:ss".
    std::optional<std::string> StartDate;
};

// Carries a reason beside the common fields. The reason is a constructor argument, so this event
// cannot be built from a feature alone, as the macro's events can.
class FeatureUnAvailableEvent final : public FeatureEventBase {
public:
    FeatureUnAvailableEvent(const FeatureData& featureData, std::string reason)
        : FeatureEventBase(featureData), Reason(std::move(reason)) {}
    // The reported name has a small "a" in "unavailable", unlike the class name. The string is
    // what analytics sees, so renaming the class does not alter it, and editing the string does.
    std::string EventName() const override { return "featureUnavailable"; }
    std::vector<EventParameter> Parameters() const override;
    std::string Reason;
};

// An event of plain string parameters, in order.
class StringParametersEvent : public AnalyticsEvent {
public:
    // Both arguments are taken by value and moved in, so a caller that passes temporaries pays for
    // no copy of the strings.
    StringParametersEvent(std::string name, std::vector<std::pair<std::string, std::string>> parameters)
        : name_(std::move(name)), parameters_(std::move(parameters)) {}
    std::string EventName() const override { return name_; }
    std::vector<EventParameter> Parameters() const override;

private:
    std::string name_;
    // A vector of pairs keeps the order given and allows a repeated name. A map would sort the
    // names and drop repeats.
    std::vector<std::pair<std::string, std::string>> parameters_;
};

// Holds only the instance id; the feature type is not part of it, unlike in the lifecycle events.
struct FeatureInteractedData {
    std::string FeatureInstanceId;
};

// One reached milestone. Reaching the third of five, for example, is Milestone 3 with Completed
// false; reaching the fifth and last is Milestone 5 with Completed true.
struct FeatureMilestoneReachedData {
    std::string FeatureInstanceId;
    // None when the feature has one kind of milestone only.
    std::optional<std::string> MilestoneType;
    // From 1.
    std::int32_t Milestone = 1;
    // The whole feature is completed.
    bool Completed = false;
    // Stays empty for a feature without iterations, so that "no iteration" is not confused with
    // iteration 0.
    std::optional<std::int32_t> Iteration;
};

// Copies the whole data struct, because the event is shared through a pointer and may live longer
// than the caller's struct.
class FeatureMilestoneReachedEvent final : public AnalyticsEvent {
public:
    explicit FeatureMilestoneReachedEvent(const FeatureMilestoneReachedData& data) : data_(data) {}
    std::string EventName() const override { return "featureMilestoneReached"; }
    std::vector<EventParameter> Parameters() const override;

private:
    FeatureMilestoneReachedData data_;
};

// The ids whose "featureReceived" was logged, oldest first: "FeatureManager"/"ReceivedFeatureEvents".
struct FeatureReceivedEventLoggingState {
    static constexpr std::size_t MAX_ENTRIES = 100;
    std::vector<std::string> LoggedFeatures;
};
// Gives the JSON layer the record's fields, which is how the list of ids survives a restart.
void DescribeJson(JSON::RecordBuilder<FeatureReceivedEventLoggingState>& r);

// Decides which received events are still due. Both methods change the stored list, so neither is
// a plain query: calling one just to look alters what the next call answers.
class IFeatureReceivedEventLoggingStateHandler {
public:
    virtual ~IFeatureReceivedEventLoggingStateHandler() = default;
    // True once per id: records and saves it.
    virtual bool CanLogReceivedEvent(const FeatureData& featureData) = 0;
    // The logged ids none of `features` has, in stored order; they are forgotten.
    virtual std::vector<std::string> GetDisappearedFeatures(const std::vector<Feature>& features) = 0;
};

// Works on a copy of the state in memory and writes it through the storage object, so a change to
// state_ lasts beyond this run only once it is saved.
class FeatureReceivedEventLoggingStateHandler final : public IFeatureReceivedEventLoggingStateHandler {
public:
    using Storage = KorvanePrefs::ILocalStorageObject<FeatureReceivedEventLoggingState>;
    explicit FeatureReceivedEventLoggingStateHandler(std::shared_ptr<Storage> storage);

    // Ask only when the event will really be logged. The first call for an id gives true and
    // records it; a second call for the same id gives false, even if nothing was sent after the
    // first.
    bool CanLogReceivedEvent(const FeatureData& featureData) override;
    // With a, b and c logged and only b in `features`, the result is a and c, and b alone stays in
    // the list. An id dropped here counts as new if its feature comes back.
    std::vector<std::string> GetDisappearedFeatures(const std::vector<Feature>& features) override;
    // Returns a reference to the live state, not a snapshot: later calls on the handler change
    // what it shows, and it is valid only as long as the handler.
    const FeatureReceivedEventLoggingState& State() const { return state_; }

private:
    void Save();
    std::shared_ptr<Storage> storage_;
    FeatureReceivedEventLoggingState state_;
};

// The logging surface the feature manager works against. Arguments passed by pointer may be null,
// since the errors reported here are often about a missing instance or a missing side of a merge;
// arguments passed by reference must exist.
class IFeatureManagerAnalytics {
public:
    virtual ~IFeatureManagerAnalytics() = default;
    // Reports a failed merge of a whole feature type, while LogMergeSingleFailed below reports one
    // instance. In both, `current` comes before `cloud`, and as the two share a type the compiler
    // does not notice a swap.
    virtual void LogMergeMultipleFailed(const FeatureHandler& handler,
                                        const DataClasses::FeatureTypeData* current,
                                        const DataClasses::FeatureTypeData* cloud,
                                        const std::exception& e) = 0;
    virtual void LogMergeSingleFailed(const FeatureHandler& handler,
                                      const ActivatedFeatureInstanceData* current,
                                      const ActivatedFeatureInstanceData* cloud, const std::exception& e) = 0;
    virtual void LogFailedUpgradingMetaData(const std::exception& e, const FeatureHandler& handler,
                                            const ActivatedFeatureInstanceData& instance,
                                            std::int32_t metaVersion) = 0;
    // The stack trace comes in as text because no exception is at hand here, unlike in the
    // failures above. The three instances share one type, so their order matters: the two inputs,
    // then the merged result.
    virtual void LogCleanedInvalidFeatureState(const std::string& stackTrace, const FeatureHandler& handler,
                                               const ActivatedFeatureInstanceData* instance0,
                                               const ActivatedFeatureInstanceData* instance1,
                                               const ActivatedFeatureInstanceData* merged) = 0;
    virtual void LogEndingNullFeatureInstance(const std::string& stackTrace, const FeatureHandler& handler,
                                              const DataClasses::FeatureTypeData* featureTypeData) = 0;
    virtual void LogNullActivatedFeatures(const std::string& stackTrace, const FeatureHandler& handler) = 0;
    // The two ids are both plain strings, current first and cloud second; swapped arguments would
    // compile and blame the wrong side.
    virtual void LogMergingMultipleActiveInstancesOfSingleFeature(const std::string& stackTrace,
                                                                  const FeatureHandler& handler,
                                                                  const std::string& currentInstanceId,
                                                                  const std::string& cloudInstanceId) = 0;
    virtual void LogFeatureActivatedEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureActivatedFromMergeEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureDeactivatedEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureDeactivatedFromMergeEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureEndedDueToExpirationAndMissingMetaDataEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureReceivedEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureUpdatedEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureAvailableEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureUnAvailableEvent(const FeatureData& featureData, const std::string& reason) = 0;
    virtual void LogFixedIncompatibleFeatureDataTypes(const DataClasses::FeatureTypeData& featureTypeData,
                                                      const std::string& data,
                                                      const std::string& expectedType) = 0;
    // Takes the features that exist now, in the form GetDisappearedFeatures expects, and not the
    // ones that are gone.
    virtual void LogFeatureDisappearedEvent(const std::vector<Feature>& features) = 0;
    virtual void LogClientErrorEvent(std::shared_ptr<const KorvaneAnalytics::ClientErrorEvent> event) = 0;
    virtual void LogFeatureRemovedFromDashboardEvent(const FeatureData& featureData) = 0;
    // Takes a bare string, because a trimmed entry of the deactivated list is only a string and
    // has no FeatureData left to build a lifecycle event from.
    virtual void LogDeactivatedTrimmed(const std::string& deactivatedFeature) = 0;
};

// The one implementation in this header. Its two collaborators are shared, so the received-event
// state can also be held elsewhere, and changes made there are seen here.
class FeatureManagerAnalytics final : public IFeatureManagerAnalytics {
public:
    FeatureManagerAnalytics(std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
                            std::shared_ptr<IFeatureReceivedEventLoggingStateHandler> receivedState);

    void LogMergeMultipleFailed(const FeatureHandler& handler, const DataClasses::FeatureTypeData* current,
                                const DataClasses::FeatureTypeData* cloud, const std::exception& e) override;
    void LogMergeSingleFailed(const FeatureHandler& handler, const ActivatedFeatureInstanceData* current,
                              const ActivatedFeatureInstanceData* cloud, const std::exception& e) override;
    void LogFailedUpgradingMetaData(const std::exception& e, const FeatureHandler& handler,
                                    const ActivatedFeatureInstanceData& instance,
                                    std::int32_t metaVersion) override;
    void LogCleanedInvalidFeatureState(const std::string& stackTrace, const FeatureHandler& handler,
                                       const ActivatedFeatureInstanceData* instance0,
                                       const ActivatedFeatureInstanceData* instance1,
                                       const ActivatedFeatureInstanceData* merged) override;
    void LogEndingNullFeatureInstance(const std::string& stackTrace, const FeatureHandler& handler,
                                      const DataClasses::FeatureTypeData* featureTypeData) override;
    void LogNullActivatedFeatures(const std::string& stackTrace, const FeatureHandler& handler) override;
    void LogMergingMultipleActiveInstancesOfSingleFeature(const std::string& stackTrace,
                                                          const FeatureHandler& handler,
                                                          const std::string& currentInstanceId,
                                                          const std::string& cloudInstanceId) override;
    void LogFeatureActivatedEvent(const FeatureData& featureData) override;
    void LogFeatureActivatedFromMergeEvent(const FeatureData& featureData) override;
    void LogFeatureDeactivatedEvent(const FeatureData& featureData) override;
    void LogFeatureDeactivatedFromMergeEvent(const FeatureData& featureData) override;
    void LogFeatureEndedDueToExpirationAndMissingMetaDataEvent(const FeatureData& featureData) override;
    void LogFeatureReceivedEvent(const FeatureData& featureData) override;
    void LogFeatureUpdatedEvent(const FeatureData& featureData) override;
    void LogFeatureAvailableEvent(const FeatureData& featureData) override;
    void LogFeatureUnAvailableEvent(const FeatureData& featureData, const std::string& reason) override;
    void LogFixedIncompatibleFeatureDataTypes(const DataClasses::FeatureTypeData& featureTypeData,
                                              const std::string& data,
                                              const std::string& expectedType) override;
    void LogFeatureDisappearedEvent(const std::vector<Feature>& features) override;
    void LogClientErrorEvent(std::shared_ptr<const KorvaneAnalytics::ClientErrorEvent> event) override;
    void LogFeatureRemovedFromDashboardEvent(const FeatureData& featureData) override;
    void LogDeactivatedTrimmed(const std::string& deactivatedFeature) override;

    // The handler's class as the client errors name it, or "null".
    static std::string HandlerClassName(const IFeatureTypeHandler* handler);

private:
    // Takes a pointer to const: once an event is handed over, it can no longer be changed through
    // it.
    void Log(std::shared_ptr<const AnalyticsEvent> event);
    // Common path for the client errors. The three detail values are optional and told apart only
    // by position, so a missing one must be passed as empty and not skipped.
    void LogError(const char* name, const std::exception& e, std::optional<std::string> d0,
                  std::optional<std::string> d1, std::optional<std::string> d2);

    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<IFeatureReceivedEventLoggingStateHandler> receivedState_;
};

// Covers what a player does inside a feature, as opposed to the feature's lifecycle. A holder of
// this interface can report interactions but cannot start or end anything in the logs.
class IFeatureInteractionAnalytics {
public:
    virtual ~IFeatureInteractionAnalytics() = default;
    virtual void LogFeatureInteracted(const FeatureInteractedData& data) = 0;
    virtual void LogFeatureMilestoneReached(const FeatureMilestoneReachedData& data) = 0;
};

// Implemented by handlers whose features report interactions.
class IFeatureInteractionNotifier {
public:
    // The two methods below mirror those of IFeatureInteractionAnalytics and take the same data,
    // so a notification can be passed on to the log without conversion.
    virtual ~IFeatureInteractionNotifier() = default;
    virtual void NotifyFeatureInteracted(const FeatureInteractedData& data) = 0;
    virtual void NotifyFeatureMilestoneReached(const FeatureMilestoneReachedData& data) = 0;
};

class FeatureInteractionAnalytics final : public IFeatureInteractionAnalytics {
public:
    explicit FeatureInteractionAnalytics(std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void LogFeatureInteracted(const FeatureInteractedData& data) override;
    void LogFeatureMilestoneReached(const FeatureMilestoneReachedData& data) override;

private:
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

// The player's active feature types, or instance ids, joined by "," on every event. They hold the
// manager weakly: the analytics that read them also serve the manager, and a gone manager has none.
class AllActiveFeatureTypesStatefulParameterProvider final
    : public KorvaneModules::Analytics::IStatefulParameter {
public:
    // A strong pointer here would close a cycle from manager to analytics to this parameter and
    // back, and none of them would ever be freed.
    explicit AllActiveFeatureTypesStatefulParameterProvider(std::weak_ptr<IFeatureManager> featureManager)
        : featureManager_(std::move(featureManager)) {}
    // The weak pointer has to be locked on each read and the result tested, since the manager can
    // go away between two events. Two active types a and b read as "a,b".
    KorvaneModules::Analytics::StatefulValue GetValue() override;
    std::string GetName() override { return "AllActiveFeatureTypes"; }
    std::string GetDescription() override {
        return "A comma-separated list of all the user's currently active types of features.";
    }
    // Has to agree with the kind of value GetValue gives: the list travels as one joined string,
    // not as an array.
    KorvaneModules::Analytics::StatefulParameterType GetValueType() override {
        return KorvaneModules::Analytics::StatefulParameterType::String;
    }

private:
    std::weak_ptr<IFeatureManager> featureManager_;
};

class AllActiveFeatureInstancesStatefulParameterProvider final
    : public KorvaneModules::Analytics::IStatefulParameter {
public:
    explicit AllActiveFeatureInstancesStatefulParameterProvider(std::weak_ptr<IFeatureManager> featureManager)
        : featureManager_(std::move(featureManager)) {}
    // Same rules as for the types, but with one entry per instance, so two instances of one type
    // give two ids.
    KorvaneModules::Analytics::StatefulValue GetValue() override;
    std::string GetName() override { return "AllActiveFeatureInstances"; }
    std::string GetDescription() override {
        return "A comma-separated list of all the user's currently active feature instances.";
    }
    KorvaneModules::Analytics::StatefulParameterType GetValueType() override {
        return KorvaneModules::Analytics::StatefulParameterType::String;
    }

private:
    std::weak_ptr<IFeatureManager> featureManager_;
};

} // namespace KorvaneModules::FeatureManager::Analytics
