/*
 * Runs a FeatureManager against fakes held by a shared fixture: a movable clock, a feature
 * provider, a meta data cache, a state provider, a scheduler and recorded analytics. A test
 * usually registers a handler, lists a feature, moves the clock or edits a fake, and then reads
 * back both the manager's answer and what the fakes recorded. Manager() builds the manager on
 * first use, and resetting the manager member lets the next call build another over the same
 * stored state, which stands in for an app restart. Handlers come first because instances,
 * upgrades and queries are tied to the type a handler was registered for. The last test leaves the
 * manager out and checks how an activated instance's record takes over a newer one.
 */
#include "platform/system/Exceptions.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"

#include <limits>

namespace FeatureManagerTest {

namespace FM = KorvaneModules::FeatureManager;
namespace JSON = KorvaneModules::JSON;
namespace LN = KorvaneModules::LocalNotifications;

namespace {

using namespace FeatureManagerTesting;
using Availability = FM::FeatureManager::AvailabilityState;

struct FeatureManagerTest : FeatureManagerFixture {};

// The window is open strictly between the start and the moment when only MinDuration seconds are
// left. With an end of T + 1000 and a minimum of 100, T + 899 leaves 101 seconds and is open,
// while T + 900 leaves exactly 100 and is closed.
TEST_F(FeatureManagerTest, TheAvailabilityWindowOpensAfterTheStartAndClosesMinDurationBeforeTheEnd) {
    constexpr std::int32_t T = 1'700'000'000;
    struct Case {
        const char* name;
        std::int64_t start, end;
        std::int32_t minDuration;
        std::int32_t now;
        Availability expected;
    };
    // The exact start second is neither upcoming nor open, so the first three rows walk through
    // three different states in two seconds. A negative minimum counts as zero and does not
    // stretch the window past the end. An end of 0 means no end, and then the minimum is not
    // applied at all.
    const Case cases[] = {
        {"before the start", T, T + 1000, 0, T - 1, Availability::Upcoming},
        {"at the start", T, T + 1000, 0, T, Availability::Unavailable},
        {"a second after", T, T + 1000, 0, T + 1, Availability::Available},
        {"more than the minimum left", T, T + 1000, 100, T + 899, Availability::Available},
        {"the minimum left", T, T + 1000, 100, T + 900, Availability::Unavailable},
        {"a negative minimum closes at the end", T, T + 1000, -50, T + 999, Availability::Available},
        {"at the end with a negative minimum", T, T + 1000, -50, T + 1000, Availability::Unavailable},
        {"no end never closes", T, 0, 100, std::numeric_limits<std::int32_t>::max(), Availability::Available},
        // Only the low 32 bits of the start count.
        {"a start beyond 32 bits", (std::int64_t{1} << 32) + T, 0, 0, T + 1, Availability::Available},
        {"a minimum that reaches before the start", T, T + 10, std::numeric_limits<std::int32_t>::max(),
         T + 1, Availability::Unavailable},
    };
    Manager().RegisterFeatureHandler(handler);
    for (const Case& c : cases) {
        // Each round lists a feature with the same id, so the record from the round before has to
        // go or the provider would hold two of them with different schedules.
        provider->available.clear();
        const FM::Feature feature = List("f", c.start, c.end);
        // The record is shared with the provider, so setting the minimum after listing it still
        // reaches the manager.
        feature->MinDuration = c.minDuration;
        clock->now = c.now;
        EXPECT_EQ(Manager().GetAvailabilityForFeature(feature.get()), c.expected) << c.name;
    }
}

// Starts from a feature that passes and then breaks one condition at a time, so that each
// unavailable answer has a single cause.
TEST_F(FeatureManagerTest, AListedFeatureIsAvailableOnlyWhenListedNotDeactivatedCachedAndUnderstood) {
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    const FM::Feature listed = List("listed", now - 10, now + 1000);
    EXPECT_EQ(Manager().GetAvailabilityForFeature(listed.get()), Availability::Available);

    // A copy under another id has the same open window and goes into the cache, which leaves its
    // absence from the provider's list as the only difference.
    FM::FeatureData notListed = *listed;
    notListed.Id = "elsewhere";
    cache->Set(notListed);
    EXPECT_EQ(Manager().GetAvailabilityForFeature(&notListed), Availability::Unavailable);

    // The last argument is the meta data version. This handler is still at version 1, so version 2
    // is newer than it can read.
    const FM::Feature newer = List("newer", now - 10, now + 1000, 2);
    EXPECT_EQ(Manager().GetAvailabilityForFeature(newer.get()), Availability::Unavailable);

    const FM::Feature uncached = List("uncached", now - 10, now + 1000);
    cache->Remove("uncached");
    EXPECT_EQ(Manager().GetAvailabilityForFeature(uncached.get()), Availability::Unavailable);

    // Done last because it spoils the record used as the working example: it stays listed and
    // cached, and the mark alone turns the answer.
    deactivated->MarkAsDeactivated(*listed);
    EXPECT_EQ(Manager().GetAvailabilityForFeature(listed.get()), Availability::Unavailable);
    // A null feature is a caller error and throws; it is not reported as unavailable.
    EXPECT_THROW(Manager().GetAvailabilityForFeature(nullptr), System::ArgumentNullException);
}

// The manager registers itself as a process-wide instance, so a second one may be built only after
// the first is destroyed.
TEST_F(FeatureManagerTest, OneManagerAtATimeAndTheDestructorLetsTheNextOneBuild) {
    FM::FeatureManager& first = Manager();
    EXPECT_EQ(FM::FeatureManager::Instance(), &first);
    try {
        // The constructor throws, so the destructor of this object never runs. The registered
        // instance must therefore still be the first one, which is checked after the catch.
        FM::FeatureManager second(clock, stateProvider, availability, analytics, scheduler, cache,
                                  deactivated, registry, requester);
        FAIL() << "a second manager was built";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "FeatureManager Instance already exists!");
    }
    EXPECT_EQ(FM::FeatureManager::Instance(), &first);
    // Destroying the manager has to clear the instance pointer; otherwise the next Manager() call
    // would throw just like the second construction above.
    manager.reset();
    EXPECT_EQ(FM::FeatureManager::Instance(), nullptr);
    EXPECT_NO_THROW(Manager());
}

// A query that returns one instance makes sense only for a type that can hold one. It throws for a
// multi-instance type even with nothing active, and for a single-instance type as soon as two
// instances are stored.
TEST_F(FeatureManagerTest, SingleInstanceQueriesRefuseMultiInstanceTypesAndTwoStoredInstances) {
    auto multi = std::make_shared<TestHandler>("multi");
    multi->multiple = true;
    Manager().RegisterFeatureHandler(multi);
    Manager().RegisterFeatureHandler(handler);
    EXPECT_THROW(Manager().GetActivatedFeature(multi), System::InvalidOperationException);

    const std::int32_t now = clock->now;
    // The overload that takes a feature accepts a second instance of a single-instance type, which
    // is how two of them get into the state here.
    ASSERT_NE(Manager().ActivateFeature(handler, *List("a", now - 10, now + 1000)), nullptr);
    ASSERT_NE(Manager().ActivateFeature(handler, *List("b", now - 10, now + 1000)), nullptr);
    try {
        Manager().GetActivatedFeature(handler);
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(
            e.what(),
            "More than one instance detected in a single-instance feature! This should never happen!");
    }
}

// Asking about an unregistered handler gives an empty list and one recorded error instead of an
// exception, so callers that run too early keep going.
TEST_F(FeatureManagerTest, RegisteringCreatesTypeDataOnceAndAQueryBeforeRegistrationIsAClientError) {
    EXPECT_TRUE(Manager().GetActivatedFeatures(handler).empty());
    EXPECT_EQ(Count("clientError"), 1);

    Manager().RegisterFeatureHandler(handler);
    // Registering the same handler again is logged and ignored, leaving one handler in the list.
    Manager().RegisterFeatureHandler(handler);
    EXPECT_EQ(Manager().GetAllFeatureHandlers().size(), 1u);
    EXPECT_TRUE(ConsoleHas("Feature handler already registered!"));
    // Registration creates the stored entry under the handler's type name, with custom data of the
    // handler's own state class, before any instance exists.
    const auto typeData = stateProvider->state->FeatureTypeDatas->find("test")->second;
    ASSERT_NE(typeData, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TestTypeState>(typeData->FeatureTypeCustomData), nullptr);
    EXPECT_THROW(Manager().RegisterFeatureHandler(nullptr), System::ArgumentNullException);

    // The batch call is accepted once per manager, even with an empty list and even after single
    // registrations. The second call throws.
    Manager().RegisterFeatureHandlers({});
    EXPECT_EQ(stateProvider->cleans, 1);
    EXPECT_THROW(Manager().RegisterFeatureHandlers({}), System::InvalidOperationException);
}

// Follows one instance through its whole life: activation saves, reports and schedules, provider
// updates must not schedule again, and deactivation cancels and blocks the id from then on.
TEST_F(FeatureManagerTest, ActivationSchedulesTheExpiryNotificationsAndDeactivationCancelsThemForGood) {
    handler->notificationSettings = std::make_shared<FM::DataClasses::FeatureNotificationSettings>();
    handler->notificationSettings->NotificationsEnabled = true;
    // Seconds before the end of the instance at which a notification should fire.
    handler->notificationSettings->NotificationTimes = std::vector<std::int32_t>{3600, 86400};
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    const FM::Feature feature = List("f1", now - 10, now + 100000);
    // The list end is 100000 seconds away, so the 7200 seconds of duration decide when the
    // instance ends.
    feature->MaxDuration = 7200;
    // Both callbacks below capture this vector by reference, so it is declared before their
    // subscriptions and outlives them.
    std::vector<std::string> events;
    const auto activated = Manager().OnFeatureActivated().Subscribe(
        [&](const FM::ActivatedFeatureInstanceData& i) { events.push_back("on " + i.Id()); });
    const auto deactivatedEvent = Manager().OnFeatureDeactivated().Subscribe(
        [&](const FM::ActivatedFeatureInstanceData& i) { events.push_back("off " + i.Id()); });

    ASSERT_TRUE(Manager().CanActivateFeature(handler));
    const FM::ActivatedFeature instance = Manager().ActivateFeature(handler);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TestInstanceState>(instance->GetCustomInstanceData()), nullptr);
    EXPECT_EQ(stateProvider->saves, 1);
    EXPECT_EQ(Count("featureStarted"), 1);
    // 7200 s left: only the notification an hour before the end, fired at now + 3600.
    ASSERT_EQ(scheduler->scheduled.size(), 1u);
    // The day-ahead time would fall at now + 7200 - 86400, which is 79200 seconds in the past, so
    // it is skipped. The number in the id is the configured lead time, not the moment of firing.
    const LN::Notification& notification = scheduler->scheduled[0];
    EXPECT_EQ(notification.Id, "f1_expires_3600");
    EXPECT_EQ(notification.UtcWhen.ToUnixTimeSeconds(), std::int64_t{now} + 3600);
    EXPECT_EQ(notification.BadgeCount, 1);
    EXPECT_EQ(notification.CustomData->find("originId")->second, "test");
    EXPECT_EQ(Manager().GetActivatedFeature(handler), instance);
    // List updates ask again: the same moment is not scheduled twice; a moved end is.
    provider->updated.Raise();
    provider->updated.Raise();
    EXPECT_EQ(scheduler->scheduled.size(), 1u);
    // After 60 seconds 7140 are left, so the end is still now + 7200 and the notification keeps
    // its moment. Working from the time left alone must not make it look moved.
    clock->now = now + 60;
    provider->updated.Raise();
    EXPECT_EQ(scheduler->scheduled.size(), 1u) << "time passing keeps the end where it was";

