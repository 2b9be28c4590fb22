/*
 * Checks how A/B test assignments travel from response metadata into stored state, analytics
 * events and the metadata of later requests. The fixture tests hand metadata straight to the
 * service and read the results from its state, the recording analytics, the in-memory store and
 * the decorator registry. The last test sends real requests to a loopback back end, so that an
 * assignment received in one response can be seen in the body of the next request.
 */
#include "services/account/AbTests.h"

#include "core/json/JsonText.h"
#include "services/cloud/api/IRequestFactory.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/net/FakeBackend.h"

#include <gtest/gtest.h>

namespace AbTestsTest {

namespace {

using namespace CloudTests;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using TestSupport::FakeBackend;
using TestSupport::LogCapture;
namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace AbTesting = KorvaneModules::AbTesting;

constexpr const char* kConfiguration = "/game/v3/configuration/get";
constexpr const char* kFeatures = "/game/v1/features/get";

// Wraps a JSON array as the abTests entry of a response's metadata. The parse result is
// dereferenced unchecked, so callers must pass valid JSON.
Hashtable MetaData(const std::string& abTestsJson) {
    return Hashtable{{"abTests", *JsonText::Read(abTestsJson)}};
}

class AbTestsTest : public ::testing::Test {
protected:
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->events)
            names.push_back(event->EventName());
        return names;
    }
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<MemoryString> store = std::make_shared<MemoryString>();
    Pipeline p;
    std::shared_ptr<RequestMetaDataDecoratorRegistry> registry =
        std::make_shared<RequestMetaDataDecoratorRegistry>();
    // Members are initialised in declaration order, so the service has to stay below the pipeline,
    // registry, analytics and store that its initialiser uses.
    AbTesting::Core::KorvaneABTestService service{p.resultHandler, registry, analytics, store};
};

TEST_F(AbTestsTest, NewAssignmentsAreStoredOnceAndReportedOnce) {
    const auto two = MetaData(R"([{"testId":"t1","groupId":"a","publishId":"p1","config":"c"},
                                  {"testId":"t2","groupId":"b","publishId":"p1"}])");
    service.ResponseMetaDataReceived(two, kConfiguration);
    // The same metadata arrives again from the same endpoint. It must add neither events nor
    // stored entries, so the checks below still find two of each.
    service.ResponseMetaDataReceived(two, kConfiguration);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"abTestReceived", "abTestReceived"}));
    const auto stored = service.State()->GetReceivedAbServerTests();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].EndPointUrl, kConfiguration);
    EXPECT_EQ(store->saves, 2);
    EXPECT_NE(store->value.find(R"("ReceivedServerTests":[{"groupId":"a")"), std::string::npos)
        << store->value;
}

TEST_F(AbTestsTest, RepublishingReplacesSilentlyRegroupingReportsAndAMissingTestEndsOnlyItsEndpoint) {
    service.ResponseMetaDataReceived(MetaData(R"([{"testId":"t1","groupId":"a","publishId":"p1"}])"),
                                     kConfiguration);
    // An assignment is kept per test and endpoint: t1 with the same group and publishId from a
    // second endpoint is a second entry, not a duplicate.
    service.ResponseMetaDataReceived(MetaData(R"([{"testId":"t1","groupId":"a","publishId":"p1"}])"),
                                     kFeatures);
    ASSERT_EQ(service.State()->GetReceivedAbServerTests().size(), 2u) << "one per endpoint";
    // Drops the two "received" events from the setup, so the checks below see just what the
    // following responses cause.
    analytics->events.clear();
    LogCapture capture;
    // Only publishId changes here, p1 to p2, with the group still a. The entry is replaced and a
    // log line written, but no analytics event is sent.
    service.ResponseMetaDataReceived(MetaData(R"([{"testId":"t1","groupId":"a","publishId":"p2"}])"),
                                     kConfiguration);
    EXPECT_TRUE(capture.Logged("AbTest: AB test t1 re-published: publishId p1->p2"));
    EXPECT_TRUE(analytics->events.empty());
    service.ResponseMetaDataReceived(MetaData(R"([{"testId":"t1","groupId":"b","publishId":"p2"}])"),
                                     kConfiguration);
    ASSERT_EQ(EventNames(), std::vector<std::string>{"abTestGroupChanged"});
    // The last parameter of the group change event is the group the user left, a, not the new
    // group b.
    EXPECT_EQ(analytics->events[0]->Parameters().back().value, Value("a"));
    // Metadata without an abTests entry counts as an empty list for its endpoint. It ends t1 for
    // the features endpoint, while the configuration endpoint keeps its own t1 in group b.
    service.ResponseMetaDataReceived(Hashtable{{"other", Value(1)}}, kFeatures);
    EXPECT_EQ(EventNames().back(), "abTestDeactivated");
    const auto left = service.State()->GetReceivedAbServerTests();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].EndPointUrl, kConfiguration);
    EXPECT_EQ(left[0].AbTestGroupId, "b");
}

