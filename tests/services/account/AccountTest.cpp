/*
 * Drives the account through login, logout, switching, deletion, clearing and the logouts it
 * performs by itself, over a loopback back end. Small fakes record what the account asks of the
 * spinner, profile package, session handler and logout notification. The fixture builds the
 * account system around them and turns its coroutines into plain calls that return a result. Tests
 * steer an outcome by setting flags on the external accounts or scripting a return code for a
 * path, then check the result, the cloud user and the ordered list of "in" and "out" events.
 */
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "services/account/AccountSystem.h"
#include "services/profile_synchronization/ILogoutNotification.h"
#include "tests/services/cloud/sync/SyncTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace AccountTest {

namespace {

using namespace SyncTests;
using TestSupport::LogCapture;
namespace AccountModule = KorvaneModules::AccountModule;
namespace Profiles = KorvaneModules::ProfileSynchronization;
using AccountModule::MigrateResult;
using State = MigrateResult::StateEnum;

// Keeps every shown message and counts closings, so a test can tell that a spinner was opened
// once, closed again or not shown at all. Message updates are ignored.
class RecordingSpinner final : public KorvaneModules::SharedViewControllers::ISpinnerViewController {
public:
    void ShowView(const std::string& message) override { shown.push_back(message); }
    void UpdateMessage(const std::string&) override {}
    void CloseView() override { ++closed; }
    std::vector<std::string> shown;
    int closed = 0;
};

// Keeps the two kinds of forced logout in separate lists, since a test must tell a logout begun by
// the external account from one begun by the back end.
class RecordingLogoutNotification final : public KorvaneModules::ProfileSynchronization::ILogoutNotification {
public:
    void NotifyUserLoggedOutNatively(const std::string& accountType) override {
        natively.push_back(accountType);
    }
    void NotifyUserLoggedOutFromQumo(const std::string& accountType) override {
        fromBackEnd.push_back(accountType);
    }
    std::vector<std::string> natively, fromBackEnd;
};

// Profile access that answers at once with one fixed local profile and counts the calls. Its
// routines finish without waiting a frame, so profile work adds no delay to a login in these
// tests.
class CountingProfile final : public AccountModule::IAccountProfileAccess {
public:
    Engine::Signal<>& ProfileSynchronized() override { return synchronized; }
    Fibers::Routine Synchronize(AccountModule::ProfileBox result) override {
        ++synchronizations;
        // The result is filled before the signal is raised, so a listener that reads the box
        // already finds the profile.
        result->value = local;
        synchronized.Raise();
        co_return;
    }
    Fibers::Routine EnsureProfileExists(AccountModule::ProfileBox result) override {
        ++ensured;
        result->value = local;
        co_return;
    }
    bool HasValidLocalProfile() override { return false; }
    std::shared_ptr<Profiles::IProfile> GetLocalProfile() override { return local; }
    Fibers::Routine SetProfileInformation(std::string profileName, std::shared_ptr<Profiles::Avatar> avatar,
                                          AccountModule::ProfileRequestBox result) override {
        // Records the name with the avatar's id. A null avatar and an avatar without an id both
        // become an empty string, so the two look alike in the record.
        informed.emplace_back(std::move(profileName), avatar ? avatar->Id.value_or("") : "");
        result->value.Profile = local;
        co_return;
    }
    void ClearCachedCloudProfile() override { ++cloudCleared; }
    void ClearCache() override { ++cleared; }
    Engine::Signal<> synchronized;
    std::shared_ptr<Profiles::IProfile> local = std::make_shared<Profiles::Profile>(nullptr);
    std::vector<std::pair<std::string, std::string>> informed;
    int synchronizations = 0, ensured = 0, cloudCleared = 0, cleared = 0;
};

class LifeCycle final : public KorvaneModules::Foundation::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

// The depth goes up and down while pushes just counts up. After a login, depth 0 with pushes 1
// shows that app resume was ignored for a while and then released; depth 0 alone would also fit a
// login that did not push.
class CountingSessions final : public AccountModule::Commands::ISessionHandler {
public:
    void PushIgnoreAppResume() override { ++depth, ++pushes; }
    void PopIgnoreAppResume() override { --depth; }
    int depth = 0, pushes = 0;
};

// The account composed by its builder over the loopback back end, with the test account type.
class AccountTest : public ::testing::Test {
protected:
    AccountTest() {
        // The account is built once the device is registered, because the tests start from a valid
        // device. A fatal assertion cannot be used in a constructor, hence EXPECT.
        EXPECT_TRUE(world.frames.Until([&] { return world.devices->deviceCache->HasValidDevice(); }));
        AccountModule::AccountSystemBuilder builder(
            world.externalAccounts, spinner, world.users->userRegistrator, world.users->userState,
            world.users->userCache, world.users->userEvents, world.devices->deviceCache,
            world.devices->deviceState, world.devices->deviceRegistrator, profile, world.users->UserDeletion,
            world.analytics, notification, world.pipeline->interceptor, lifeCycle,
            world.synchronization->cloudSynchronizer);
        // The counting handler has to be set before Build, which composes the system from the
        // builder's fields.
        builder.sessionHandler = sessions;
        system = std::static_pointer_cast<AccountModule::AccountSystem>(builder.Build());
        account = system->account;
        // Both handlers write to one list, so the order of logins and logouts can be checked as
        // well as their number.
        loggedIn = account->LoggedIn().Subscribe([this] { events.push_back("in"); });
        loggedOut = account->LoggedOut().Subscribe([this] { events.push_back("out"); });
    }
    // Runs the login routine to its end and returns what it left in the result box. The box is
    // shared, so it outlives the coroutine that writes to it.
    bool Login() {
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        world.Run(account->DoLogin(TestExternalAccounts::AccountTypeName, result));
        return result->value;
    }
    // Without options this is an ordinary logout; a test passes options to force one from a
    // detached account.
    bool Logout(std::optional<AccountModule::LogoutOptions> options = std::nullopt) {
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        world.Run(account->DoLogout(result, options));
        return result->value;
    }
    State Switch(const std::string& type) {
        auto result = std::make_shared<Fibers::EnumeratorResult<MigrateResult>>();
        world.Run(account->DoMigrateAccount(type, result));
        return result->value.State;
    }

