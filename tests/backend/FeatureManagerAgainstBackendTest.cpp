// The booted game's feature manager against the development server over loopback: the seeded test
// feature is fetched as upcoming, and once the server, restarted on its own data with its clock
// moved past the start, hands out the same instance, the game activates it.

#include "liveops/feature_manager/FeatureManager.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace FeatureManagerAgainstBackendTest {

namespace {

using namespace KorvaneModules;
namespace FM = KorvaneModules::FeatureManager;
using BackendTests::BackendProcess;

// The meta data the server seeds for its test feature.
struct TestFeatureMeta final : FM::DataClasses::FeatureMetaData {
    std::optional<std::string> Title;
    std::int32_t RewardCoins = 0;
};
void DescribeJson(JSON::RecordBuilder<TestFeatureMeta>& r) {
    r.Name("FeatureManagerAgainstBackendTest.TestFeatureMeta")
        .Field("title", &TestFeatureMeta::Title)
        .Field("rewardCoins", &TestFeatureMeta::RewardCoins)
        .Base<FM::DataClasses::FeatureMetaData>();
}
struct TestFeatureHandler final
    : FM::IFeatureTypeHandlerOf<FM::DataClasses::FeatureInstanceCustomData, TestFeatureMeta,
                                FM::DataClasses::FeatureTypeCustomData> {
    std::string FeatureType() const override { return "TestFeature"; }
};

class FeatureManagerAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    FeatureManagerAgainstBackendTest() : ComposedGameAgainstBackend("feature-manager-against-backend") {}

    TestSupport::TempFolder serverFolder{"feature-manager-backend-data"};
};

TEST_F(FeatureManagerAgainstBackendTest, TheSeededTestFeatureIsActiveAfterTheServerRestartsPastItsStart) {
    auto server = std::make_unique<BackendProcess>(serverFolder / "data");
    ASSERT_FALSE(server->Url().empty()) << "the server did not start";
    const int port = server->Port();
    PointTheGameAt(server->Url());
    Start();
    if (HasFatalFailure()) return;

    auto manager = Get<FM::IFeatureManager>();
    ASSERT_NE(manager, nullptr);
    const auto handler = std::make_shared<TestFeatureHandler>();
    manager->RegisterFeatureHandler(handler);

    ASSERT_EQ(UpdateFeatureLists(*manager), std::nullopt);
    // The game's own feature types are seeded beside the test's.
    std::vector<FM::Feature> upcoming;
    for (const FM::Feature& feature : manager->GetAllCloudUpcomingFeatures())
        if (feature->Type == "TestFeature") upcoming.push_back(feature);
    ASSERT_EQ(upcoming.size(), 1u) << "a fresh server's test feature starts within half a minute";
    const FM::Feature seeded = upcoming[0];
    EXPECT_FALSE(manager->CanActivateFeature(handler)) << "not before its start";

    // The same schedule from its data folder, on the same port, with the clock two minutes on.
    ASSERT_EQ(server->Stop(), std::optional<int>(0));
    server = std::make_unique<BackendProcess>(
        serverFolder / "data",
        std::vector<std::string>{"--port", std::to_string(port), "--time-shift", "120"});
    ASSERT_EQ(server->Port(), port);
    ASSERT_EQ(UpdateFeatureLists(*manager), std::nullopt);
    EXPECT_GE(manager->ServerTime(), seeded->StartUnixTime + 60) << "the server's moved clock was taken";
    const FM::Feature available = manager->GetAvailableFeature(handler);
    ASSERT_NE(available, nullptr);
    EXPECT_EQ(available->Id, seeded->Id) << "the restarted server keeps its schedule";
    EXPECT_EQ(available->StartUnixTime, seeded->StartUnixTime);
    EXPECT_EQ(available->EndUnixTime, seeded->EndUnixTime);

    ASSERT_TRUE(manager->CanActivateFeature(handler));
    const FM::ActivatedFeature active = manager->ActivateFeature(handler);
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(manager->HasActiveFeature(handler));
    EXPECT_EQ(active->Id(), *seeded->Id);
    const auto meta = manager->GetFeatureInstanceMetaData<TestFeatureMeta>(*active->GetFeatureData());
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->Title, "Test feature");
    EXPECT_EQ(meta->RewardCoins, 100);

    Stop();
    ASSERT_EQ(server->Stop(), std::optional<int>(0));
}

} // namespace

} // namespace FeatureManagerAgainstBackendTest
