/*
 * Watches for events that make the current login invalid and reacts to them. Each monitor is inert
 * until Register is called, then holds a subscription whose handler uses the monitor itself. Three
 * of them clear or log out the user and then notify the player's side through ILogoutNotification.
 * One checks once booting has completed for an external login without a matching user, and one
 * switches cloud synchronization on or off. Longer reactions run as routines, either in a fiber
 * owned by the monitor or in the shared pool.
 */
#include "services/account/AccountMonitors.h"

#include "base/logging/Log.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/StackTrace.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "services/account/LogCategory.h"
#include "services/analytics/ExternalAccountRepository.h"
#include "services/cloud/request/CloudRequestEvents.h"
#include "services/cloud/request/ICloudRequestRunner.h"
#include "services/profile_synchronization/ILogoutNotification.h"

namespace KorvaneModules::AccountModule {

namespace {

using BoolResult = Fibers::EnumeratorResult<bool>;

// Options for a logout that the player did not ask for: silent and limited to this device. The
// force flag is set when authentication has failed and left off for an expired user.
LogoutOptions Silent(bool force) {
    LogoutOptions options;
    options.SilentLogout = true;
    options.LogoutEverywhere = false;
    options.ForceLogoutFromDetachedAccount = force;
    return options;
}

} // namespace

NativeLogoutMonitor::NativeLogoutMonitor(
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository,
    std::shared_ptr<UserSynchronization::IUserState> userState,
    std::shared_ptr<IAccountProfileAccess> profileAccess,
    std::shared_ptr<ProfileSynchronization::ILogoutNotification> logoutNotification,
    std::shared_ptr<IAccount> account)
    : externalAccountRepository_(std::move(externalAccountRepository)), userState_(std::move(userState)),
      profileAccess_(std::move(profileAccess)), logoutNotification_(std::move(logoutNotification)),
      account_(std::move(account)) {}

NativeLogoutMonitor::~NativeLogoutMonitor() {
    // The routine uses this monitor's members, so it must be stopped before they are destroyed.
    fiber_.Terminate();
}

void NativeLogoutMonitor::Register() {
    // The handler receives the type by reference, but the routine takes it by value and so has its
    // own copy when it resumes later.
    subscription_ = externalAccountRepository_->AccountLoggedOut().Subscribe(
        [this](const std::string& accountType) { fiber_.Start(OnAccountLoggedOut(accountType)); });
}

Fibers::Routine NativeLogoutMonitor::OnAccountLoggedOut(std::string accountType) {
    // Ignores a logout of any other account. With "A" logged in, an event for "B" ends here. An
    // empty optional does not equal a string either, so nothing happens when no account is logged
    // in.
    if (externalAccountRepository_->GetLoggedInAccountType() != accountType) co_return;
    KorvaneLogging::Log::Info(::KorvaneModules::Account::Logging::LogCategory::Instance(), [accountType] {
        return "Account of type " + accountType + " was logged out, logging out from device.";
    });
    // Clears the user directly and does not go through a full logout, because the external account
    // has already ended its session.
    co_yield userState_->ClearUser(UserSynchronization::LogoutOptions{true});
    profileAccess_->ClearCache();
    // Comes last, so that whoever is notified finds the user and the profile cache already
    // cleared.
    logoutNotification_->NotifyUserLoggedOutNatively(accountType);
}

UserExpirationMonitor::UserExpirationMonitor(
    std::shared_ptr<UserSynchronization::IUserEvents> userEvents,
    std::shared_ptr<ProfileSynchronization::ILogoutNotification> logoutNotification,
    std::shared_ptr<IAccount> account)
    : userEvents_(std::move(userEvents)), logoutNotification_(std::move(logoutNotification)),
      account_(std::move(account)) {}

UserExpirationMonitor::~UserExpirationMonitor() {
    // Stops a logout still in progress, whose routine would otherwise go on using the members of a
    // destroyed monitor.
    fiber_.Terminate();
}

void UserExpirationMonitor::Register() {
    subscription_ = userEvents_->UserExpired().Subscribe(
        [this](const std::shared_ptr<UserSynchronization::CloudUser>& user) {
            // The routine keeps its own shared pointer to the expired user, so the account type
            // can still be read after the logout has cleared the cache.
            fiber_.Start(HandleUserExpired(user));
        });
}

Fibers::Routine
UserExpirationMonitor::HandleUserExpired(std::shared_ptr<UserSynchronization::CloudUser> cloudUser) {
    auto result = std::make_shared<BoolResult>();
    // The result is awaited because the notification depends on it: a logout that did not succeed
    // is not announced.
    co_yield account_->DoLogout(result, Silent(false));
    // An expiry without a user names no account type.
    if (result->value)
        logoutNotification_->NotifyUserLoggedOutNatively(cloudUser ? cloudUser->AccountType.value_or("")
                                                                   : "");
}

QumoAuthenticationFailedMonitor::QumoAuthenticationFailedMonitor(
    std::shared_ptr<KorvaneCloud::RequestManagement::ICloudRequestRunner> runner,
    std::shared_ptr<IAccount> account,
    std::shared_ptr<ProfileSynchronization::ILogoutNotification> logoutNotification)
    : runner_(std::move(runner)), account_(std::move(account)),
      logoutNotification_(std::move(logoutNotification)) {}

void QumoAuthenticationFailedMonitor::Register() {
    subscription_ = runner_->OnHeadersReceived().Subscribe(
        [this](const KorvaneCloud::RequestManagement::ResponseInfo& info) {
            // Runs for every response whose headers arrive, so the routine is kept cheap and
            // returns at once for any other code. Only the return code is passed on, since info is
            // a reference that may not outlive the handler.
            Fibers::FiberCtrl::Pool().Run(CheckReturnCode(info.ReturnCode), true);
        });
}

Fibers::Routine
QumoAuthenticationFailedMonitor::CheckReturnCode(KorvaneCloud::RequestManagement::ReturnCode returnCode) {
    if (returnCode != KorvaneCloud::RequestManagement::ReturnCode::AuthenticationFailed) co_return;
    auto user = account_->GetCloudUser();
    // Without a user there is nobody to log out. This also absorbs a further failed response that
    // arrives after an earlier one has already cleared the user.
    if (!user) co_return;
    // Copied before the logout, because the notification below needs the type after the user has
    // been cleared.
    const std::string accountType = user->AccountType.value_or("");
    // The box is not kept: the player is notified whatever the logout answers, since the server
    // has already rejected the authentication.
    co_yield account_->DoLogout(std::make_shared<BoolResult>(), Silent(true));
    logoutNotification_->NotifyUserLoggedOutFromQumo(accountType);
}

PartialDetachedAccountLoginMonitor::PartialDetachedAccountLoginMonitor(
    std::shared_ptr<IAccount> account,
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
    : account_(std::move(account)), externalAccountRepository_(std::move(externalAccountRepository)),
      applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)), analytics_(std::move(analytics)) {}

