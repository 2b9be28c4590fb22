// The meta-data prerequisites over the real feature manager's lists: a listed instance counts,
// stays counted once while it is active, and drops out when deactivated.

#include "liveops/feature_assets/FeatureAssetsPrerequisites.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"

#include <gtest/gtest.h>

namespace FeatureAssetsOverTheManagerTest {

namespace FM = KorvaneModules::FeatureManager;

using namespace FeatureManagerTesting;
namespace P = KorvaneModules::Prerequisites;

// Names its prerequisite after the goal, so "goal-3" in a result shows that the decoded meta data
// got here.
struct GoalPrerequisites final : FM::IFeatureMetaDataPrerequisites<TestMetaData> {
    P::PrerequisiteList Get(const TestMetaData& metaData) override {
        return {std::make_shared<P::Prerequisite>("goal-" + std::to_string(metaData.Goal))};
    }
};

class FeatureAssetsOverTheManager : public FeatureManagerFixture {};

TEST_F(FeatureAssetsOverTheManager, ListedThenActiveThenDeactivated) {
    // A fixed time makes the feature's window, from 10 seconds before T to 1000 after it,
    // independent of the real clock.
    constexpr std::int32_t T = 1'700'000'000;
    clock->now = T;
    Manager().RegisterFeatureHandler(handler);
    // The fixture owns the manager, so the composer gets a pointer whose deleter does nothing.
    FM::FeatureAssetsPrerequisitesComposer composer(
        std::shared_ptr<FM::IUnfilteredFeatures>(&Manager(), [](FM::IUnfilteredFeatures*) {}));
    auto provider = composer.featureMetaDataPrerequisitesProviderFactory->Create<TestMetaData>(
        handler, std::make_shared<GoalPrerequisites>());
    // Queries the provider afresh at each call, so the same lambda shows every change in the
    // manager's lists.
    auto ids = [&] {
        std::vector<std::string> found;
        for (const auto& prerequisite : provider->GetAllPrerequisites())
            found.push_back(prerequisite->GetIdentifier());
        return found;
    };
    EXPECT_TRUE(ids().empty());

    List("f1", T - 10, T + 1000);
    EXPECT_EQ(ids(), std::vector<std::string>{"goal-3"});

    const FM::ActivatedFeature active = Manager().ActivateFeature(handler);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(ids(), std::vector<std::string>{"goal-3"});

    // The clock still stands at T with 1000 seconds to go, so the prerequisite disappears because
    // of the deactivation and not because time ran out.
    Manager().DeactivateFeature(handler, *active);
    EXPECT_TRUE(ids().empty());
}

} // namespace FeatureAssetsOverTheManagerTest
