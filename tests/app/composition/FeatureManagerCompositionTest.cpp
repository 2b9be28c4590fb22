// The game composes the feature manager once, with its lists, analytics and the events that drive
// it; without a back end it asks for nothing it can get and starts nothing.

#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/timers/TimeTracker.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "liveops/feature_manager/cloud/FeatureSyncPoints.h"
#include "liveops/feature_manager/composition/FeatureManagerSystemBuilder.h"
#include "liveops/reward_injection/RewardInjectionDecorators.h"
#include "services/analytics/StatefulParameters.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/cloud/request/ResponseHandling.h"
#include "services/cloud/sync/DeviceRegistration.h"
#include "services/cloud/sync/ICloudSynchronizer.h"
#include "services/platform/local_notifications/IScheduler.h"
#include "services/user_settings/IUserSettings.h"
#include "services/user_settings/UserSettingsManager.h"
#include "tests/app/composition/GameContainer.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

namespace FeatureManagerCompositionTest {

using namespace KorvaneModules;
namespace FM = KorvaneModules::FeatureManager;

// Composes the game's container and checks the feature manager through it, with requests that fail
// before they leave the device. Each test starts from the same offline setup and resolves the
// manager's interface, after which the single instance can also be read through
// FeatureManager::Instance(). That instance is shared by the whole process, so it must be gone
// before the next test composes its own. From there the tests drive the manager from outside:
// through a list update, a second builder, a server time event and a settings save.
struct OfflineMeta final : FM::DataClasses::FeatureMetaData {};
void DescribeJson(JSON::RecordBuilder<OfflineMeta>& r) {
    r.Name("FeatureManagerCompositionTest.OfflineMeta").Base<FM::DataClasses::FeatureMetaData>();
}
// Supplies only a type name. It is registered so that the update has a type to ask for, and then
// passed to the availability and activation calls.
struct OfflineHandler final : FM::IFeatureTypeHandlerOf<FM::DataClasses::FeatureInstanceCustomData,
                                                        OfflineMeta, FM::DataClasses::FeatureTypeCustomData> {
    std::string FeatureType() const override { return "TestFeature"; }
};

class FeatureManagerCompositionTest : public GameContainerTesting::GameContainerTest {
protected:
    FeatureManagerCompositionTest() : GameContainerTest("feature-manager-composition-secret") {}
    // The container is the manager's last owner: nothing the builder wired holds it in a circle,
    // so the next run of the same process may build its own.
    void TearDown() override {
        // The base must release the container first; checked before that, the instance would still
        // be alive. The test body's own shared pointers are already gone by now, so a manager
        // found here is held by something else.
        GameContainerTest::TearDown();
        EXPECT_EQ(FM::FeatureManager::Instance(), nullptr) << "the manager outlived its container";
    }
    // Returns the container rather than its resolver, so that a test can still replace a binding
    // before anything is resolved from it.
    DI::DIContainer& ComposeOffline() {
        return Compose(KorvaneCloud::GameWebServiceRequest::QumoCoreSetupData{
            "", "6f1d2c3b-4a59-4e8f-9d7c-0b1a2e3f4c5d", 30, 10});
    }
};

TEST_F(FeatureManagerCompositionTest, TheOfflineGameComposesTheFourProductsAndStartsNothing) {
    auto& resolver = ComposeOffline().Resolver();
    // The device's registration, which signs the fetch, as the boot composes it before the features.
    ASSERT_NE(resolver.Resolve<DeviceSynchronization::IDeviceState>(), nullptr);
    const auto featureManager = resolver.Resolve<FM::IFeatureManager>();
    const auto unfiltered = resolver.Resolve<FM::IUnfilteredFeatures>();
    const auto registry = resolver.Resolve<FM::IFeatureDataProviderRegistry>();
    const auto interaction = resolver.Resolve<FM::Analytics::IFeatureInteractionAnalytics>();
    ASSERT_NE(featureManager, nullptr);
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(interaction, nullptr);
    // Read only after the manager's interface has been resolved above. It is a plain pointer that
    // owns nothing, used for comparing identity and for calls on the concrete class.
    FM::FeatureManager* manager = FM::FeatureManager::Instance();
    ASSERT_NE(manager, nullptr) << "the container built the one manager of the run";
    EXPECT_EQ(dynamic_cast<FM::FeatureManager*>(unfiltered.get()), manager)
        << "the unfiltered lists are the manager's own";
    // The interface consumers receive is therefore not the manager itself, unlike the unfiltered
    // lists checked just above.
    EXPECT_NE(
        std::dynamic_pointer_cast<RewardInjection::RewardInjectionFeatureManagerDecorator>(featureManager),
        nullptr)
        << "every consumer outside reward injection is given the decorator";

    // A registered type makes an update fetch; offline the device never registered, so the
    // request is given up before it is sent.
    const auto handler = std::make_shared<OfflineHandler>();
    featureManager->RegisterFeatureHandler(handler);
    // The outer optional tells whether the callback has run, the inner one carries its error, if
    // any. With a single optional, an update that ended without an error would look like one that
    // never ended.
    std::optional<std::optional<std::string>> answer;
    featureManager->UpdateFeatureLists([&](const std::optional<std::string>& error) { answer = error; });
    // The fibers are advanced by hand here. The loop leaves as soon as the answer is in; otherwise
    // 5000 rounds of at least 200 microseconds give the fetch a second or more before the
    // assertion below reports it.
    for (int i = 0; i < 5000 && !answer; ++i) {
        Fibers::FiberCtrl::ForceUpdate();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(answer.has_value()) << "the fetch did not end";
    ASSERT_TRUE(answer->has_value());
    EXPECT_THAT(**answer, ::testing::StartsWith("Failed to get upcoming features: "));
    EXPECT_THAT(**answer, ::testing::HasSubstr("request aborted")) << "nothing was sent";

    // After the failed fetch the manager has to answer from empty lists: nothing upcoming, nothing
    // available, and an activation that returns null instead of throwing.
    EXPECT_TRUE(featureManager->GetAllCloudUpcomingFeatures().empty());
    EXPECT_TRUE(featureManager->GetAvailableFeatures(handler).empty());
    EXPECT_FALSE(featureManager->CanActivateFeature(handler));
    EXPECT_EQ(featureManager->ActivateFeature(handler), nullptr);
    EXPECT_TRUE(featureManager->GetAllActivatedFeatures().empty());
    EXPECT_EQ(manager->GetCommaSeperatedListOfActiveFeaturesIds(), "");
}

// One manager per run: a second build, over the same services, stops where the manager is made.
TEST_F(FeatureManagerCompositionTest, ASecondBuildFailsWhileTheFirstManagerLives) {
    auto& resolver = ComposeOffline().Resolver();
    ASSERT_NE(resolver.Resolve<FM::IFeatureManager>(), nullptr);
    FM::FeatureManagerSystemBuilder again(
        resolver.Resolve<TimeTracking::ITimeTracker>(),
        resolver.Resolve<KorvaneCloud::RequestManagement::ITargetingParametersHandler>(),
        resolver.Resolve<Analytics::IAnalytics>(), resolver.Resolve<Korvane::IUserSettings>(),
        resolver.Resolve<FM::IFeatureSyncPoints>(),
        resolver.Resolve<ApplicationLifeCycle::IApplicationLifeCycleEvents>(),
        resolver.Resolve<FM::IFeaturesCloudRequestFactory>(),
        resolver.Resolve<KorvaneCloud::RequestManagement::ICloudResponseEvents>(),
        resolver.Resolve<KorvaneCloud::Synchronization::ICloudSynchronizer>(),
        resolver.Resolve<LocalNotifications::IScheduler>(),
        resolver.Resolve<Analytics::IStatefulParameterRegistry>());
    // Kept before the attempt, so that the check at the end can show the failed build neither
    // replaced nor cleared the instance.
    FM::FeatureManager* first = FM::FeatureManager::Instance();
    try {
        again.Build();
        // Reached only if Build returns. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "a second manager was built";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "FeatureManager Instance already exists!");
    }
    EXPECT_EQ(FM::FeatureManager::Instance(), first) << "the first manager stays the run's";
}

// The container's manager takes the back end's clock from every answer.
TEST_F(FeatureManagerCompositionTest, TheManagerTakesTheServerTimeOfEveryAnswer) {
    auto& resolver = ComposeOffline().Resolver();
    const auto featureManager = resolver.Resolve<FM::IFeatureManager>();
    ASSERT_NE(featureManager, nullptr);
    auto events = resolver.Resolve<KorvaneCloud::RequestManagement::ICloudResponseEvents>();
    ASSERT_NE(events, nullptr);
    events->ServerTimeUpdated().Raise(1'800'000'000);
    EXPECT_GE(featureManager->ServerTime(), 1'800'000'000);
    // The clock may run on between the event and the reading, so a window is checked and not one
    // value: 1'800'000'007 passes, while 1'800'000'060 is already too late.
    EXPECT_LT(featureManager->ServerTime(), 1'800'000'000 + 60);
}

// A save past 500 deactivated ids tells analytics of each id it trims away.
TEST_F(FeatureManagerCompositionTest, TheSavesTrimOfDeactivatedIdsIsLogged) {
    DI::DIContainer& container = ComposeOffline();
    auto recording = std::make_shared<Analytics::RecordingAnalytics>();
    // The binding has to be replaced before the manager is first resolved, so that the recorder is
    // what gets injected when it is built.
    container.Configuration().ForAll().WhenInjecting<Analytics::IAnalytics>().UseObject(
        std::static_pointer_cast<Analytics::IAnalytics>(recording));
    auto& resolver = container.Resolver();
    ASSERT_NE(resolver.Resolve<FM::IFeatureManager>(), nullptr);
    const auto settings = resolver.Resolve<Korvane::IUserSettings>();
    // A reference to the settings' own list, not a copy: filling it changes the state about to be
    // saved, and the size check at the end sees the trim.
    auto& ids = *settings->GetSettings<FM::FeatureManagerPersistableState>()->DeactivatedFeatures;
    ids.clear();
    // Three more than the 500 that are kept, so the trim has to remove exactly 503 - 500 = 3 ids.
    for (int i = 0; i < 503; ++i)
        ids.push_back("feature-" + std::to_string(i));
    // Drops whatever was recorded while composing, leaving only the events of the save.
    recording->events.clear();
    settings->SaveLocalSettings();
    // The save is written at the frame's end.
    const auto manager = std::dynamic_pointer_cast<Korvane::UserSettingsManager>(settings);
    ASSERT_NE(manager, nullptr);
    // Called directly because no frame is run here; it belongs to the concrete settings manager,
    // hence the cast above.
    manager->ApplyPendingSave();

    std::vector<std::string> trimmed;
    // Other events and parameters are passed over, and AsString() is checked for null before it is
    // dereferenced.
    for (const auto& event : recording->events)
        if (event->EventName() == "DeactivatedFeatureTrimmed")
            for (const auto& parameter : event->Parameters())
                if (parameter.name == "FeatureId" && parameter.value.AsString() != nullptr)
                    trimmed.push_back(*parameter.value.AsString());
    // Comparing whole vectors checks the order too: the ids go from the front of the list, where
    // the earliest added stand, and each is reported once.
    EXPECT_EQ(trimmed, (std::vector<std::string>{"feature-0", "feature-1", "feature-2"}));
    EXPECT_EQ(ids.size(), 500u);
}

} // namespace FeatureManagerCompositionTest