    Manager().DeactivateFeature(handler);
    // Cancelling goes through the configured times and not through what was scheduled, so the
    // day-ahead id is cancelled although it was never handed to the scheduler.
    EXPECT_EQ((std::vector<std::string>{"f1_expires_3600", "f1_expires_86400"}), scheduler->cancelled);
    EXPECT_EQ((std::vector<std::string>{"on f1", "off f1"}), events);
    EXPECT_EQ(Count("featureEnded"), 1);
    EXPECT_EQ(Manager().GetDeactivatedFeatureIds(), std::vector<std::string>{"f1"});
    EXPECT_EQ(Manager().GetActivatedFeature(handler), nullptr);

    // Still listed, never again.
    EXPECT_FALSE(Manager().CanActivateFeature(handler));
    EXPECT_EQ(Manager().GetFeature(handler), nullptr);
    // Naming the feature directly does not get around the deactivated mark: the call returns null
    // and logs the reason.
    EXPECT_EQ(Manager().ActivateFeature(handler, *feature), nullptr);
    EXPECT_TRUE(ConsoleHas("Feature already deactivated"));
}

// With the clock 1000 seconds below the 32-bit maximum and a duration of 7200, the end lies 6200
// past the maximum. The two notifications would fall 6140 and 2600 past it, so neither may be
// scheduled, nor wrap around into a date in the past.
TEST_F(FeatureManagerTest, NoNotificationFiresPastWhatA32BitTimeHolds) {
    handler->notificationSettings = std::make_shared<FM::DataClasses::FeatureNotificationSettings>();
    handler->notificationSettings->NotificationsEnabled = true;
    handler->notificationSettings->NotificationTimes = std::vector<std::int32_t>{60, 3600};
    Manager().RegisterFeatureHandler(handler);
    clock->now = std::numeric_limits<std::int32_t>::max() - 1000;
    // An end of 0 means no end, so the duration alone sets when the instance ends.
    const FM::Feature feature = List("late", clock->now - 10, 0);
    feature->MaxDuration = 7200;
    ASSERT_NE(Manager().ActivateFeature(handler, *feature), nullptr);
    ASSERT_EQ(scheduler->scheduled.size(), 0u) << "both would fire after 2038";
}