TEST_F(AbTestsTest, RequestsEchoTheirEndpointsAssignmentsAndSupportMessagesAllOfThem) {
    // The input key is assetBundle, but the echo below spells it assetbundle. Fields missing from
    // the input, such as publishId, are echoed as null rather than left out.
    service.ResponseMetaDataReceived(MetaData(R"([{"testId":"t1","groupId":"a","assetBundle":"ab"}])"),
                                     kConfiguration);
    service.ResponseMetaDataReceived(MetaData(R"([{"testId":"t2","groupId":"b"}])"), kFeatures);
    auto providers = registry->GetProviders(kConfiguration);
    ASSERT_EQ(providers.size(), 1u);
    EXPECT_EQ(
        JsonText::Write(providers[0]->GetMetaDataValue(kConfiguration)),
        R"([{"testId":"t1","groupId":"a","publishId":null,"config":null,"assetbundle":"ab","scheduledFeature":null}])");
    // An endpoint without assignments still gets a provider, whose value is an empty array rather
    // than null.
    EXPECT_EQ(JsonText::Write(registry->GetProviders("/game/v2/asset-bundles/get")[0]->GetMetaDataValue(
                  "/game/v2/asset-bundles/get")),
              "[]");
    // The support endpoint received no assignments of its own, yet its value holds both t1 and t2,
    // gathered from the two endpoints above.
    auto support = registry->GetProviders("/game/v1/user-support-conversations/submit");
    ASSERT_EQ(support.size(), 1u);
    EXPECT_EQ(support[0]->GetMetaDataValue("/game/v1/user-support-conversations/submit").AsArray()->size(),
              2u);
}

TEST(AbTestsLoopbackTest, AssignmentsArriveInResponseMetaDataAndGoBackInTheNextRequest) {
    FakeBackend backend{Pipeline::SharedSecret};
    backend.SetSecretPart(FakeBackend::Device, "devicePart");
    backend.Start();
    Pipeline p(backend.BaseUrl(), std::make_shared<RequestWrapper::CloudWebRequestFactory>());
    p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
    p.installId->Set("install-1");
    auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    AbTesting::Core::KorvaneABTestService service(p.resultHandler, p.metaData, analytics,
                                                  std::make_shared<MemoryString>());
    Api::RequestFactory factory(p.interceptor);
    FiberFrames frames;
    backend.SetAbTests(R"([{"testId":"t1","groupId":"g1","publishId":"p1"}])");
    // The first pass receives the assignment and the second sends it back. The back end returns
    // the same assignment both times, so the single event expected below also shows that the
    // repeat is not reported.
    for (int i = 0; i < 2; ++i) {
        auto request = factory.CreateConfigurationGetRequest({}, RequestPriority::Default);
        auto& fiber = frames.Launch(request->Execute());
        ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
    }
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0]->EventName(), "abTestReceived");
    // The last recorded request is the second one, the first that could carry an assignment. The
    // pointer found next points into this parsed body, so the body must stay alive until the final
    // check.
    const auto body = JsonText::Read(backend.Requests().back().body);
    const Value* echoed = body->AsObject()->Find("abTests");
    ASSERT_NE(echoed, nullptr) << backend.Requests().back().body;
    EXPECT_EQ(*echoed->AsArray()->at(0).AsObject()->Find("groupId"), Value("g1"));
}

} // namespace

} // namespace AbTestsTest
