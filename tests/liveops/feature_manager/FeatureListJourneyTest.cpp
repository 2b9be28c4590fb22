/*
 * Runs the manager end to end against a scripted back end. A fetch sends the ids of running and
 * deactivated features, its answer fills the cloud provider, and the lists, the meta-data cache
 * and the deactivated ids follow from that. The fixture wires these classes together by hand, and
 * Fetch advances the fibers until the answer arrives. Between fetches the tests change `response`
 * and the clock, then look at the manager, the request sent and the events logged.
 */
#include "liveops/feature_manager/cloud/CloudFeaturesObserver.h"
#include "liveops/feature_manager/cloud/FeaturesCloud.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"

namespace FeatureListJourneyTest {

namespace FM = KorvaneModules::FeatureManager;

namespace {

using namespace FeatureManagerTesting;

// Answers each fetch with `response` after one frame and keeps what was sent.
struct ScriptedBackEnd final : FM::IFeaturesCloudRequestFactory {
    struct Request final : FM::IFeaturesCloudRequest {
        explicit Request(FM::FeaturesCloudResponse answer) : answer_(std::move(answer)) {}
        // The yield makes the answer arrive during a later fiber update, not inside the call that
        // started the fetch.
        Fibers::Routine Execute() override { co_yield nullptr; }
        FM::FeaturesCloudResponse GetResponse() override { return answer_; }
        FM::FeaturesCloudResponse answer_;
    };
    std::shared_ptr<FM::IFeaturesCloudRequest>
    CreateRequest(FM::FeaturesCloudRequestParameters parameters) override {
        sent.push_back(std::move(parameters));
        // Copies `response` as it is now, so changing it afterwards affects the next fetch only.
        return std::make_shared<Request>(response);
    }
    FM::FeaturesCloudResponse response;
    std::vector<FM::FeaturesCloudRequestParameters> sent;
};

// The manager with the real list client, cloud provider, meta-data cache updating and trim.
struct FeatureListJourneyTest : FeatureManagerFixture {
    FeatureListJourneyTest() {
        registry->Register(cloudProvider);
        manager =
            std::make_unique<FM::FeatureManager>(clock, stateProvider, availability, analytics, scheduler,
                                                 cache, deactivated, registry, cloudRequester);
        // Non-owning: the fixture owns the manager and outlives both users.
        std::shared_ptr<FM::FeatureManager> shared(std::shared_ptr<void>(), manager.get());
        // Both users are members of this derived fixture and so are destroyed before the base
        // class's manager. The callback is the path by which ids reported as ended reach the
        // trimmer.
        observer = std::make_unique<FM::CloudFeaturesObserver>(
            shared, nullptr, cloudProvider, cloudRequester,
            [this](const std::vector<std::string>& ended) { trimmer.TrimDeactivatedEntries(ended); });
        // Listens to the manager's list updates; this is what puts a listed feature's meta data
        // into the cache.
        metaDataUpdating = std::make_unique<FM::FeatureMetaDataUpdating>(
            manager->OnFeatureListUpdated(), shared, stateProvider, cache,
            std::make_shared<FM::FeatureMetaDataPruning>(cache));
        manager->RegisterFeatureHandler(handler);
    }

    // Leaves Source unset, as the "cloud" seen on the activated instance has to be filled in by
    // the client. The "goal" of 7 is read back later as Goal.
    FM::Feature Scheduled(const std::string& id, std::int64_t start, std::int64_t end) {
        auto feature = std::make_shared<FM::FeatureData>();
        feature->Id = id;
        feature->Type = "test";
        feature->StartUnixTime = start;
        feature->EndUnixTime = end;
        feature->MetaVersion = 1;
        (*feature->MetaData)["goal"] = 7;
        return feature;
    }
    std::optional<std::string> Fetch() {
        // The outer optional says whether the callback has run, the inner one whether it brought
        // an error. Without the two levels, a success would look like a fetch still under way.
        std::optional<std::optional<std::string>> answer;
        manager->UpdateFeatureLists([&](const std::optional<std::string>& error) { answer = error; });
        // The limit of ten frames turns a fetch that never answers into a failed expectation
        // instead of an endless loop.
        for (int frame = 0; frame < 10 && !answer; ++frame)
            Fibers::FiberCtrl::ForceUpdate();
        EXPECT_TRUE(answer.has_value()) << "the fetch did not end";
        return answer.value_or(std::nullopt);
    }