// Missing notification settings are logged and cost only the notifications; the activation itself
// still succeeds.
TEST_F(FeatureManagerTest, AHandlerWithNotificationsButNoSettingsSchedulesNothing) {
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    ASSERT_NE(Manager().ActivateFeature(handler, *List("f", now - 10, now + 1000)), nullptr);
    EXPECT_TRUE(scheduler->scheduled.empty());
    EXPECT_TRUE(ConsoleHas("[FeatureManager::ScheduleNotifications] FeatureNotificationSettings is NULL"));
}

// The filtered queries need a cache entry for the instance, while the unfiltered ones show what is
// stored. Code that must account for each stored instance has to use the unfiltered ones.
TEST_F(FeatureManagerTest, InstancesWithoutCachedOrUnderstoodMetaDataAreHiddenFromTheFilteredQueries) {
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    const FM::ActivatedFeature instance =
        Manager().ActivateFeature(handler, *List("f", now - 10, now + 1000));
    ASSERT_NE(instance, nullptr);
    // Removing the entry after the activation leaves a stored instance whose meta data can no
    // longer be found.
    cache->Remove("f");
    EXPECT_TRUE(Manager().GetActivatedFeatures(handler).empty());
    EXPECT_FALSE(Manager().HasActiveFeature(handler));
    EXPECT_EQ(Manager().GetActivatedFeaturesUnfiltered(handler).size(), 1u);
    EXPECT_EQ(Manager().GetAllActivatedFeaturesUnfiltered().size(), 1u);
    EXPECT_EQ(instance->GetFeatureData()->MetaData, nullptr) << "meta data is attached from the cache only";
    // Hidden, but still occupying the single-instance type.
    EXPECT_FALSE(Manager().CanActivateFeature(handler));
    // Ending by handler alone finds no visible instance, so it records an error and leaves the
    // hidden one stored, as the last check shows.
    Manager().DeactivateFeature(handler);
    EXPECT_EQ(Count("clientError"), 1) << "EndingNullFeatureInstance";
    EXPECT_EQ(Manager().GetActivatedFeaturesUnfiltered(handler).size(), 1u);
}

