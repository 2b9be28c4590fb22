/*
 * Answers questions about the signed-in user and runs login, logout, account switch and deletion
 * as fiber routines. Each of the four shows a spinner, yields its closing handler, runs a command
 * from the factory and then reads the shared result to decide what to log and which signal to
 * raise. Login state is drawn from the external account repository and the user cache together.
 * Changes to the user and the profile are passed on through the account's own signals.
 */
#include "services/account/Account.h"

#include "base/logging/Log.h"
#include "core/localization/L.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "services/account/LogCategory.h"
#include "services/analytics/ExternalAccountRepository.h"

namespace KorvaneModules::AccountModule {

namespace {

using Category = ::KorvaneModules::Account::Logging::LogCategory;

void Write(KorvaneLogging::Level level, std::string message) {
    // One callable serves all branches and owns the message.
    auto text = [message = std::move(message)] { return message; };
    switch (level) {
    case KorvaneLogging::Level::Error:
        KorvaneLogging::Log::Error(Category::Instance(), text);
        break;
    case KorvaneLogging::Level::Warning:
        KorvaneLogging::Log::Warning(Category::Instance(), text);
        break;
    // Levels other than error and warning are written as info.
    default:
        KorvaneLogging::Log::Info(Category::Instance(), text);
        break;
    }
}

} // namespace

std::string StaticLocalizationService::Localize(const std::string& key) {
    return ::L::Get(key, "");
}

Account::Account(
    std::shared_ptr<UserSynchronization::IUserCache> userCache,
    std::shared_ptr<UserSynchronization::IUserState> userState,
    std::shared_ptr<UserSynchronization::IUserEvents> userEvents,
    std::shared_ptr<DeviceSynchronization::IDeviceCache> deviceCache,
    std::shared_ptr<DeviceSynchronization::IDeviceState> deviceState,
    std::shared_ptr<IAccountProfileAccess> profileAccess,
    std::shared_ptr<Commands::ICommandFactory> commandFactory,
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository,
    std::shared_ptr<SharedViewControllers::ISpinnerViewController> spinnerViewController,
    std::shared_ptr<ILocalizationService> localizationService)
    : userCache_(std::move(userCache)), userState_(std::move(userState)),
      deviceCache_(std::move(deviceCache)), deviceState_(std::move(deviceState)),
      profileAccess_(std::move(profileAccess)), commandFactory_(std::move(commandFactory)),
      externalAccountRepository_(std::move(externalAccountRepository)),
      spinnerViewController_(std::move(spinnerViewController)),
      localizationService_(std::move(localizationService)) {
    // The handlers hold this, so the subscriptions are kept in members. The user events object
    // itself is not stored.
    userChangedForward_ =
        userEvents->UserChanged().Subscribe([this](const auto& user) { userChanged_.Raise(user); });
    userUpdatedForward_ =
        userEvents->UserUpdated().Subscribe([this](const auto& user) { userUpdated_.Raise(user); });
    // Uses the member, because the parameter of nearly the same name has been moved from by now.
    profileSyncedForward_ =
        profileAccess_->ProfileSynchronized().Subscribe([this] { profileSynced_.Raise(); });
}

bool Account::HasValidExternalUser() {
    return externalAccountRepository_->HasValidUser();
}

// A detached account counts only while the user is logged in; without a valid session or cached
// user this is false.
bool Account::IsInDetachedMode() {
    return IsUserLoggedIn() && externalAccountRepository_->IsAccountDetached();
}

std::shared_ptr<KorvaneModules::Analytics::ExternalUser> Account::GetExternalUser() {
    return externalAccountRepository_->GetUser();
}

// Both halves are needed: a valid external session without a cached user is not a login, nor is
// the reverse.
bool Account::IsUserLoggedIn() {
    return externalAccountRepository_->IsSessionValid() && userCache_->HasValidUser();
}

bool Account::IsLoggedInToPlatform(const std::string& platform) {
    return externalAccountRepository_->GetLoggedInAccountType() == platform;
}

bool Account::IsPlatformSupported(const std::string& platform) {
    // The first registered account of this type decides; an unregistered type is unsupported.
    for (const auto& account : externalAccountRepository_->GetRegisteredAccountTypes())
        if (account->AccountType() == platform) return account->IsAccountSupportedOnPlatform();
    return false;
}

bool Account::IsAccountTypeEnabled(const std::string& accountType) {
    return externalAccountRepository_->IsAccountTypeEnabled(accountType);
}

std::optional<std::string> Account::GetFirstName() {
    auto user = userCache_->GetUser();
    // Without a cached user there is no name, which callers must expect.
    if (!user) return std::nullopt;
    return user->GetFirstName(20);
}

std::optional<std::string> Account::GetDisplayName() {
    auto user = userCache_->GetUser();
    return user ? user->DisplayName : std::nullopt;
}

void Account::ShowSpinner(const std::string& text) {
    // The text serves as a localization key, so the English phrases passed by the routines are
    // looked up, not shown as they are.
    spinnerViewController_->ShowView(localizationService_->Localize(text));
}

Fibers::Fiber::OnExit Account::CloseSpinner() {
    // Captures the controller and not this, so closing does not depend on the account still
    // existing. The routines contain no other call that closes the spinner, and DoMigrateAccount's
    // early return relies on this too.
    return Fibers::Fiber::OnExit{[spinner = spinnerViewController_] { spinner->CloseView(); }};
}

Fibers::Routine Account::Clear() {
    // Device and profile cache are reset at once, before the routine first yields to clear the
    // user.
    deviceState_->ResetDevice();
    profileAccess_->ClearCache();
    co_yield userState_->ClearUser(UserSynchronization::LogoutOptions{true});
}

// The parameters are taken by value because a coroutine still reads them after it suspends, when
// the caller's own objects may be gone.
Fibers::Routine Account::DoLogin(std::string externalAccountType,
                                 std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    // Refused before the spinner appears: the result is false and no signal is raised.
    if (IsUserLoggedIn()) {
        result->value = false;
        Write(KorvaneLogging::Level::Error, "Trying to log in when user already is logged in!");
        co_return;
    }
    ShowSpinner("Logging in");
    co_yield CloseSpinner();
    // The command shares the result object, so its value is read only after this yield has come
    // back.
    co_yield commandFactory_->CreateLoginCommand()->Run(externalAccountType, result);
    if (result->value) {
        Write(KorvaneLogging::Level::Info, "Login success");
        loggedIn_.Raise();
    } else {
        Write(KorvaneLogging::Level::Warning, "Login failed");
    }
}

Fibers::Routine Account::DoLogout(std::shared_ptr<Fibers::EnumeratorResult<bool>> result,
                                  std::optional<LogoutOptions> logoutOptions) {
    // Missing options count as not forced. A detached account is refused unless the force flag is
    // set, and with the flag set the detached check is not even made.
    if ((!logoutOptions || !logoutOptions->ForceLogoutFromDetachedAccount) && IsInDetachedMode()) {
        result->value = false;
        Write(KorvaneLogging::Level::Error, "Logout from Detached mode is not allowed! Use Switch instead.");
        co_return;
    }
    ShowSpinner("Logging out");
    co_yield CloseSpinner();
    co_yield commandFactory_->CreateLogoutCommand(logoutOptions)->Run(result);
    if (result->value) {
        Write(KorvaneLogging::Level::Info, "Logout success");
        loggedOut_.Raise();
    } else {
        Write(KorvaneLogging::Level::Warning, "Logout failed");
    }
}

Fibers::Routine Account::DoMigrateAccount(std::string toExternalAccountType,
                                          std::shared_ptr<Fibers::EnumeratorResult<MigrateResult>> result) {
    ShowSpinner("Switching");
    co_yield CloseSpinner();
    co_yield commandFactory_->CreateMigrateCommand()->Run(toExternalAccountType, result);
    // A failure leaves the state in the result for the caller and raises nothing.
    if (result->value.State != MigrateResult::StateEnum::Success) {
        Write(KorvaneLogging::Level::Warning, "Switch failed");
        co_return;
    }
    Write(KorvaneLogging::Level::Info, "Switch success");
    // A switch raises the login signal with no logout signal from here, so listeners may see two
    // logins in a row.
    loggedIn_.Raise();
}

Fibers::Routine
Account::DeleteUser(std::shared_ptr<Fibers::EnumeratorResult<Models::DeleteUserResponse>> result) {
    ShowSpinner("Deleting Account");
    co_yield CloseSpinner();
    co_yield commandFactory_->CreateDeleteAccountCommand()->Run(result);
    // The two flags are handled separately. If the logout succeeds and the deletion fails,
    // listeners get the logout signal alone; if both succeed, logout comes before deletion.
    if (result->value.logoutSucceeded) loggedOut_.Raise();
    if (result->value.deleteUserSucceeded) {
        Write(KorvaneLogging::Level::Info, "Delete account success");
        userDeleted_.Raise();
    } else {
        Write(KorvaneLogging::Level::Warning, "Delete account failed");
    }
}

} // namespace KorvaneModules::AccountModule
