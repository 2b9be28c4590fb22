/*
 * Compares the A/B test assignments in each cloud response with the stored ones, then saves and
 * reports the differences. The service's subscription hands non-empty meta-data to
 * ResponseMetaDataReceived, which parses it, takes a snapshot of the stored tests and handles new,
 * changed and ended ones in turn. The state handler is shared with two request providers, so later
 * requests echo whatever the last response left. Tests are paired by id and endpoint, which is why
 * parsing must stamp the endpoint before any comparison.
 */
#include "services/account/AbTests.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/json/JsonSerializer.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "services/cloud/request/ResponseHandling.h"

#include <algorithm>

namespace KorvaneModules::AbTesting {

namespace {

using JSON::Value;
using Models::AbServerTest;

// An absent field becomes a default Value, not an empty string, so the two stay distinct in the
// echo and in the optional event parameters.
Value Text(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

// The echo's keys: "assetbundle" is lower case on the wire, unlike the stored key.
Value Echo(const AbServerTest& test) {
    return Value(JSON::Hashtable{{"testId", Text(test.AbTestId)},
                                 {"groupId", Text(test.AbTestGroupId)},
                                 {"publishId", Text(test.PublishId)},
                                 {"config", Text(test.Config)},
                                 {"assetbundle", Text(test.AssetBundle)},
                                 {"scheduledFeature", Text(test.ScheduledFeature)}});
}

// The message is already built when this is called; the lambda merely owns it, because the log
// takes its text as a callable.
void Info(std::string message) {
    KorvaneLogging::Log::Info(AbTestLogCategory::Instance(),
                              [message = std::move(message)] { return message; });
}

// Expects a change in which the group or the publish id differs, as GetChangedAbServerTests
// delivers. With neither differing it would still report a re-publish. The optionals themselves
// are compared, so going from absent to an empty string counts as a change although both print as
// nothing.
std::string ChangeLine(const Models::AbServerTestChange& change) {
    const std::string id = change.NewTest.AbTestId.value_or("");
    const std::string oldGroup = change.PreviousTest.AbTestGroupId.value_or("");
    const std::string newGroup = change.NewTest.AbTestGroupId.value_or("");
    const std::string oldPublish = change.PreviousTest.PublishId.value_or("");
    const std::string newPublish = change.NewTest.PublishId.value_or("");
    const bool group = change.PreviousTest.AbTestGroupId != change.NewTest.AbTestGroupId;
    const bool publish = change.PreviousTest.PublishId != change.NewTest.PublishId;
    if (group && publish)
        return "AB test " + id + " assignment changed: publishId " + oldPublish + "->" + newPublish +
               ", group " + oldGroup + "->" + newGroup;
    if (group) return "AB test " + id + " group reassigned: " + oldGroup + "->" + newGroup;
    return "AB test " + id + " re-published: publishId " + oldPublish + "->" + newPublish;
}

} // namespace

// These keys serve both the response entries and the saved state, so renaming one affects what is
// read from each. The endpoint is part of the record because Matches needs it again after a
// reload.
void Models::DescribeJson(JSON::RecordBuilder<AbServerTest>& r) {
    r.Name("KorvaneModules.AbTesting.Models.AbServerTest")
        .Field("groupId", &AbServerTest::AbTestGroupId)
        .Field("publishId", &AbServerTest::PublishId)
        .Field("testId", &AbServerTest::AbTestId)
        .Field("assetBundle", &AbServerTest::AssetBundle)
        .Field("scheduledFeature", &AbServerTest::ScheduledFeature)
        .Field("config", &AbServerTest::Config)
        .Field("endPoint", &AbServerTest::EndPointUrl)
        .Field("resource", &AbServerTest::Resource);
}

void Persistence::DescribeJson(JSON::RecordBuilder<PersistableState>& r) {
    r.Name("KorvaneModules.AbTesting.Persistence.PersistableState")
        .Field("ReceivedServerTests", &PersistableState::ReceivedServerTests);
}

// ---- stored assignments -------------------------------------------------------------------------

Persistence::PersistableStateHandler::PersistableStateHandler(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableState>> storage)
    : storage_(std::move(storage)), state_(storage_->Load()) {}

// Changes memory only; the callers save. It must leave right after the erase, which invalidates
// the iterator.
bool Persistence::PersistableStateHandler::RemoveFirstMatch(const AbServerTest& test) {
    auto& tests = state_.ReceivedServerTests;
    for (auto it = tests.begin(); it != tests.end(); ++it) {
        if (!it->Matches(test)) continue;
        tests.erase(it);
        return true;
    }
    return false;
}

// Appends without looking for a match, so the caller must have found the test to be new.
void Persistence::PersistableStateHandler::AddReceivedAbServerTest(const AbServerTest& test) {
    state_.ReceivedServerTests.push_back(test);
    storage_->Save(state_);
}

// Saves even when nothing matched.
void Persistence::PersistableStateHandler::RemoveReceivedAbServerTest(const AbServerTest& test) {
    RemoveFirstMatch(test);
    storage_->Save(state_);
}

// The replaced test moves to the end of the list, and without a match this acts as an add. Saving
// once, after both steps, keeps a state without the test from being written in between.
void Persistence::PersistableStateHandler::UpdateAbServerTest(const AbServerTest& test) {
    RemoveFirstMatch(test);
    state_.ReceivedServerTests.push_back(test);
    storage_->Save(state_);
}

// ---- differences ----------------------------------------------------------------------------

std::vector<AbServerTest>
Utilities::ChangeUtility::GetNewServerTests(const std::vector<AbServerTest>& activeTests,
                                            const std::vector<AbServerTest>& cloudTests) {
    std::vector<AbServerTest> fresh;
    // A test counts as known by id and endpoint alone; one whose group has changed is left to
    // GetChangedAbServerTests.
    for (const auto& cloud : cloudTests)
        if (std::none_of(activeTests.begin(), activeTests.end(),
                         [&](const auto& a) { return a.Matches(cloud); }))
            fresh.push_back(cloud);
    return fresh;
}

std::vector<AbServerTest>
Utilities::ChangeUtility::GetEndedServerTests(const std::vector<AbServerTest>& activeTests,
                                              const std::vector<AbServerTest>& cloudTests,
                                              const std::string& endPoint) {
    std::vector<AbServerTest> ended;
    // The endpoint check is vital: a response speaks for its own endpoint, and without the check
    // it would end the tests that other endpoints assigned. An empty cloud list ends all stored
    // tests of this endpoint.
    for (const auto& active : activeTests)
        if (active.EndPointUrl == endPoint && std::none_of(cloudTests.begin(), cloudTests.end(),
                                                           [&](const auto& c) { return c.Matches(active); }))
            ended.push_back(active);
    return ended;
}

std::vector<Models::AbServerTestChange>
Utilities::ChangeUtility::GetChangedAbServerTests(const std::vector<AbServerTest>& abServerTests,
                                                  const std::vector<AbServerTest>& receivedAbServerTests) {
    std::vector<Models::AbServerTestChange> changes;
    // Each change pairs the stored test with the received one, in that order. A difference in
    // config, asset bundle or scheduled feature alone is not a change here, so the stored copy
    // stays as it was.
    for (const auto& received : receivedAbServerTests)
        for (const auto& stored : abServerTests)
            if (stored.Matches(received) &&
                (stored.AbTestGroupId != received.AbTestGroupId || stored.PublishId != received.PublishId))
                changes.push_back({stored, received});
    return changes;
}

// ---- the wire ---------------------------------------------------------------------------------

std::vector<AbServerTest> Cloud::GetAbServerTests(const JSON::Hashtable& metaData,
                                                  const std::string& endPoint) {
    std::vector<AbServerTest> tests;
    // A missing key means no tests, which lets the caller end the stored ones. A value of the
    // wrong type throws instead, so that the caller can leave the stored ones alone.
    const Value* array = metaData.Find("abTests");
    if (array == nullptr) return tests;
    const JSON::ArrayList* entries = array->AsArray();
    if (entries == nullptr) throw System::InvalidCastException("\"abTests\" is no array");
    for (const Value& entry : *entries) {
        auto test = JsonSerializer::HashtableToObject<AbServerTest>(entry);
        if (!test) continue;
        // Overwrites any endpoint the entry itself carried. Matches and the ended-test filter both
        // compare this field.
        test->EndPointUrl = endPoint;
        tests.push_back(*test);
    }
    return tests;
}

// With no stored test for the endpoint the value is an empty array.
JSON::Value Cloud::ActiveServerAbTestRequestMetaDataProvider::GetMetaDataValue(const std::string& endPoint) {
    JSON::ArrayList echoed;
    for (const auto& test : state_->GetReceivedAbServerTests())
        if (test.EndPointUrl == endPoint) echoed.push_back(Echo(test));
    return Value(std::move(echoed));
}

std::vector<std::string> Cloud::ActiveServerAbTestRequestMetaDataProvider::GetEndPoints() {
    return {"/game/*/scheduled-features/*", "/game/*/asset-bundles/*", "/game/*/configuration/*",
            "/game/*/features/*", "/game/*/player-journey/*"};
}

// Ignores the endpoint: the stored tests carry the endpoints that assigned them, and this provider
// reports them all.
JSON::Value Cloud::ActiveAnyAbTestRequestMetaDataProvider::GetMetaDataValue(const std::string&) {
    JSON::ArrayList echoed;
    for (const auto& test : state_->GetReceivedAbServerTests())
        echoed.push_back(Echo(test));
    return Value(std::move(echoed));
}

// ---- analytics --------------------------------------------------------------------------------

std::vector<KorvaneAnalytics::EventParameter> Analytics::AnalyticsEvents::EventBase::Parameters() const {
    // Missing base fields are sent as empty strings, with the last flag true. The parameters below
    // that may hold no value are sent with it false.
    return {{"AbTestInstanceId", Value(test_.AbTestId.value_or("")), true},
            {"AbTestGroupId", Value(test_.AbTestGroupId.value_or("")), true},
            {"DashboardPublishId", Value(test_.PublishId.value_or("")), true},
            {"Resource", Value(test_.Resource.value_or("")), true}};
}

std::vector<KorvaneAnalytics::EventParameter>
Analytics::AnalyticsEvents::AbTestReceivedEvent::Parameters() const {
    auto parameters = EventBase::Parameters();
    parameters.push_back({"AbTestType", Value(abTestType_), true});
    parameters.push_back({"AssetBundleId", Text(test_.AssetBundle), false});
    parameters.push_back({"ScheduledFeatureId", Text(test_.ScheduledFeature), false});
    parameters.push_back({"ConfigId", Text(test_.Config), false});
    return parameters;
}

std::vector<KorvaneAnalytics::EventParameter>
Analytics::AnalyticsEvents::AbTestDeactivatedEvent::Parameters() const {
    auto parameters = EventBase::Parameters();
    parameters.push_back({"DeactivationReason", Value(reason_), true});
    return parameters;
}

std::vector<KorvaneAnalytics::EventParameter>
Analytics::AnalyticsEvents::AbTestGroupChangedEvent::Parameters() const {
    // The base parameters already hold the new group, because the event is built from the change's
    // new test.
    auto parameters = EventBase::Parameters();
    parameters.push_back({"AbTestGroupIdPrevious", Value(previousGroupId_), true});
    return parameters;
}

// ---- the service ------------------------------------------------------------------------------

Core::KorvaneABTestService::KorvaneABTestService(
    std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents> responseEvents,
    std::shared_ptr<KorvaneCloud::RequestManagement::IRequestMetaDataDecoratorRegistry> registry,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<KorvanePrefs::ILocalStorageString> storage)
    : analytics_(std::move(analytics)) {
    // A caller may pass its own string storage; with null, the state goes to signed player
    // preferences under the handler's domain and key.
    auto text = storage ? std::move(storage)
                        : std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(
                              Persistence::PersistableStateHandler::Domain,
                              Persistence::PersistableStateHandler::Key);
    // Must exist before the subscription and the providers below, which all use it.
    state_ = std::make_shared<Persistence::PersistableStateHandler>(
        std::make_shared<KorvanePrefs::LocalStorageJSONObject<Persistence::PersistableState>>(
            std::move(text)));
    metaData_ = responseEvents->MetaDataReceived().Subscribe(
        [this](const JSON::Hashtable& metaData, const std::string& endPoint) {
            // Empty meta-data is dropped here. Passed on, it would read as a response without
            // tests and end the endpoint's stored ones.
            if (!metaData.empty()) ResponseMetaDataReceived(metaData, endPoint);
        });
    // Both providers get the same handler the service writes to, so a change shows in the next
    // echo without further notice.
    registry->RegisterProvider(std::make_shared<Cloud::ActiveServerAbTestRequestMetaDataProvider>(state_));
    registry->RegisterProvider(std::make_shared<Cloud::ActiveAnyAbTestRequestMetaDataProvider>(state_));
}

// Say the endpoint's stored tests are A in group 1 and B, and the response lists A in group 2 and
// C. Then C is added, A is replaced and B is removed, with a received, a group-changed and a
// deactivated event in that order.
void Core::KorvaneABTestService::ResponseMetaDataReceived(const JSON::Hashtable& metaData,
                                                          const std::string& endPoint) {
    std::vector<AbServerTest> cloudTests;
    try {
        cloudTests = Cloud::GetAbServerTests(metaData, endPoint);
    } catch (const System::Exception& error) {
        // Unreadable assignments must not end the stored ones.
        const std::string what = error.what();
        KorvaneLogging::Log::Error(AbTestLogCategory::Instance(), [endPoint, what] {
            return "Unreadable A/B tests from " + endPoint + ": " + what;
        });
        return;
    }
    using Utilities::ChangeUtility;
    namespace Events = Analytics::AnalyticsEvents;
    // A copy, taken once. All three comparisons use it, so the additions, replacements and
    // removals made in the loops cannot alter what counts as new, changed or ended.
    const auto activeTests = state_->GetReceivedAbServerTests();
    for (const auto& test : ChangeUtility::GetNewServerTests(activeTests, cloudTests)) {
        state_->AddReceivedAbServerTest(test);
        analytics_->LogEvent(std::make_shared<Events::AbTestReceivedEvent>(test, TEST_TYPE_SERVER));
    }
    for (const auto& change : ChangeUtility::GetChangedAbServerTests(activeTests, cloudTests)) {
        state_->UpdateAbServerTest(change.NewTest);
        Info(ChangeLine(change));
        // A new publish id alone is stored and logged but sends no event.
        if (change.PreviousTest.AbTestGroupId != change.NewTest.AbTestGroupId)
            analytics_->LogEvent(std::make_shared<Events::AbTestGroupChangedEvent>(change));
    }
    for (const auto& test : ChangeUtility::GetEndedServerTests(activeTests, cloudTests, endPoint)) {
        state_->RemoveReceivedAbServerTest(test);
        analytics_->LogEvent(std::make_shared<Events::AbTestDeactivatedEvent>(test, ENDED_BY_SERVER));
    }
}

void RegisterAbTestTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The parameter names below follow the order of the composer's constructor, analytics first,
    // which differs from the order the service takes them in.
    auto assembly = registry.Assembly("com.zarozudidado.abtesting");
    assembly.Class<AbTestSystemComposer>("KorvaneModules.AbTesting.AbTestSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Analytics::IAnalytics>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::IRequestMetaDataDecoratorRegistry>>(
            {.Parameters = {"analytics", "cloudResponseEvents", "requestMetaDataDecoratorRegistry"}});
}

} // namespace KorvaneModules::AbTesting
