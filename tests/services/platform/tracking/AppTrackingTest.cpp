/*
 * Checks how a tracking permission answer travels from the authorization through the requester to
 * the stored state, analytics and status subscribers, and that a platform without such a
 * permission leaves them all untouched. The first test builds the whole system; the second wires
 * the parts by hand, so that it can hold back the answer and choose it. Both work on signed
 * preferences in a temporary folder, which must be opened before use.
 */
#include "services/platform/tracking/AppTracking.h"

#include "core/fibers/Fiber.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "core/system_info/SystemInfo.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace AppTrackingTest {

namespace {

using namespace KorvaneModules::AppTracking;
using namespace KorvaneModules::AppTracking::AdvertisementIdAccess;

class Consents : public KorvaneModules::PlayerConsent::IPlayerConsentRegistry {
public:
    void AddConsent(std::shared_ptr<KorvaneModules::PlayerConsent::IPlayerConsent> consent) override {
        consents.push_back(std::move(consent));
    }
    std::vector<std::shared_ptr<KorvaneModules::PlayerConsent::IPlayerConsent>> consents;
};

// Keeps the completion callback instead of calling it, which leaves the request open until the
// test sets a status and calls pending itself.
class Authorization : public IAppTrackingAuthorization {
public:
    void RequestAppTrackingAuthorization(std::function<void()> completed) override {
        pending = std::move(completed);
    }
    TrackingAuthorizationStatus GetAppTrackingAuthorizationStatus() override { return status; }
    std::function<void()> pending;
    TrackingAuthorizationStatus status = TrackingAuthorizationStatus::NotSupported;
};

class AppTrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::Open(folder.Path());
        KorvanePlayerPrefs::Initialize("00000000-0000-0000-0000-000000000001");
    }
    // Runs after the test body has ended, so the caches and stores created there are gone before
    // the preferences close.
    void TearDown() override { Engine::PlayerPrefs::Close(); }
    TestSupport::TempFolder folder;
};

TEST_F(AppTrackingTest, OnThisPlatformTheStatusIsNotSupportedAndNothingIsAskedOrStored) {
    auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    auto consents = std::make_shared<Consents>();
    AppTrackingSystemBuilder builder(
        analytics, std::make_shared<KorvaneModules::SystemInfoHelperModule::SystemInfo>(), consents);
    // Build hands out a more general type; the cast reaches trackingStatus, and the ASSERT stops
    // the test before a null pointer is used.
    auto system = std::dynamic_pointer_cast<AppTrackingSystem>(builder.Build());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->trackingStatus->GetTrackingAuthorizationStatus(),
              TrackingAuthorizationStatus::NotSupported);
    ASSERT_EQ(consents->consents.size(), 1u);
    EXPECT_EQ(consents->consents[0]->GetPriority(), 0);
    // The consent is registered even though there is nothing to show, so the registry has to ask
    // it before showing.
    EXPECT_FALSE(consents->consents[0]->ShouldShow());
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_FALSE(KorvaneModules::KorvanePrefs::PlayerPrefsSignedString(PersistableStateCache::Domain,
                                                                       PersistableStateCache::Key)
                     .Exists());
    EXPECT_TRUE(KorvaneModules::AppTracking::PlayerConsent::AppTrackingPlayerConsent::IsAtLeast14_5("14.5"));
    EXPECT_TRUE(
        KorvaneModules::AppTracking::PlayerConsent::AppTrackingPlayerConsent::IsAtLeast14_5("14.5.0"));
    // A missing minor part is no obstacle when the major number is already higher. In 14.4.9 the 4
    // decides against 5 and the 9 no longer counts; text that is no version is taken as too old.
    EXPECT_TRUE(KorvaneModules::AppTracking::PlayerConsent::AppTrackingPlayerConsent::IsAtLeast14_5("15"));
    EXPECT_FALSE(
        KorvaneModules::AppTracking::PlayerConsent::AppTrackingPlayerConsent::IsAtLeast14_5("14.4.9"));
    EXPECT_FALSE(KorvaneModules::AppTracking::PlayerConsent::AppTrackingPlayerConsent::IsAtLeast14_5("x"));
}

TEST_F(AppTrackingTest, AValidAnswerIsStoredLoggedAndAnnouncedAnotherIsOnlyLogged) {
    // Each call gives a new object over the same domain and key, so a second cache can see just
    // what the first one really saved.
    auto store = [] {
        return std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<PersistableState>>(
            std::make_shared<KorvaneModules::KorvanePrefs::PlayerPrefsSignedString>(
                PersistableStateCache::Domain, PersistableStateCache::Key));
    };
    auto cache = std::make_shared<PersistableStateCache>(store());
    auto authorization = std::make_shared<Authorization>();
    auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    auto requester = std::make_shared<AdvertisementIdAccessRequester>(
        authorization, cache, std::make_shared<AnalyticsReporter>(analytics),
        std::make_shared<AdvertisementIdAccessRequestEvaluation>());
    TrackingStatus status(requester, authorization);
    std::vector<TrackingAuthorizationStatus> changes;
    auto s = status.OnStatusChanged().Subscribe([&](TrackingAuthorizationStatus t) { changes.push_back(t); });

    // Plays one request over two steps. The first runs until the callback is stored, which has to
    // happen before pending is called, as an empty function would throw. The status is set before
    // the callback, so whoever reads it on completion finds the new answer, and the second step
    // lets the fiber end.
    auto ask = [&](TrackingAuthorizationStatus answer) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(requester->Request());
        fiber.Step();
        EXPECT_FALSE(fiber.IsTerminated()); // the answer comes in a later frame
        authorization->status = answer;
        authorization->pending();
        fiber.Step();
        EXPECT_TRUE(fiber.IsTerminated());
    };
    TestSupport::LogCapture log;
    // No decision was made, so the answer is logged and dropped: asking stays allowed and no event
    // is sent.
    ask(TrackingAuthorizationStatus::NotDetermined);
    EXPECT_TRUE(log.Logged("AppTracking: TrackingAuthorizationStatus=NotDetermined is not valid."));
    EXPECT_TRUE(cache->IsRequestAllowed());
    EXPECT_TRUE(analytics->events.empty());

    ask(TrackingAuthorizationStatus::Denied);
    // The list covers both requests, so this also shows that the NotDetermined answer was not
    // announced.
    EXPECT_EQ(changes, std::vector<TrackingAuthorizationStatus>({TrackingAuthorizationStatus::Denied}));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0]->EventName(), "trackingAuthorizationCompleted");
    EXPECT_EQ(*analytics->events[0]->Parameters()[0].value.AsString(), "Denied");
    // A new cache over a new store object reads the saved state, which now rules out another
    // request.
    EXPECT_FALSE(PersistableStateCache(store()).IsRequestAllowed()); // kept across restarts
}

} // namespace

} // namespace AppTrackingTest
