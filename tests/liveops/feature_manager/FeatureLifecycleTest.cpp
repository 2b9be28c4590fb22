/*
 * Follows a feature's id and instance through activation, deactivation and release. One test
 * drives the service for deactivated ids alone; the others register a handler with the fixture's
 * manager and then activate features whose time window surrounds the clock's current time. A
 * deactivated id blocks another run until the back end reports it ended. The refused
 * ActivateFeature calls return null and leave a console line.
 */
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"

namespace FeatureLifecycleTest {

namespace FM = KorvaneModules::FeatureManager;

namespace {

using namespace FeatureManagerTesting;

struct FeatureLifecycleTest : FeatureManagerFixture {};

TEST(DeactivatedFeaturesServiceTest, TheLegacyListIsFoldedInOnceDistinctAndInOrder) {
    auto stateProvider = std::make_shared<TestStateProvider>();
    stateProvider->state->DeactivatedFeatures = std::vector<std::string>{"a", "b", "a"};
    stateProvider->state->DeactivatedFeaturesPermanent = std::vector<std::string>{"b", "c"};
    FM::DeactivatedFeaturesService service(stateProvider);
    service.Initialize();
    // The stored "a", "b", "a" followed by the legacy "b", "c" gives "a", "b", "c": first
    // occurrences stay in place and new ids go to the end. The legacy list is emptied, so a later
    // Initialize has nothing left to fold in.
    EXPECT_EQ(*stateProvider->state->DeactivatedFeatures, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(stateProvider->state->DeactivatedFeaturesPermanent->empty());
    // Folding changes the state in memory without asking for a save.
    EXPECT_EQ(stateProvider->saves, 0);

    // Without legacy ids "df" is left exactly as stored.
    stateProvider->state->DeactivatedFeatures = std::vector<std::string>{"x", "x"};
    service.Initialize();
    EXPECT_EQ(*stateProvider->state->DeactivatedFeatures, (std::vector<std::string>{"x", "x"}));
}

TEST_F(FeatureLifecycleTest, AnIdTheBackEndReportsEndedMayRunAgain) {
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    const FM::Feature feature = List("f", now - 10, now + 1000);
    ASSERT_NE(Manager().ActivateFeature(handler, *feature), nullptr);
    Manager().DeactivateFeature(handler);
    // The window from now - 10 to now + 1000 is still open, so the refusal comes from the
    // deactivated id and not from the time.
    ASSERT_FALSE(Manager().CanActivateFeature(handler, *feature));

    // A second service over the same state provider: the manager sees its trimming because both
    // work on that shared state.
    FM::DeactivatedFeaturesService trimmer(stateProvider);
    // An empty report releases nothing, and in the next call the unknown id "other" does no harm.
    trimmer.TrimDeactivatedEntries({});
    EXPECT_TRUE(Manager().IsFeatureDeactivated("f"));
    trimmer.TrimDeactivatedEntries({"other", "f"});
    EXPECT_FALSE(Manager().IsFeatureDeactivated("f"));
    EXPECT_TRUE(Manager().CanActivateFeature(handler, *feature));
    EXPECT_NE(Manager().ActivateFeature(handler, *feature), nullptr);
}

TEST_F(FeatureLifecycleTest, ActivationIsRefusedWithoutServerTimeForAnotherTypeAndTwice) {
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    const FM::Feature feature = List("f", now - 10, now + 1000);
    clock->hasTime = false;
    EXPECT_FALSE(Manager().CanActivateFeature(handler, *feature));
    EXPECT_TRUE(ConsoleHas("No server timestamp exist yet."));
    clock->hasTime = true;

    // Changes a copy, so the listed feature keeps its type for the activations below.
    FM::FeatureData foreign = *feature;
    foreign.Type = "other";
    EXPECT_EQ(Manager().ActivateFeature(handler, foreign), nullptr);
    EXPECT_TRUE(ConsoleHas("Trying to activate a feature type that does not match"));

    ASSERT_NE(Manager().ActivateFeature(handler, *feature), nullptr);
    EXPECT_EQ(Manager().ActivateFeature(handler, *feature), nullptr);
    EXPECT_TRUE(ConsoleHas("Feature already active"));
    // The refused attempts must not log a start of their own.
    EXPECT_EQ(Count("featureStarted"), 1);
}

TEST_F(FeatureLifecycleTest, AFailingStateHookStillStoresTheInstanceWithoutState) {
    struct NoStateHandler final : TestHandler {
        std::shared_ptr<TestInstanceState> NewFeatureInstanceCustomData(const FM::FeatureData&) override {
            throw std::runtime_error("broken");
        }
    };
    // Must replace the fixture's handler before registration, so that the manager calls the
    // throwing hook.
    handler = std::make_shared<NoStateHandler>();
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    const FM::ActivatedFeature instance =
        Manager().ActivateFeature(handler, *List("f", now - 10, now + 1000));
    ASSERT_NE(instance, nullptr);
    // The feature runs even though its state could not be made, so code reading custom state has
    // to expect null here.
    EXPECT_EQ(instance->GetCustomInstanceData(), nullptr);
    EXPECT_EQ(Manager().GetActivatedFeaturesUnfiltered(handler).size(), 1u);
    EXPECT_EQ(Count("clientError"), 1);
}

} // namespace

} // namespace FeatureLifecycleTest
