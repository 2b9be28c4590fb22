/*
 * Declares the A/B test records, their persistence, the comparison helpers, the request providers,
 * the analytics events and the service that ties them together. Building AbTestSystemComposer
 * builds the service, whose constructor loads the stored state, subscribes to responses and
 * registers the providers. From then on responses drive the changes, and the providers read the
 * same state through IPersistableStateHandler.
 */
#pragma once

#include "base/logging/ILogCategory.h"
#include "base/reflection/Forward.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "platform/engine/core/Signal.h"
#include "services/cloud/request/RequestBuilder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::KorvaneCloud::RequestManagement {
// A forward declaration is enough, as this header only names the type inside shared_ptr.
class ICloudResponseEvents;
}

namespace KorvaneModules::AbTesting {

class AbTestLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    AbTestLogCategory() : NamedLogCategory("AbTest") {}
    // Built on the first call and shared afterwards; C++ makes that first construction
    // thread-safe.
    static const AbTestLogCategory& Instance() {
        static const AbTestLogCategory instance;
        return instance;
    }
};

namespace Models {

// One assignment; two match when their test id and endpoint are the same.
struct AbServerTest {
    // The fields are optional so that one missing from the JSON stays distinct from an empty
    // string, both when tests are compared and when they are echoed.
    std::optional<std::string> AbTestGroupId;
    std::optional<std::string> PublishId;
    std::optional<std::string> AbTestId;
    std::optional<std::string> AssetBundle;
    std::optional<std::string> ScheduledFeature;
    std::optional<std::string> Config;
    // Set by GetAbServerTests from the response's endpoint. It is half of the test's identity.
    std::optional<std::string> EndPointUrl;
    std::optional<std::string> Resource;

    // Group and publish id are left out on purpose of identity: a reassigned test must still find
    // its stored self. Two absent ids compare as equal.
    bool Matches(const AbServerTest& other) const {
        return AbTestId == other.AbTestId && EndPointUrl == other.EndPointUrl;
    }
};
void DescribeJson(JSON::RecordBuilder<AbServerTest>& r);

// Both sides match by id and endpoint, and differ in the group, the publish id or both.
struct AbServerTestChange {
    AbServerTest PreviousTest;
    AbServerTest NewTest;
};

} // namespace Models

namespace Persistence {

// The root object of the saved JSON.
struct PersistableState {
    std::vector<Models::AbServerTest> ReceivedServerTests;
};
void DescribeJson(JSON::RecordBuilder<PersistableState>& r);

class IPersistableStateHandler {
public:
    virtual ~IPersistableStateHandler() = default;
    // Returns a copy, so a caller can walk the result while changing the store.
    virtual std::vector<Models::AbServerTest> GetReceivedAbServerTests() = 0;
    virtual void AddReceivedAbServerTest(const Models::AbServerTest& test) = 0;
    virtual void RemoveReceivedAbServerTest(const Models::AbServerTest& test) = 0;
    virtual void UpdateAbServerTest(const Models::AbServerTest& test) = 0;
};

// Loaded once; one write per change.
class PersistableStateHandler final : public IPersistableStateHandler {
public:
    // Domain and key locate the saved state; with either changed, assignments saved earlier are no
    // longer found.
    static constexpr const char* Domain = "abTest";
    static constexpr const char* Key = "PersistedStateKey";
    explicit PersistableStateHandler(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableState>> storage);
    std::vector<Models::AbServerTest> GetReceivedAbServerTests() override {
        return state_.ReceivedServerTests;
    }
    void AddReceivedAbServerTest(const Models::AbServerTest& test) override;
    void RemoveReceivedAbServerTest(const Models::AbServerTest& test) override;
    void UpdateAbServerTest(const Models::AbServerTest& test) override;

private:
    // Returns whether a test was erased. It does not save, so each caller must do so after it.
    bool RemoveFirstMatch(const Models::AbServerTest& test);
    // Must stay declared before state_, whose initial value is loaded through it; members are
    // initialised in declaration order.
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableState>> storage_;
    PersistableState state_;
};

} // namespace Persistence

namespace Utilities {

// Stateless comparisons that sort tests into three separate groups: in the response only, in both
// but reassigned or re-published, and in the store only. They change nothing themselves; the
// service applies the results.
class ChangeUtility {
public:
    static std::vector<Models::AbServerTest>
    GetNewServerTests(const std::vector<Models::AbServerTest>& activeTests,
                      const std::vector<Models::AbServerTest>& cloudTests);
    static std::vector<Models::AbServerTest>
    GetEndedServerTests(const std::vector<Models::AbServerTest>& activeTests,
                        const std::vector<Models::AbServerTest>& cloudTests, const std::string& endPoint);
    static std::vector<Models::AbServerTestChange>
    GetChangedAbServerTests(const std::vector<Models::AbServerTest>& abServerTests,
                            const std::vector<Models::AbServerTest>& receivedAbServerTests);
};

} // namespace Utilities

