// The feature-list client against the in-process fake back end: what a fetch sends, how an
// answer applies, and each broken answer leaving the state as it was until the next fetch.
#include "core/json/JsonText.h"
#include "liveops/feature_manager/cloud/CloudFeaturesObserver.h"
#include "liveops/feature_manager/cloud/FeatureSynchronization.h"
#include "liveops/feature_manager/cloud/FeaturesCloud.h"
#include "liveops/feature_manager/cloud/FeaturesCloudRequest.h"
#include "tests/liveops/feature_manager/cloud/FeatureListTestSupport.h"
#include "tests/services/cloud/sync/SyncTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace FeatureListTests {

namespace FeatureListBackendTest {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using SyncTests::FakeBackend;
using TestSupport::LogCapture;

// Scripted answers, injected faults and the filter on sent requests all use this path, so they
// have to match it exactly.
constexpr const char* kPath = "/game/v2/features/get";

// Contributes one targeting parameter, so a test can check that registered providers reach the
// request body.
class Level final : public KorvaneModules::KorvaneCloud::RequestManagement::ITargetingParametersProvider {
public:
    Hashtable GetAdditionalTargetingParameters() override { return Hashtable{{"level", Value(12)}}; }
};

// Keeps the order of the list, so comparisons with it also check the sorting. The list pointer
// must not be null and each feature must have an id.
std::vector<std::string> Ids(const IFeatureDataProvider::Features* features) {
    std::vector<std::string> ids;
    for (const auto& feature : *features)
        ids.push_back(*feature->Id);
    return ids;
}

struct FeatureListBackendTest : ::testing::Test {
    // Gives the manager something of each kind to report: a handler whose 2 is sent as its
    // accepted version, one running instance and two ended ids. Register comes last and makes the
    // fetch a step of the world's synchronization pass.
    FeatureListBackendTest() {
        manager->handlers.push_back(std::make_shared<TestHandler>("TestFeature", true, 2));
        manager->Activate(MakeFeature("running-1", "TestFeature"));
        manager->deactivatedIds = {"old-1", "old-2"};
        world.targeting->RegisterTargetingParametersProvider(std::make_shared<Level>());
        synchronization->Register();
    }
    // A pass may send other requests too, so only the bodies sent to the feature path are
    // returned, in order.
    std::vector<std::string> Bodies() const {
        std::vector<std::string> bodies;
        for (const auto& request : world.backend.Requests())
            if (request.path == kPath) bodies.push_back(request.body);
        return bodies;
    }
    // Runs the requester directly, without a synchronization pass, so the test gets the data of
    // this one fetch. The value stays null if the run leaves no result, which callers check first.
    std::shared_ptr<SynchronizationData> Fetch() {
        auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<SynchronizationData>>>();
        EXPECT_TRUE(world.Run(requester->Run(*manager, result)));
        return result->value;
    }

