/*
 * Checks when the cached cloud user is cleared, and what the back end, the analytics, the
 * subscribers and the player get to see of it. The fixture first registers a device and a user,
 * then starts recording user changes. From there a test either alters the external account and
 * runs a full pass, or calls the clearing, deletion or checker code directly. Each outcome is read
 * from the user cache, the requests that reached the fake back end and the fakes' counters.
 */
#include "tests/services/cloud/sync/SyncTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace UserClearingTest {

namespace Sync = KorvaneModules::KorvaneCloud::Synchronization;
namespace Users = KorvaneModules::UserSynchronization;

namespace {

using TestSupport::LogCapture;

using namespace SyncTests;

class UserClearingTest : public ::testing::Test {
protected:
    // The order matters: the device has to be valid before the user is created, and the external
    // login supplies the account to register. Subscribing comes last so that the creation itself
    // is not recorded and changes starts empty.
    UserClearingTest() {
        EXPECT_TRUE(world.frames.Until([&] { return world.devices->deviceCache->HasValidDevice(); }));
        world.externalAccounts->LogIn();
        auto result =
            std::make_shared<Fibers::EnumeratorResult<Users::UserRegistration::SynchronizeResult>>();
        world.Run(world.users->userRegistrator->CreateOrUpdateUser({}, result));
        EXPECT_TRUE(world.users->userCache->HasValidUser());
        // Stores true for a change to a user and false for a change to none, so one clearing shows
        // up as a single false.
        changed = world.users->userEvents->UserChanged().Subscribe(
            [this](const std::shared_ptr<Users::CloudUser>& user) { changes.push_back(user != nullptr); });
    }
    // Counts what the back end received, not what the client meant to send. Each comparison adds 0
    // or 1.
    std::size_t Logouts() const {
        std::size_t count = 0;
        for (const auto& path : world.Paths())
            count += path == "/users/v2/logout-from-device";
        return count;
    }