namespace Cloud {

// The "abTests" array of a response's meta-data, each marked with the endpoint that sent it.
std::vector<Models::AbServerTest> GetAbServerTests(const JSON::Hashtable& metaData,
                                                   const std::string& endPoint);

// The stored assignments of the request's own endpoint.
class ActiveServerAbTestRequestMetaDataProvider final
    : public KorvaneCloud::RequestManagement::IRequestMetaDataDecorator {
public:
    explicit ActiveServerAbTestRequestMetaDataProvider(
        std::shared_ptr<Persistence::IPersistableStateHandler> state)
        : state_(std::move(state)) {}
    // The other provider uses the same key. The two differ in their endpoint lists and in whether
    // they filter the tests.
    std::string GetMetaDataKey() override { return "abTests"; }
    JSON::Value GetMetaDataValue(const std::string& endPoint) override;
    std::vector<std::string> GetEndPoints() override;

private:
    // Shared with the service and read anew for each value, so no copy here can go stale.
    std::shared_ptr<Persistence::IPersistableStateHandler> state_;
};

// Every stored assignment, with each support conversation message.
class ActiveAnyAbTestRequestMetaDataProvider final
    : public KorvaneCloud::RequestManagement::IRequestMetaDataDecorator {
public:
    explicit ActiveAnyAbTestRequestMetaDataProvider(
        std::shared_ptr<Persistence::IPersistableStateHandler> state)
        : state_(std::move(state)) {}
    std::string GetMetaDataKey() override { return "abTests"; }
    JSON::Value GetMetaDataValue(const std::string& endPoint) override;
    // Kept apart from the other provider's endpoints, since requests here carry the tests of all
    // endpoints.
    std::vector<std::string> GetEndPoints() override {
        return {"/game/v1/user-support-conversations/submit"};
    }

private:
    std::shared_ptr<Persistence::IPersistableStateHandler> state_;
};

} // namespace Cloud

namespace Analytics::AnalyticsEvents {

// The four parameters every event takes from one test.
class EventBase : public KorvaneAnalytics::AnalyticsEvent {
public:
    explicit EventBase(const Models::AbServerTest& test) : test_(test) {}
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

protected:
    // A copy, so the event stays intact after the test is replaced or removed in the store. It is
    // protected because AbTestReceivedEvent reads further fields from it.
    Models::AbServerTest test_;
};

// Adds the test type and the ids of what the test delivers: asset bundle, scheduled feature and
// config, each of which may be absent.
class AbTestReceivedEvent final : public EventBase {
public:
    AbTestReceivedEvent(const Models::AbServerTest& test, std::string abTestType)
        : EventBase(test), abTestType_(std::move(abTestType)) {}
    std::string EventName() const override { return "abTestReceived"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

private:
    std::string abTestType_;
};

// Built from the stored copy of the test, since an ended test is no longer in the response.
class AbTestDeactivatedEvent final : public EventBase {
public:
    AbTestDeactivatedEvent(const Models::AbServerTest& test, std::string reason)
        : EventBase(test), reason_(std::move(reason)) {}
    std::string EventName() const override { return "abTestDeactivated"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

private:
    std::string reason_;
};

class AbTestGroupChangedEvent final : public EventBase {
public:
    // The base gets the new test, so just the previous group has to be kept separately. A missing
    // previous group becomes an empty string.
    explicit AbTestGroupChangedEvent(const Models::AbServerTestChange& change)
        : EventBase(change.NewTest), previousGroupId_(change.PreviousTest.AbTestGroupId.value_or("")) {}
    std::string EventName() const override { return "abTestGroupChanged"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

private:
    std::string previousGroupId_;
};

} // namespace Analytics::AnalyticsEvents

namespace Core {

// Keeps the assignments that responses carry, reports what changed and echoes them in requests.
class KorvaneABTestService {
public:
    // Sent as the type of a received test and the reason for a deactivated one; renaming them
    // changes the analytics values.
    static constexpr const char* TEST_TYPE_SERVER = "server";
    static constexpr const char* ENDED_BY_SERVER = "endedByServer";

    // Does all the wiring. The response events and the registry are used during construction and
    // not kept; a null storage selects signed player preferences.
    KorvaneABTestService(
        std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents> responseEvents,
        std::shared_ptr<KorvaneCloud::RequestManagement::IRequestMetaDataDecoratorRegistry> registry,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<KorvanePrefs::ILocalStorageString> storage = nullptr);
    // Treats the meta-data as the endpoint's full list of tests: whatever is stored for that
    // endpoint but not listed gets removed.
    void ResponseMetaDataReceived(const JSON::Hashtable& metaData, const std::string& endPoint);
    const std::shared_ptr<Persistence::IPersistableStateHandler>& State() const { return state_; }

private:
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<Persistence::IPersistableStateHandler> state_;
    // Its callback holds the service's this pointer. As the last member it is destroyed first,
    // before the state and analytics that the callback uses.
    Engine::Subscription metaData_;
};

} // namespace Core

// Has no behaviour beyond its constructor; creating it starts the service.
class AbTestSystemComposer final : public SystemComposition::ISystemComposer {
public:
    AbTestSystemComposer(
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents> responseEvents,
        std::shared_ptr<KorvaneCloud::RequestManagement::IRequestMetaDataDecoratorRegistry> registry)
        : service_(std::make_shared<Core::KorvaneABTestService>(std::move(responseEvents),
                                                                std::move(registry), std::move(analytics))) {}

private:
    // Keeps the service, and with it the subscription, alive as long as the composer.
    std::shared_ptr<Core::KorvaneABTestService> service_;
};

void RegisterAbTestTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AbTesting