// The handler is asked for one step at a time and is given the version it upgrades from, so going
// from 1 to 3 takes two calls, with 1 and then 2.
TEST_F(FeatureManagerTest, RegistrationUpgradesOldMetaDataStepByStepAndSavesTheCacheOnce) {
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    const FM::ActivatedFeature instance =
        Manager().ActivateFeature(handler, *List("f", now - 10, now + 1000));
    ASSERT_NE(instance, nullptr);
    // The state and the cache outlive the manager, so the next one finds the instance with version
    // 1 meta data when the handler registers.
    manager.reset();
    // Taken after the reset so that only saves made during registration are counted. Two upgrade
    // steps must add one save, not two.
    const int savesBefore = cacheStorage->saves;

    handler->version = 3;
    Manager().RegisterFeatureHandler(handler);
    EXPECT_EQ(handler->upgrades, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(cacheStorage->saves, savesBefore + 1);
    const auto entry = cache->Get("f");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->MetaDataVersion, 3);
    EXPECT_NE(entry->MetaData.Find("v2"), nullptr);
    EXPECT_NE(entry->MetaData.Find("v3"), nullptr);
    ASSERT_EQ(Manager().GetActivatedFeatures(handler).size(), 1u);
    const auto meta = Manager().GetFeatureInstanceMetaData<TestMetaData>(*instance->GetFeatureData());
    ASSERT_NE(meta, nullptr);
    // The goal is also 3 before any upgrade, so this shows that the steps carry existing values
    // along with the v2 and v3 keys they add.
    EXPECT_EQ(meta->Goal, 3);
}