    SyncWorld world;
    std::shared_ptr<RecordingSpinner> spinner = std::make_shared<RecordingSpinner>();
    std::shared_ptr<CountingProfile> profile = std::make_shared<CountingProfile>();
    std::shared_ptr<RecordingLogoutNotification> notification =
        std::make_shared<RecordingLogoutNotification>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<CountingSessions> sessions = std::make_shared<CountingSessions>();
    std::shared_ptr<AccountModule::AccountSystem> system;
    std::shared_ptr<AccountModule::IAccount> account;
    std::vector<std::string> events;
    // Declared last and so destroyed first: the handlers capture the fixture and write to events,
    // which must still exist while they are subscribed.
    Engine::Subscription loggedIn, loggedOut;
};

// The profile operations of the account are the profile package's, result boxes and all.
TEST_F(AccountTest, ProfileOperationsGoToTheProfilePackage) {
    auto synchronized = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Profiles::IProfile>>>();
    world.Run(account->SynchronizeProfile(synchronized));
    EXPECT_EQ(synchronized->value, profile->local);
    EXPECT_EQ(profile->synchronizations, 1);
    auto ensured = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Profiles::IProfile>>>();
    world.Run(account->EnsureProfileExists(ensured));
    EXPECT_EQ(ensured->value, profile->local);
    EXPECT_EQ(profile->ensured, 1);
    EXPECT_EQ(account->GetProfile(), profile->local);
    auto avatar = std::make_shared<Profiles::Avatar>();
    avatar->Id = "a7";
    auto informed = std::make_shared<Fibers::EnumeratorResult<Profiles::ProfileRequestResult>>();
    world.Run(account->SetProfileInformation("Ann", avatar, informed));
    // The name and the avatar id arrive together, which shows that both arguments were passed
    // through unchanged.
    EXPECT_EQ(profile->informed, (std::vector<std::pair<std::string, std::string>>{{"Ann", "a7"}}));
    EXPECT_EQ(informed->value.Profile, profile->local);
    EXPECT_TRUE(events.empty()) << "no login event";
    EXPECT_TRUE(spinner->shown.empty()) << "no spinner";
}

TEST_F(AccountTest, ALoginLogsInExternallyRegistersTheUserAndSynchronizesTheProfile) {
    EXPECT_FALSE(account->IsUserLoggedIn());
    EXPECT_TRUE(Login());
    EXPECT_TRUE(account->IsUserLoggedIn());
    EXPECT_EQ(account->GetFirstName(), "Ann");
    EXPECT_EQ(account->GetDisplayName(), "Ann Marie Smith");
    // One push and a depth back at zero mean that ignoring app resume was switched on for the
    // login and off again afterwards.
    EXPECT_EQ(sessions->pushes, 1);
    EXPECT_EQ(sessions->depth, 0);
    // The cached cloud profile is dropped once and one synchronization follows from the login, so
    // the new user does not keep the cloud profile of an earlier one.
    EXPECT_EQ(profile->cloudCleared, 1);
    EXPECT_EQ(profile->synchronizations, 1);
    EXPECT_EQ(events, std::vector<std::string>{"in"});
    EXPECT_EQ(spinner->shown, std::vector<std::string>{"Logging in"});
    EXPECT_EQ(spinner->closed, 1);

    LogCapture capture;
    // The second login is refused before the spinner appears, so the list of shown messages keeps
    // its single entry from the first.
    EXPECT_FALSE(Login()) << "already logged in";
    EXPECT_TRUE(capture.Logged("Account: Trying to log in when user already is logged in!"));
    EXPECT_EQ(spinner->shown.size(), 1u) << "no spinner";
}

TEST_F(AccountTest, ALoginWithAValidSessionReportsTheRegistration) {
    // The external account is logged in beforehand, while the cloud user is still missing. The
    // login then skips the external step, registers the user and raises LoggedIn as usual.
    world.externalAccounts->LogIn();
    EXPECT_TRUE(Login());
    EXPECT_EQ(world.externalAccounts->logins, 0) << "no second external login";
    EXPECT_EQ(events, std::vector<std::string>{"in"});
}

TEST_F(AccountTest, AFailedExternalLoginOrRegistrationReportsFalseAndUndoesTheExternalLogin) {
    world.externalAccounts->loginSucceeds = false;
    LogCapture capture;
    EXPECT_FALSE(Login());
    EXPECT_TRUE(capture.Logged("Login TestAccount failed"));
    world.externalAccounts->loginSucceeds = true;
    // Now the external login succeeds and the user registration is answered with -7, which moves
    // the failure to the second step.
    world.backend.Script("/users/v5/create-or-update", "{}", -7);
    EXPECT_FALSE(Login());
    EXPECT_TRUE(capture.Logged("Failed creating cloud user"));
    // The first attempt had no external login to undo, so the single logout belongs to the second
    // attempt.
    EXPECT_EQ(world.externalAccounts->logouts, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(AccountTest, ALogoutClearsTheUserAndIsRefusedInDetachedModeUnlessForced) {
    ASSERT_TRUE(Login());
    world.externalAccounts->detached = true;
    LogCapture capture;
    // A refused logout must leave the cloud user in place, which the check after the log line
    // confirms.
    EXPECT_FALSE(Logout());
    EXPECT_TRUE(capture.Logged("Logout from Detached mode is not allowed! Use Switch instead."));
    EXPECT_TRUE(account->IsUserLoggedIn());
    // The account is still detached here; the force option alone makes the difference. The profile
    // cache is cleared and "out" is raised once, so the refused attempt left no trace in either.
    EXPECT_TRUE(Logout(AccountModule::LogoutOptions{.ForceLogoutFromDetachedAccount = true}));
    EXPECT_FALSE(account->HasValidCloudUser());
    EXPECT_EQ(profile->cleared, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out"}));
}

TEST_F(AccountTest, SwitchesEndByTheirResults) {
    // The first three switches end before the user registration decides anything: no external
    // login yet, the account type already in use, and an external login that fails.
    EXPECT_EQ(Switch("Other"), State::NotLoggedInExternally);
    ASSERT_TRUE(Login());
    EXPECT_EQ(Switch(TestExternalAccounts::AccountTypeName), State::AlreadyLoggedInToThisAccountType);
    world.externalAccounts->loginSucceeds = false;
    EXPECT_EQ(Switch("Other"), State::ExternalLoginFailed);
    world.externalAccounts->loginSucceeds = true;
    // Maps a return code of the user registration to the result of the switch. Code -21 yields
    // AlreadyLoggedInToThisAccountType; the other four, including the positive 1, yield
    // QumoLoginFailed.
    const std::vector<std::pair<int, State>> refused = {
        {-21, State::AlreadyLoggedInToThisAccountType},
        {-7, State::QumoLoginFailed},
        {1, State::QumoLoginFailed},
        {-23, State::QumoLoginFailed},
        {-24, State::QumoLoginFailed},
    };
    for (const auto& [code, expected] : refused) {
        world.backend.Script("/users/v5/create-or-update", "{}", code);
        // A refused switch ends with an external logout, so the account is logged in again before
        // the next code is tried.
        world.externalAccounts->LogIn();
        // The counter runs on through the loop, so the check compares it with the value just
        // before this switch: one more logout for each refusal.
        const int logouts = world.externalAccounts->logouts;
        EXPECT_EQ(Switch("Other"), expected) << code;
        EXPECT_EQ(world.externalAccounts->logouts, logouts + 1) << "the target is logged out again";
    }
    EXPECT_EQ(events, std::vector<std::string>{"in"}) << "no refused switch logs in";
}

TEST_F(AccountTest, DeletionLogsOutDeletesAndReportsEitherOutcome) {
    auto result = std::make_shared<Fibers::EnumeratorResult<AccountModule::Models::DeleteUserResponse>>();
    // Without a logged-in user the deletion does nothing: no logout, no error text and no event.
    world.Run(account->DeleteUser(result));
    EXPECT_FALSE(result->value.logoutSucceeded);
    EXPECT_FALSE(result->value.error);
    EXPECT_TRUE(world.analytics->events.empty()) << "nothing to delete, nothing reported";

    // The fake refuses to delete a user that is no longer its device's.
    ASSERT_TRUE(Login());
    world.Run(account->DeleteUser(result));
    // The logout and the deletion are reported separately. Here the logout succeeds and the
    // deletion fails, with the back end's message passed on as the error.
    EXPECT_TRUE(result->value.logoutSucceeded);
    EXPECT_FALSE(result->value.deleteUserSucceeded);
    EXPECT_EQ(result->value.error, "Only the caller's own user can be deleted");
    ASSERT_FALSE(world.analytics->events.empty());
    EXPECT_EQ(world.analytics->events.back()->EventName(), "deleteAccountFailed");
    EXPECT_EQ(world.analytics->events.back()->Parameters()[1].value,
              KorvaneModules::JSON::Value("TestAccount"));
    // A failed deletion does not bring the user back; the account stays logged out.
    EXPECT_FALSE(account->HasValidCloudUser());

    int deleted = 0;
    // UserDeleted is reached through the concrete Account, while the rest of the test works
    // through the interface.
    auto* concrete = dynamic_cast<AccountModule::Account*>(account.get());
    auto subscription = concrete->UserDeleted().Subscribe([&] { ++deleted; });
    // A scripted 0 replaces the refusal of the fake, so the third deletion can succeed.
    world.backend.Script("/users/v2/delete", "{}", 0);
    ASSERT_TRUE(Login());
    world.Run(account->DeleteUser(result));
    EXPECT_TRUE(result->value.deleteUserSucceeded);
    EXPECT_EQ(world.analytics->events.back()->EventName(), "deleteAccountSucceed");
    EXPECT_EQ(deleted, 1);
    // Both deletions logged the user out, the failed one too, so each login is followed by one
    // "out".
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out", "in", "out"}));
}

TEST_F(AccountTest, ARejectedAuthenticationLogsOutSilentlyEvenDetachedAndNotifies) {
    // The monitor is called directly with a return code, which spares the test a request that the
    // back end would have to reject.
    auto* monitor = system->monitors.authenticationFailed.get();
    using KorvaneModules::KorvaneCloud::RequestManagement::ReturnCode;
    world.Run(monitor->CheckReturnCode(ReturnCode::AuthenticationFailed));
    EXPECT_TRUE(notification->fromBackEnd.empty()) << "no cloud user";
    ASSERT_TRUE(Login());
    world.externalAccounts->detached = true;
    // An invalid nonce is not taken as a rejected user: the cloud user survives this code. The
    // plain failure below ends the login, although the account is detached.
    world.Run(monitor->CheckReturnCode(ReturnCode::AuthenticationFailedInvalidNonce));
    EXPECT_TRUE(account->HasValidCloudUser());
    world.Run(monitor->CheckReturnCode(ReturnCode::AuthenticationFailed));
    EXPECT_FALSE(account->HasValidCloudUser());
    EXPECT_EQ(notification->fromBackEnd, std::vector<std::string>{"TestAccount"});
    // The back end's rejection still raises LoggedOut, unlike the native logout in the next test,
    // which sends just the notification.
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out"}));
}

TEST_F(AccountTest, AnExternalAccountThatLogsOutByItselfTakesTheCloudUserWithIt) {
    ASSERT_TRUE(Login());
    world.externalAccounts->loggedOut.Raise("SomeOtherType");
    // The condition is never met, so this simply runs three frames. It gives a wrongly started
    // logout time to happen before the user is checked.
    world.frames.Until([] { return false; }, 3);
    EXPECT_TRUE(account->HasValidCloudUser());
    world.externalAccounts->loggedOut.Raise(TestExternalAccounts::AccountTypeName);
    // The logout runs over later frames, so the test waits for the user to disappear instead of
    // checking at once.
    EXPECT_TRUE(world.frames.Until([&] { return !account->HasValidCloudUser(); }));
    EXPECT_EQ(notification->natively, std::vector<std::string>{"TestAccount"});
    EXPECT_EQ(events, std::vector<std::string>{"in"}) << "no LoggedOut for a native logout";
}

TEST_F(AccountTest, AnExpiredUserIsLoggedOutSilentlyUnlessDetached) {
    ASSERT_TRUE(Login());
    world.externalAccounts->detached = true;
    // Code -13 is the answer by which the back end reports the user as expired.
    world.backend.Script("/users/v5/create-or-update", "{}", -13);
    auto result = std::make_shared<
        Fibers::EnumeratorResult<KorvaneModules::UserSynchronization::UserRegistration::SynchronizeResult>>();
    world.Run(world.users->userRegistrator->CreateOrUpdateUser({}, result));
    // Runs five frames for a logout that must not come. Checking right after the request could
    // miss one that starts a little later.
    world.frames.Until([] { return false; }, 5);
    EXPECT_TRUE(account->HasValidCloudUser()) << "refused in detached mode";
    EXPECT_TRUE(notification->natively.empty());
    world.externalAccounts->detached = false;
    // The same request with detached mode off now leads to the logout, so the mode alone decides
    // between the two outcomes.
    world.Run(world.users->userRegistrator->CreateOrUpdateUser({}, result));
    EXPECT_TRUE(world.frames.Until([&] { return !account->HasValidCloudUser(); }));
    EXPECT_EQ(notification->natively, std::vector<std::string>{"TestAccount"});
}

TEST_F(AccountTest, APartialDetachedLoginAtStartIsReportedAndEndedAndDetachmentGatesUserSynchronizers) {
    // Leaves an external login without a cloud user, the state of a detached login that was cut
    // short. The account notices it when the boot completes.
    world.externalAccounts->LogIn();
    world.externalAccounts->detached = true;
    lifeCycle->BootWasCompleted();
    ASSERT_FALSE(world.analytics->events.empty());
    EXPECT_EQ(world.analytics->events.back()->EventName(), "clientError");
    EXPECT_EQ(world.externalAccounts->logouts, 1);
    auto& synchronizer = *world.synchronization->cloudSynchronizer;
    EXPECT_TRUE(synchronizer.IsSynchronizationEnabledForUserAuthenticatedSynchronisers());
    world.externalAccounts->detached = true;
    // Raising the signal by hand replays the end of a login without running one. The account then
    // sets the gate from the current mode: detached closes it for user synchronizers, and the
    // raise after it reopens it.
    account->LoggedIn().Raise();
    EXPECT_FALSE(synchronizer.IsSynchronizationEnabledForUserAuthenticatedSynchronisers());
    world.externalAccounts->detached = false;
    account->LoggedIn().Raise();
    EXPECT_TRUE(synchronizer.IsSynchronizationEnabledForUserAuthenticatedSynchronisers());
}

TEST_F(AccountTest, ClearForgetsDeviceProfileAndUser) {
    ASSERT_TRUE(Login());
    world.Run(account->Clear());
    EXPECT_FALSE(account->HasValidCloudDevice());
    EXPECT_FALSE(account->HasValidCloudUser());
    EXPECT_EQ(profile->cleared, 1);
    // The one message comes from the login, so Clear itself shows no spinner.
    EXPECT_EQ(spinner->shown.size(), 1u);
    EXPECT_FALSE(account->IsPlatformSupported("TestAccount")) << "no registered account type";
}

} // namespace

} // namespace AccountTest