    // Members are initialised in this order and before the constructor body, so the requester can
    // use `backEnd` and the body can use them all.
    std::shared_ptr<ScriptedBackEnd> backEnd = std::make_shared<ScriptedBackEnd>();
    std::shared_ptr<FM::CloudFeaturesRequester> cloudRequester =
        std::make_shared<FM::CloudFeaturesRequester>(std::make_shared<FM::FeaturesCloud>(backEnd, nullptr));
    std::shared_ptr<FM::CloudFeatureProvider> cloudProvider = std::make_shared<FM::CloudFeatureProvider>();
    // Declared before `observer`, whose callback uses it, and therefore destroyed after it.
    FM::DeactivatedFeaturesService trimmer{stateProvider};
    std::unique_ptr<FM::CloudFeaturesObserver> observer;
    std::unique_ptr<FM::FeatureMetaDataUpdating> metaDataUpdating;
};

TEST_F(FeatureListJourneyTest, AListedFeatureActivatesExpiresAndNeverRunsAgainUntilTheBackEndEndsIt) {
    const std::int32_t now = clock->now;
    backEnd->response.Succeeded = true;
    backEnd->response.Available = {Scheduled("f1", now - 10, now + 3600)};
    EXPECT_EQ(Fetch(), std::nullopt);
    ASSERT_TRUE(cache->Exists("f1")) << "the list's meta data is cached";
    ASSERT_TRUE(manager->CanActivateFeature(handler));
    const FM::ActivatedFeature instance = manager->ActivateFeature(handler);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetFeatureData()->Source, "cloud");
    EXPECT_EQ(manager->GetFeatureInstanceMetaData<TestMetaData>(*instance->GetFeatureData())->Goal, 7);

    // Exactly the end time already counts as over: the window includes its start side but not now
    // + 3600 itself.
    clock->now = now + 3600;
    ASSERT_TRUE(manager->ShouldDeactivateFeature(handler));
    manager->DeactivateFeature(handler);

    // The back end still lists it: the client reports it ended and does not run it again.
    EXPECT_EQ(Fetch(), std::nullopt);
    EXPECT_EQ(backEnd->sent.back().DeactivatedFeatureIds, std::vector<std::string>{"f1"});
    EXPECT_TRUE(backEnd->sent.back().RunningFeatureIds.empty());
    // Moves the clock back inside the window, so time no longer stands in the way and only the
    // remembered id can cause the refusal.
    clock->now = now + 100;
    EXPECT_FALSE(manager->CanActivateFeature(handler));

    // Once the back end reports it ended, the id is forgotten.
    backEnd->response.Available.clear();
    backEnd->response.Ended = {"f1"};
    EXPECT_EQ(Fetch(), std::nullopt);
    EXPECT_FALSE(manager->IsFeatureDeactivated("f1"));
    EXPECT_EQ(Count("featureStarted"), 1);
    EXPECT_EQ(Count("featureEnded"), 1);
}

TEST_F(FeatureListJourneyTest, AFailedFetchReportsItsErrorAndKeepsTheLists) {
    const std::int32_t now = clock->now;
    backEnd->response.Succeeded = true;
    backEnd->response.Available = {Scheduled("f1", now - 10, now + 3600)};
    EXPECT_EQ(Fetch(), std::nullopt);
    // A default response has not succeeded and carries empty lists; that "f1" is still available
    // afterwards shows those lists were not applied.
    backEnd->response = FM::FeaturesCloudResponse();
    backEnd->response.ErrorInfo = "connection dropped";
    EXPECT_EQ(Fetch(), "Failed to get upcoming features: connection dropped");
    EXPECT_NE(manager->GetAvailableFeature(handler), nullptr);
}

} // namespace

} // namespace FeatureListJourneyTest