    SyncWorld world;
    std::vector<bool> changes;
    // Declared after changes and world, so it is destroyed before the vector its callback writes
    // to.
    Engine::Subscription changed;
};

TEST_F(UserClearingTest, AUserOfAnUnsupportedTypeIsReportedLoggedOutForgottenAndThePlayerTold) {
    // The session stays valid, so the account type alone is the reason for the clearing.
    world.externalAccounts->supported = false;
    ASSERT_TRUE(world.Pass());
    // Stops the test here if events are missing, since the lines below index into the list. The
    // deregistration comes first because it happens during the pass.
    ASSERT_EQ(world.analytics->events.size(), 2u) << "the pass and the deregistration";
    const auto& event = world.analytics->events[0];
    EXPECT_EQ(event->EventName(), "externalUserDeregisteredDueToUnsupported");
    EXPECT_EQ(event->Parameters()[0].value, KorvaneModules::JSON::Value("TestAccount"));
    EXPECT_EQ(event->Parameters()[1].value, KorvaneModules::JSON::Value("ext-1"));
    EXPECT_EQ(Logouts(), 1u);
    EXPECT_FALSE(world.users->userCache->HasValidUser());
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(world.notification->notified, 1);
}

TEST_F(UserClearingTest, AnEndedSessionClearsTheUserWithoutAnEvent) {
    // Only the flag changes and the external user stays present, unlike after LogOut. This takes
    // the ended-session path, which neither reports a deregistration nor notifies the player.
    world.externalAccounts->sessionValid = false;
    ASSERT_TRUE(world.Pass());
    EXPECT_EQ(Logouts(), 1u) << "logging out everywhere sends the device logout too";
    EXPECT_FALSE(world.users->userCache->HasValidUser());
    ASSERT_EQ(world.analytics->events.size(), 1u);
    EXPECT_EQ(world.analytics->events[0]->EventName(), "cloudSynchronized");
    EXPECT_EQ(world.notification->notified, 0);
}

TEST_F(UserClearingTest, AValidSessionOfASupportedTypeKeepsTheUser) {
    ASSERT_TRUE(world.Pass());
    EXPECT_TRUE(world.users->userCache->HasValidUser());
    EXPECT_EQ(Logouts(), 0u);
}

TEST_F(UserClearingTest, ASecondClearingStartedMeanwhileEndsAtOnce) {
    // The first logout's answer waits, so the second surely starts while the first runs.
    world.backend.FailPath("/users/v2/logout-from-device", {.kind = FakeBackend::Fault::Kind::Stall}, 1);
    // Launch runs a routine up to its first wait. That is why, with no frame run in between, the
    // first is already held by the stalled logout and the second has already ended.
    auto& first = world.frames.Launch(world.users->userState->ClearUser({}));
    auto& second = world.frames.Launch(world.users->userState->ClearUser({false}));
    EXPECT_FALSE(first.IsTerminated());
    EXPECT_TRUE(second.IsTerminated()) << "the second clearing ends at once";
    world.backend.ReleaseStalls();
    EXPECT_TRUE(world.frames.Until([&] { return first.IsTerminated() && second.IsTerminated(); }));
    EXPECT_EQ(Logouts(), 1u);
    // Two clearings were started, yet subscribers heard of one.
    EXPECT_EQ(changes, std::vector<bool>{false});
    // Clearing without a user still resets and tells, with an error.
    LogCapture capture;
    // The log capture starts just before this call, so the error can only come from this third
    // clearing. No request is sent, as the count stays at 1, but subscribers get a second false.
    world.Run(world.users->userState->ClearUser({}));
    EXPECT_TRUE(capture.Logged("Can not run logout command because there is no cached CloudUser!"));
    EXPECT_EQ(Logouts(), 1u);
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

TEST_F(UserClearingTest, ARefusedDeletionReportsTheBackEndsTextAndClearsNothing) {
    // A copy, so changing its id leaves the cached user untouched and the id is the only
    // difference the back end can object to.
    auto other = std::make_shared<Users::CloudUser>(*world.users->userCache->GetUser());
    other->CloudId = "somebody-else";
    auto result = std::make_shared<Fibers::EnumeratorResult<Users::UserDeletion::DeleteUserResult>>();
    world.Run(world.users->UserDeletion->DeleteUser(other, result));
    EXPECT_FALSE(result->value.succeed);
    EXPECT_EQ(result->value.error, "Only the caller's own user can be deleted");
    EXPECT_TRUE(world.users->userCache->HasValidUser());
    // The same result object is used again, so the true below shows that the second call overwrote
    // the refusal.
    world.Run(world.users->UserDeletion->DeleteUser(world.users->userCache->GetUser(), result));
    EXPECT_TRUE(result->value.succeed);
}

class HalfSecondFrames final : public Sync::ITimeProvider {
public:
    // A half is exact in binary floating point, so twenty frames add up to exactly 10 seconds with
    // no rounding drift.
    float DeltaTime() override { return 0.5f; }
};

// The ended session would be a reason to clear the user, but the accounts never become
// initialized. The test shows that running out of time counts as not knowing, and the user is
// kept.
TEST_F(UserClearingTest, TheCheckerWaitsForTheExternalAccountsAtMostTenSecondsAndThenClearsNobody) {
    world.externalAccounts->initialized = false;
    world.externalAccounts->sessionValid = false;
    auto checker = std::make_shared<Users::UserClearing::CloudUserCheckerSynchronizer>(
        world.externalAccounts,
        std::dynamic_pointer_cast<Users::IPersistedStateHandler>(world.users->userCache),
        world.users->userState, world.notification,
        std::make_shared<Users::Analytics::AnalyticsReporter>(world.analytics),
        std::make_shared<HalfSecondFrames>());
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
    auto& fiber = world.frames.Launch(checker->Synchronize(box));
    // 19 frames of 0.5 s make 9.5 s, just under the limit. The two further frames bring it to 10.5
    // s, so the check does not depend on whether the wait ends at the limit or one frame past it.
    for (int frame = 0; frame < 19; ++frame)
        world.frames.Frame();
    EXPECT_FALSE(fiber.IsTerminated()) << "9.5 s";
    world.frames.Frame();
    world.frames.Frame();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(world.users->userCache->HasValidUser());
    EXPECT_EQ(box->value, nullptr);
}

} // namespace

} // namespace UserClearingTest