// A handler registered at boot upgrades the stored instance then; the boot's feature list writes
// the server's older meta data back into the cache, and the manager upgrades it again.
TEST_F(FeatureManagerTest, MetaDataWrittenBackAtAnOlderVersionIsUpgradedForTheRegisteredHandlers) {
    handler->version = 3;
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    const FM::ActivatedFeature instance =
        Manager().ActivateFeature(handler, *List("f", now - 10, now + 1000));
    ASSERT_NE(instance, nullptr);
    // Brings the freshly listed version 1 entry up to 3, which gives the next call nothing to do.
    Manager().UpgradeOutdatedMetaDataOfRegisteredHandlers();
    ASSERT_EQ(cache->Get("f")->MetaDataVersion, 3);
    // The handler keeps a running list of its upgrade calls, so it is emptied to make the next
    // check see only new ones.
    handler->upgrades.clear();
    Manager().UpgradeOutdatedMetaDataOfRegisteredHandlers();
    EXPECT_TRUE(handler->upgrades.empty()) << "up to date: nothing to do";

    // Writes to the cache directly at version 1 and bypasses the manager, as the feature list does
    // in the case described above.
    cache->Set("f", KorvaneModules::JSON::Hashtable(), 1);
    Manager().UpgradeOutdatedMetaDataOfRegisteredHandlers();
    EXPECT_EQ(handler->upgrades, (std::vector<std::int32_t>{1, 2}));
    ASSERT_NE(cache->Get("f"), nullptr);
    EXPECT_EQ(cache->Get("f")->MetaDataVersion, 3);
    // The version on the instance's own record has to follow the cache, not just the cached entry.
    EXPECT_EQ(instance->GetFeatureData()->MetaVersion, 3);
    EXPECT_EQ(Manager().GetActivatedFeatures(handler).size(), 1u);
}

// An instance whose meta data cannot be brought up to date is ended and its id deactivated, and
// this must be reported once. A step that throws also records an error, while one that returns
// nothing ends the instance without it.
TEST_F(FeatureManagerTest, AnUpgradeThatFailsOrGivesNothingEndsTheInstanceOnce) {
    for (const bool throws : {true, false}) {
        SCOPED_TRACE(throws ? "throws" : "gives none");
        // Each round needs a fresh manager, state, handler and event list. The first round leaves
        // f deactivated, and a deactivated id cannot be activated again.
        manager.reset();
        stateProvider->state = std::make_shared<FM::FeatureManagerPersistableState>();
        recorded->events.clear();
        handler = std::make_shared<TestHandler>();
        Manager().RegisterFeatureHandler(handler);
        const std::int32_t now = clock->now;
        ASSERT_NE(Manager().ActivateFeature(handler, *List("f", now - 10, now + 1000)), nullptr);
        manager.reset();

        // The step from 1 succeeds and the step from 2 fails, so the handler sees both calls
        // before the instance is ended.
        handler->version = 3;
        (throws ? handler->throwAt : handler->nullAt) = 2;
        Manager().RegisterFeatureHandler(handler);
        EXPECT_EQ(handler->upgrades, (std::vector<std::int32_t>{1, 2}));
        EXPECT_TRUE(Manager().GetActivatedFeaturesUnfiltered(handler).empty());
        EXPECT_TRUE(Manager().IsFeatureDeactivated("f"));
        EXPECT_EQ(Count("featureEnded"), 1);
        EXPECT_EQ(Count("clientError"), throws ? 1 : 0) << "the failed upgrade";
        provider->available.clear();
    }
}

// Decoding is done once per feature and the same object is handed out again, so the checks compare
// pointers and not contents.
TEST_F(FeatureManagerTest, DecodedMetaDataIsKeptUntilTheAppReturnsToTheForeground) {
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    const FM::Feature feature = List("f", now - 10, now + 1000);
    const auto first = Manager().GetFeatureInstanceMetaData<TestMetaData>(*feature);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Manager().GetFeatureInstanceMetaData<TestMetaData>(*feature), first);
    // Returning to the foreground drops the decoded objects, so the next request decodes again.
    Manager().OnApplicationForeground();
    const auto again = Manager().GetFeatureInstanceMetaData<TestMetaData>(*feature);
    // The first object is still held here, so a new one cannot land at the same address and pass
    // for the old.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->Goal, 3);

    // A decoded object for this feature is already kept at this point, yet a record that has lost
    // its meta data must give null and not that older object.
    feature->MetaData = nullptr;
    EXPECT_EQ(Manager().GetFeatureInstanceMetaData<TestMetaData>(*feature), nullptr);
    // The goal becomes a table where a number is expected. The failed decoding is logged and gives
    // null instead of throwing to the caller.
    feature->MetaData = std::make_shared<JSON::Hashtable>();
    (*feature->MetaData)["goal"] = JSON::Value(JSON::Hashtable{});
    EXPECT_EQ(Manager().GetFeatureInstanceMetaData<TestMetaData>(*feature), nullptr);
    EXPECT_TRUE(ConsoleHas("GetFeatureInstanceMetaData Failed to deserialize feature data test : f"));
}