    // Declared first because the cloud client and the synchronization below are built from its
    // parts.
    SyncTests::SyncWorld world;
    std::shared_ptr<FakeFeatureManager> manager = std::make_shared<FakeFeatureManager>();
    std::shared_ptr<FeaturesCloud> cloud = std::make_shared<FeaturesCloud>(
        std::make_shared<FeaturesCloudRequestFactory>(world.factory), world.targeting);
    std::shared_ptr<CloudFeaturesRequester> requester = std::make_shared<CloudFeaturesRequester>(cloud);
    std::shared_ptr<CloudFeatureProvider> provider = std::make_shared<CloudFeatureProvider>();
    // One inner list for each call of the observer's callback. It stands above the observer so
    // that it is there for as long as the callback can be called.
    std::vector<std::vector<std::string>> trimmed;
    // Links the requester to the provider, which do not know each other. This is why a direct
    // Fetch also changes the provider's lists.
    CloudFeaturesObserver observer{
        manager, nullptr, provider, requester,
        [this](const std::vector<std::string>& ended) { trimmed.push_back(ended); }};
    std::shared_ptr<FeatureSynchronization> synchronization = std::make_shared<FeatureSynchronization>(
        requester, manager, world.synchronization->cloudSynchronizer);
};

TEST_F(FeatureListBackendTest, ACloudSynchronizationSendsWhatTheManagerRunsAndAppliesTheAnswer) {
    // "f2" is listed first but starts at 200, after "f1" at 100. The expected order f1, f2 shows
    // that the provider's list is sorted by start.
    world.backend.Script(kPath, R"({"available":[{"id":"f2","type":"TestFeature","startAt":200},)"
                                R"({"id":"f1","type":"TestFeature","startAt":100,"meta":{"title":"T"}}],)"
                                R"("upcoming":[{"id":"u1","type":"TestFeature","startAt":1700000100}],)"
                                R"("ended":["old-2"]})");
    ASSERT_TRUE(world.Pass());
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    const Hashtable body = *JsonText::Read(bodies[0])->AsObject();
    EXPECT_EQ(JsonText::Write(*body.Find("acceptedVersions")), R"({"TestFeature":2})");
    EXPECT_EQ(JsonText::Write(*body.Find("running")), R"(["running-1"])");
    // These are the manager's deactivated ids, sent so that the answer can confirm which of them
    // have ended.
    EXPECT_EQ(JsonText::Write(*body.Find("ended")), R"(["old-1","old-2"])");
    EXPECT_EQ(body.Find("targetingParameters")->AsObject()->Find("level")->AsFiniteNumber(), 12);
    EXPECT_EQ(Ids(provider->GetAvailableFeatures()), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(Ids(provider->GetUpcomingFeatures()), std::vector<std::string>{"u1"});
    // Only the id the answer confirmed is passed on; "old-1" was sent too but is not in the
    // answer's ended list.
    EXPECT_EQ(trimmed, std::vector<std::vector<std::string>>{{"old-2"}});
    EXPECT_EQ(std::static_pointer_cast<TestHandler>(manager->handlers[0])->removed,
              std::vector<std::string>{"running-1"})
        << "running, and in no list of the answer";
}

TEST_F(FeatureListBackendTest, OutOfRangeRecordsUnknownTypesAndRepeatedIdsAreDroppedAndTheRestApplies) {
    // This first pass runs before the log capture starts, so the lines checked below come from the
    // fetch that follows.
    ASSERT_TRUE(world.Pass());
    LogCapture capture;
    // Each record but the first has one flaw: 1e20 exceeds even 64 bits, 4294967296 is one more
    // than 32 bits can hold, the meta data is an array, the type has no handler, and the last
    // repeats an id. The upcoming list repeats "good" as well.
    world.backend.Script(
        kPath, R"({"available":[{"id":"good","type":"TestFeature"},)"
               R"({"id":"far","type":"TestFeature","startAt":1e20},)"
               R"({"id":"long","type":"TestFeature","maxDuration":4294967296},)"
               R"({"id":"flat","type":"TestFeature","meta":[1]},)"
               R"({"id":"other","type":"NotBuilt"},)"
               R"({"id":"good","type":"TestFeature"}],)"
               R"("upcoming":[{"id":"good","type":"TestFeature"},{"id":"next","type":"TestFeature"}]})");
    const auto data = Fetch();
    ASSERT_NE(data, nullptr);
    // Dropping records is not a failure of the fetch, so no error is reported.
    EXPECT_FALSE(data->cloudError);
    EXPECT_EQ(Ids(provider->GetAvailableFeatures()), std::vector<std::string>{"good"});
    // Ids must be unique across both lists. The available list is read first, so its "good" stays
    // and the upcoming one is dropped.
    EXPECT_EQ(Ids(provider->GetUpcomingFeatures()), std::vector<std::string>{"next"});
    for (const char* line :
         {"FeatureManager: Dropped the feature record \"far\" of the list \"available\": \"startAt\" is out "
          "of range",
          "FeatureManager: Dropped the feature record \"long\" of the list \"available\": \"maxDuration\" is "
          "out of "
          "range",
          "FeatureManager: Dropped the feature record \"flat\" of the list \"available\": \"meta\" is not an "
          "object",
          "FeatureManager: Feature instance other of type NotBuilt is unsupported: no handler is registered "
          "for its "
          "type",
          "FeatureManager: Dropped the feature record \"good\" of the list \"available\": its id was listed "
          "before",
          "FeatureManager: Dropped the feature record \"good\" of the list \"upcoming\": its id was listed "
          "before",
          "FeatureManager: Received feature instance good of type TestFeature (available)"})
        EXPECT_TRUE(capture.Logged(line)) << line;
    // A type this version does not handle is the service serving other versions: no warning.
    for (const std::string& line : capture.WarningsAndErrors())
        EXPECT_EQ(line.find("is unsupported"), std::string::npos) << line;
}

TEST_F(FeatureListBackendTest, ABrokenAnswerKeepsTheStateLogsItsErrorAndTheNextFetchApplies) {
    // Puts a known feature in place, so the failing fetches below have a state they could wrongly
    // clear.
    const char* good = R"({"available":[{"id":"kept","type":"TestFeature"}],"ended":["old-1"]})";
    world.backend.Script(kPath, good);
    ASSERT_TRUE(world.Pass());
    ASSERT_EQ(Ids(provider->GetAvailableFeatures()), std::vector<std::string>{"kept"});
    struct Case {
        const char* name;
        FakeBackend::Fault fault;
        const char* error; // empty: any text after the prefix
    };
    // Only the return code case has a fixed text. For the others the test checks the common prefix
    // and that some reason follows it.
    const std::vector<Case> cases{
        {"a negative return code",
         {.kind = FakeBackend::Fault::Kind::ReturnCode, .returnCode = -5},
         "Failed to get upcoming features: Chosen failure"},
        {"malformed JSON", {.kind = FakeBackend::Fault::Kind::Malformed}, ""},
        {"a dropped connection", {.kind = FakeBackend::Fault::Kind::DropConnection}, ""},
        {"an answer that is no object", {.kind = FakeBackend::Fault::Kind::ArrayBody}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves one fault active at a time, so each case is tested alone.
        world.backend.ClearFaults();
        world.backend.FailPath(kPath, c.fault);
        // The good answer above reported "old-1" as ended; without clearing, that call would look
        // like one made by the failing fetch.
        trimmed.clear();
        const auto data = Fetch();
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->cloudError);
        if (*c.error) {
            EXPECT_EQ(*data->cloudError, c.error);
        } else {
            EXPECT_TRUE(data->cloudError->starts_with("Failed to get upcoming features: "))
                << *data->cloudError;
            EXPECT_GT(data->cloudError->size(), std::string("Failed to get upcoming features: ").size());
        }
        // What was sent as running is reported even when the answer is unusable.
        EXPECT_EQ(data->reportedRunningFeatureInstances, std::vector<std::string>{"running-1"});
        EXPECT_EQ(Ids(provider->GetAvailableFeatures()), std::vector<std::string>{"kept"})
            << "the state is kept";
        EXPECT_TRUE(trimmed.empty()) << "no ended id is trusted";
        // A failed run must end properly, or the requester would still count as busy at the next
        // fetch.
        EXPECT_FALSE(requester->IsRunning());
    }
    // The same failure once more, now through a whole pass: the pass still succeeds, and the error
    // shows up in the log.
    world.backend.ClearFaults();
    world.backend.FailPath(kPath, {.kind = FakeBackend::Fault::Kind::ReturnCode, .returnCode = -5});
    {
        LogCapture capture;
        ASSERT_TRUE(world.Pass());
        EXPECT_TRUE(capture.Logged("FeatureManager: Failed to get upcoming features: Chosen failure"));
        EXPECT_EQ(Ids(provider->GetAvailableFeatures()), std::vector<std::string>{"kept"});
    }
    world.backend.ClearFaults();
    world.backend.Script(kPath, R"({"available":[{"id":"next","type":"TestFeature"}]})");
    ASSERT_TRUE(world.Pass()) << "the next sync point fetches again";
    // The new list replaces the old one, so "kept" is gone and not merged with "next".
    EXPECT_EQ(Ids(provider->GetAvailableFeatures()), std::vector<std::string>{"next"});
}

// A missing list and a failed fetch differ: the first empties the stored list, the second keeps
// it.
TEST_F(FeatureListBackendTest, AnAnswerWithoutOneOfItsListsReadsItAsEmpty) {
    world.backend.Script(kPath, R"({"available":[{"id":"a","type":"TestFeature"}],"upcoming":[{"id":"b",)"
                                R"("type":"TestFeature","startAt":1800000000}]})");
    ASSERT_TRUE(world.Pass());
    // Has neither an available nor an ended list. The earlier "a" must vanish, while "b" is listed
    // again and stays.
    world.backend.Script(kPath, R"({"upcoming":[{"id":"b","type":"TestFeature","startAt":1800000000}]})");
    const auto data = Fetch();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->cloudError);
    EXPECT_TRUE(provider->GetAvailableFeatures()->empty());
    // The missing ended list is empty too, so no id is taken as ended.
    EXPECT_TRUE(data->cloudEnded.empty());
    EXPECT_EQ(Ids(provider->GetUpcomingFeatures()), std::vector<std::string>{"b"});
}

TEST_F(FeatureListBackendTest, TheSynchronizableIsADeviceStepOfNewSessions) {
    EXPECT_EQ(synchronization->GetAuthenticationMode(),
              KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode::Device);
    EXPECT_EQ(synchronization->GetSynchronizationFrequency(),
              KorvaneModules::KorvaneCloud::Synchronization::SynchronizationFrequency::NewSession);
    // A valid answer is ready, so a fetch would succeed; that no request was sent is down to the
    // kind of pass.
    world.backend.Script(kPath, R"({})");
    // The pass itself succeeds, with this step left out because it belongs to new sessions.
    ASSERT_TRUE(world.Pass(false));
    EXPECT_TRUE(Bodies().empty()) << "a pass on return to the foreground does not fetch";
}

} // namespace

} // namespace FeatureListBackendTest

} // namespace FeatureListTests