void PartialDetachedAccountLoginMonitor::Register() {
    // Waits for the end of booting, because the check compares the external account with the
    // logged-in user and both must have been restored by then.
    subscription_ =
        applicationLifeCycleEvents_->BootCompleted().Subscribe([this] { CheckForInvalidLogin(); });
}

void PartialDetachedAccountLoginMonitor::CheckForInvalidLogin() {
    // Acts only when both hold: the external account is detached and no user is logged in. A
    // detached account with a logged-in user is left alone.
    if (!externalAccountRepository_->IsAccountDetached() || account_->IsUserLoggedIn()) return;
    // May be null, in which case the error event is sent without an account type and an id.
    auto user = externalAccountRepository_->GetUser();
    analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
        "PartialDetachedAccountLogin",
        Fibers::StackTrace::Capture(std::source_location::current()).ToString(), nullptr,
        user ? std::optional<std::string>(user->AccountType) : std::nullopt,
        user ? std::optional<std::string>(user->Id) : std::nullopt));
    // Ended within the handler. A logout that waits on later frames would hold the main thread, so
    // it is stepped a bounded number of times and then abandoned.
    constexpr int kMaxSteps = 1000;
    // A local fiber that is stepped by hand here, so the logout does not depend on a scheduler and
    // does not outlive this call.
    Fibers::Fiber fiber;
    fiber.Start(externalAccountRepository_->PerformLogout(ExternalAccountsSynchronization::LogoutOptions{},
                                                          std::make_shared<BoolResult>()));
    // Leaves early once the routine ends: a logout that needs 3 steps costs 3 passes, and one that
    // never ends costs 1000.
    for (int step = 0; step < kMaxSteps && !fiber.IsTerminated(); ++step)
        fiber.Step();
    fiber.Terminate();
}

DetachedAccountMonitor::DetachedAccountMonitor(
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository,
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<IAccount> account)
    : externalAccountRepository_(std::move(externalAccountRepository)),
      cloudSynchronizer_(std::move(cloudSynchronizer)), account_(std::move(account)) {}

void DetachedAccountMonitor::Register() {
    // Subscribes first and then refreshes once by hand. A player who is already logged in raises
    // no new event, so without the direct call the state would stay unset until the next login.
    subscription_ = account_->LoggedIn().Subscribe([this] { RefreshCloudSynchronizationState(); });
    RefreshCloudSynchronizationState();
}

void DetachedAccountMonitor::RefreshCloudSynchronizationState() {
    // The value is inverted: a detached account switches these synchronisers off, any other
    // switches them on.
    cloudSynchronizer_->ToggleSynchronizationForUserAuthenticatedSynchronisers(
        !externalAccountRepository_->IsAccountDetached());
}

} // namespace KorvaneModules::AccountModule