// A provider update does two jobs for the stored instances: it copies new schedules into those
// still listed, and it ends those that have run out and have no meta data left.
TEST_F(FeatureManagerTest, AProviderUpdateRefreshesActivatedInstancesAndEndsExpiredOnesWithoutMetaData) {
    handler->multiple = true;
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    const FM::ActivatedFeature kept = Manager().ActivateFeature(handler, *List("kept", now - 10, now + 1000));
    const FM::ActivatedFeature expired =
        Manager().ActivateFeature(handler, *List("expired", now - 10, now + 100));
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(expired, nullptr);
    int listUpdates = 0;
    const auto subscription = Manager().OnFeatureListUpdated().Subscribe([&] { ++listUpdates; });

    // The back end moves "kept" to no end; "expired" is gone from the lists and from the cache.
    provider->available.clear();
    // Works on a copy, so the instance's own record can change only through the update.
    auto moved = std::make_shared<FM::FeatureData>(*kept->GetFeatureData());
    moved->EndUnixTime = 0;
    moved->MaxDuration = 50000;
    provider->available.push_back(moved);
    cache->Remove("expired");
    // This is 100 seconds past the end of the expired instance, while the kept one is still inside
    // its original window.
    clock->now = now + 200;
    const int saves = stateProvider->saves;
    provider->updated.Raise();

    EXPECT_EQ(listUpdates, 1);
    EXPECT_GT(stateProvider->saves, saves);
    // A missing end is treated as the largest 64-bit value, whose low 32 bits are all ones and
    // read as -1. The corrected getter turns that -1 back into no end, so code that compares end
    // times should use the getter.
    EXPECT_EQ(kept->GetFeatureData()->EndUnixTime, -1) << "no end, stored in 32 bits";
    EXPECT_EQ(kept->GetFeatureData()->CorrectedEndUnixTime(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(kept->GetFeatureData()->MaxDuration, 50000);
    EXPECT_EQ(Count("featureEndedDueToExpirationAndMissingMetaData"), 1);
    EXPECT_EQ(Count("featureReceived"), 1) << "the one available feature";
    ASSERT_EQ(Manager().GetActivatedFeaturesUnfiltered(handler).size(), 1u);
    // The instance is the same object as before the update, so pointers held by callers stay valid
    // and show the new schedule.
    EXPECT_EQ(Manager().GetActivatedFeaturesUnfiltered(handler)[0], kept);
    EXPECT_TRUE(Manager().IsFeatureDeactivated("expired"));
}

// A local instance needs no listed feature. Its id is built from the activation second, and its
// duration runs from that moment.
TEST_F(FeatureManagerTest, LocalInstancesRunForTheirDurationUnderALocalId) {
    handler->multiple = true;
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t T = clock->now;
    ASSERT_TRUE(Manager().CanActivateLocalFeature(handler));
    const FM::ActivatedFeature local = Manager().ActivateLocalFeature(handler, 3600);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->Id(), "local-" + std::to_string(T));
    EXPECT_EQ(Manager().GetActivatedFeatures(handler).size(), 1u) << "its meta data is cached";
    EXPECT_EQ(*cache->Get(local->Id())->MetaData.Find("isLocal"), JSON::Value(true));
    EXPECT_EQ(Manager().GetTimeLeftToFeatureDurationEnd(handler, *local), 3600);
    EXPECT_FALSE(Manager().ShouldDeactivateFeature(handler, *local));
    // At exactly T + 3600 no time is left, and zero already counts as finished.
    clock->now = T + 3600;
    EXPECT_TRUE(Manager().ShouldDeactivateFeature(handler, *local));

    // Turning the clock back makes the next id equal to the first. The type allows several
    // instances, so the refusal comes from the id alone.
    clock->now = T;
    EXPECT_EQ(Manager().ActivateLocalFeature(handler, 60), nullptr) << "same second, same id";
    EXPECT_TRUE(ConsoleHas("Feature already active"));

    // Without a known time there is neither an id nor an end to work out, so activation is not
    // offered.
    clock->hasTime = false;
    EXPECT_FALSE(Manager().CanActivateLocalFeature(handler));
}

TEST_F(FeatureManagerTest, ALocalInstanceOnAnOccupiedSingleInstanceTypeIsRefused) {
    Manager().RegisterFeatureHandler(handler);
    ASSERT_NE(Manager().ActivateLocalFeature(handler, 60), nullptr);
    EXPECT_FALSE(Manager().CanActivateLocalFeature(handler));
    // Five seconds later the id would be a new one, so the refusal can only come from the type
    // being occupied.
    clock->now += 5;
    EXPECT_EQ(Manager().ActivateLocalFeature(handler, 60), nullptr);
    EXPECT_TRUE(ConsoleHas("Trying to activate a local feature on a single instance feature type"));
}

// A request made while a fetch is under way is dropped along with its callback: the five calls
// below give three runs and three answers.
TEST_F(FeatureManagerTest, AFetchAskedForDuringAFetchIsDroppedAndAFailureReachesTheCallback) {
    Manager().RegisterFeatureHandler(handler);
    std::vector<std::optional<std::string>> answers;
    Manager().UpdateFeatureLists([&](const std::optional<std::string>& e) { answers.push_back(e); });
    Manager().UpdateFeatureLists([&](const std::optional<std::string>& e) { answers.push_back(e); });
    // The fetch advances only when the fibers are updated. The frame limit makes a fetch that
    // never answers fail the checks at the end and not hang the run.
    for (int frame = 0; frame < 5 && answers.empty(); ++frame)
        Fibers::FiberCtrl::ForceUpdate();
    Manager().UpdateFeatureLists([&](const std::optional<std::string>& e) { answers.push_back(e); });
    // Waits until the second fetch is seen to be running, so that the next request arrives in the
    // middle of it and not before it.
    for (int frame = 0; frame < 5 && !Manager().IsUpdatingFeatureLists(); ++frame)
        Fibers::FiberCtrl::ForceUpdate();
    Manager().UpdateFeatureLists([&](const std::optional<std::string>& e) { answers.push_back(e); });
    EXPECT_EQ(requester->runs, 2);
    for (int frame = 0; frame < 5 && answers.size() < 2; ++frame)
        Fibers::FiberCtrl::ForceUpdate();
    requester->answer.cloudError = "Failed to get upcoming features: down";
    Manager().UpdateFeatureLists([&](const std::optional<std::string>& e) { answers.push_back(e); });
    for (int frame = 0; frame < 10 && answers.size() < 3; ++frame)
        Fibers::FiberCtrl::ForceUpdate();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_EQ(answers[1], std::nullopt);
    // A failed fetch still calls back, with the error text in place of the empty optional that
    // means success.
    EXPECT_EQ(answers[2], "Failed to get upcoming features: down");
    EXPECT_EQ(requester->runs, 3);
}

// The sync point asks the clock to sync once and then reports the listed features in list order. A
// version the handler cannot read is marked incompatible, while a feature that has not started yet
// is plainly unavailable.
TEST_F(FeatureManagerTest, TheSyncPointReportsEachListedFeaturesAvailabilityAndForgetsDeactivatedIds) {
    handler->multiple = true;
    Manager().RegisterFeatureHandler(handler);
    const std::int32_t now = clock->now;
    List("open", now - 10, now + 1000);
    List("later", now + 10, now + 1000);
    List("newer", now - 10, now + 1000, 2);
    // This id is deactivated and never listed, so it is taken out of the availability records
    // instead of being reported.
    FM::FeatureData gone;
    gone.Id = "gone";
    deactivated->MarkAsDeactivated(gone);
    const int syncs = clock->syncs;
    Manager().OnSafeForFeaturesToSync();
    EXPECT_EQ(clock->syncs, syncs + 1);
    EXPECT_EQ(availability->updates, (std::vector<std::string>{"open:available", "later:unavailable",
                                                               "newer:unavailable:incompatible"}));
    EXPECT_EQ(availability->removed, std::vector<std::string>{"gone"});
}

// Ids are looked up across types, so a match has to be checked against the handler's type. A
// mismatch is logged and treated as not found.
TEST_F(FeatureManagerTest, GetFeatureByIdSkipsAnotherTypesFeatureWithTheSameId) {
    auto other = std::make_shared<TestHandler>("other");
    Manager().RegisterFeatureHandler(handler);
    Manager().RegisterFeatureHandler(other);
    const std::int32_t now = clock->now;
    List("same", now - 10, now + 1000, 1, "other");
    EXPECT_EQ(Manager().GetFeature(handler, "same"), nullptr);
    EXPECT_TRUE(
        ConsoleHas("Found feature with id same requested by featureHandler test, but the feature type of "
                   "the feature were other. This should never happen!"));
    EXPECT_NE(Manager().GetFeature(other, "same"), nullptr);
}

TEST_F(FeatureManagerTest, TheActiveFeatureListsNameIdsTypesAndMainMapTypesInRegistrationOrder) {
    // The extra base class has no members to fill in here; deriving from it is what makes the type
    // count as a main map one.
    struct MapHandler final : TestHandler, FM::MainMapFeatureAttribute {
        MapHandler() : TestHandler("map") {}
    };
    auto map = std::make_shared<MapHandler>();
    map->multiple = true;
    Manager().RegisterFeatureHandler(handler);
    Manager().RegisterFeatureHandler(map);
    EXPECT_EQ(Manager().GetCommaSeperatedListOfActiveFeaturesIds(), "");
    // With nothing active both times are -1, which keeps them apart from a real 0 such as the one
    // checked at the end.
    EXPECT_EQ(Manager().GetStabilizedTimeLeftToFeatureDurationEnd(handler), -1);
    EXPECT_EQ(Manager().GetStabilizedTimePassedSinceFeatureActivation(handler), -1);

    const std::int32_t now = clock->now;
    // The map instances are activated first but their handler was registered second, so t1 leads
    // the lists below.
    ASSERT_NE(Manager().ActivateFeature(map, *List("m1", now - 10, now + 1000, 1, "map")), nullptr);
    ASSERT_NE(Manager().ActivateFeature(map, *List("m2", now - 10, now + 1000, 1, "map")), nullptr);
    ASSERT_NE(Manager().ActivateFeature(handler, *List("t1", now - 10, now + 1000)), nullptr);
    EXPECT_EQ(Manager().GetCommaSeperatedListOfActiveFeaturesIds(), "t1,m1,m2");
    EXPECT_EQ(Manager().GetCommaSeperatedListOfActiveFeatureTypes(), "test,map,map");
    // Two map instances are active, yet the type is named once, unlike in the comma-separated
    // list, which has one entry per instance.
    EXPECT_EQ(Manager().GetAllMainMapActiveFeatureTypes(), std::vector<std::string>{"map"});
    EXPECT_EQ(FM::FeatureManager::GetFeatureHandler<MapHandler>(), map);
    EXPECT_EQ(Manager().GetStabilizedTimePassedSinceFeatureActivation(handler), 0);
}

// The record being updated belongs to a running instance, so its id, its meta data version and its
// activation time must survive whatever the newer record says.
TEST(FeatureInstanceDataUpdaterTest, TakesTheScheduleAndNonEmptyMetaDataButKeepsIdentityAndActivation) {
    auto activated = std::make_shared<FM::FeatureData>();
    activated->Id = "a";
    activated->Type = "test";
    activated->Source = "cloud";
    activated->MetaVersion = 2;
    (*activated->MetaData)["goal"] = 1;
    // The activation shares this record, so the update can be read through the original pointer.
    FM::DataClasses::FeatureInstanceActivationData activation(activated, 123);
    FM::FeatureData newer;
    newer.Id = "b";
    newer.StartUnixTime = 10;
    newer.EndUnixTime = 5000;
    newer.MaxDuration = 7;
    newer.MinDuration = 3;
    newer.MetaVersion = 9;
    newer.MetaData = std::make_shared<JSON::Hashtable>();
    const auto oldMeta = activated->MetaData;
    FM::FeatureInstanceDataUpdater().Update(activation, newer);
    EXPECT_EQ(activated->StartUnixTime, 10);
    EXPECT_EQ(activated->EndUnixTime, 5000);
    EXPECT_EQ(activated->MaxDuration, 7);
    EXPECT_EQ(activated->MinDuration, 3);
    EXPECT_EQ(activated->MetaData, oldMeta) << "empty meta data is not taken";
    EXPECT_EQ(activated->Id, "a");
    EXPECT_EQ(activated->MetaVersion, 2);
    EXPECT_EQ(activation.ActivationServerTimeStamp, 123);
    (*newer.MetaData)["goal"] = 2;
    // Once the newer table has content it is taken over by pointer, so both records share it from
    // here on.
    FM::FeatureInstanceDataUpdater().Update(activation, newer);
    EXPECT_EQ(activated->MetaData, newer.MetaData);
}

} // namespace

} // namespace FeatureManagerTest
