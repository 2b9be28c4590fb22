/*
 * Carries out login, logout, account deletion and migration as routines that drive the device,
 * user, profile and external account services step by step. Each command waits for one step before
 * it starts the next, and writes its outcome into the box it was given. The order matters: the
 * external account is dealt with before the cloud user, and a failed registration is followed by
 * an external logout. The factory at the end builds the commands and picks the logout variant.
 * Deletion reuses a logout command and reports its result to analytics.
 */
#include "services/account/AccountCommands.h"

#include "base/logging/Log.h"
#include "services/account/LogCategory.h"
#include "services/analytics/ExternalAccountRepository.h"

namespace KorvaneModules::AccountModule {

namespace {

using UserSynchronization::UserRegistration::ResultState;
using ExternalLogoutOptions = ExternalAccountsSynchronization::LogoutOptions;
using BoolResult = Fibers::EnumeratorResult<bool>;

// The log takes a callable that yields the text, so the message is moved into the lambda and does
// not depend on the caller's string. The lambda returns a copy, which lets it be called more than
// once.
void Warning(std::string message) {
    KorvaneLogging::Log::Warning(::KorvaneModules::Account::Logging::LogCategory::Instance(),
                                 [message = std::move(message)] { return message; });
}

// Builds the options for the external accounts' logout. Without an accountType the logout is not
// tied to a particular type; the migration passes one to end just one of its two logins.
ExternalLogoutOptions External(bool logoutEverywhere, std::optional<std::string> accountType = std::nullopt) {
    ExternalLogoutOptions options;
    options.LogoutEverywhere = logoutEverywhere;
    options.LogoutFromAccountType = std::move(accountType);
    return options;
}

// Shared by login and migration, which differ in doMigrate: false for a login, true for a
// migration. The registrator writes into the caller's box directly.
Fibers::Routine CreateOrUpdateUser(
    std::shared_ptr<UserSynchronization::IUserRegistrator> registrator, bool doMigrate,
    std::shared_ptr<Fibers::EnumeratorResult<UserSynchronization::UserRegistration::SynchronizeResult>>
        result) {
    co_yield registrator->CreateOrUpdateUser(UserSynchronization::CreateOrUpdateUserOptions{doMigrate, false},
                                             result);
}

} // namespace

// The values come from the initialisers in the struct: not silent, logged out everywhere, not
// forced. A changed initialiser therefore changes every logout that is requested without options.
const LogoutOptions LogoutOptions::Default{};

// ---- analytics ----------------------------------------------------------------------------------

std::vector<KorvaneAnalytics::EventParameter>
Analytics::DeleteAccountFailedAnalyticEvent::Parameters() const {
    // The parameter names are part of the reported data, so renaming one changes what the
    // analytics receive.
    return {{"FailReason", JSON::Value(FailReason), true}, {"AccountType", JSON::Value(AccountType), true}};
}

std::vector<KorvaneAnalytics::EventParameter>
Analytics::DeleteAccountSucceedAnalyticEvent::Parameters() const {
    return {{"AccountType", JSON::Value(AccountType), true}};
}

void Analytics::AccountsAnalyticsReporter::ReportDeleteAccountFail(const std::string& failReason,
                                                                   const std::string& accountType) {
    analytics_->LogEvent(std::make_shared<DeleteAccountFailedAnalyticEvent>(failReason, accountType));
}

void Analytics::AccountsAnalyticsReporter::ReportDeleteAccountSucceed(const std::string& accountType) {
    analytics_->LogEvent(std::make_shared<DeleteAccountSucceedAnalyticEvent>(accountType));
}

// ---- commands ---------------------------------------------------------------------------------

Fibers::Routine Commands::LoginCommand::Run(std::string externalAccountType,
                                            std::shared_ptr<BoolResult> result) {
    // The device is registered before anything else, also when the external session is already
    // valid, so the user registration below comes after it on both paths.
    co_yield services_.deviceRegistrator->CreateOrUpdateDevice();
    // With a session already valid the external login is skipped, and the registration's outcome
    // alone decides the login.
    if (!services_.externalAccountRepository->IsSessionValid()) {
        auto externalLogin = std::make_shared<BoolResult>();
        // Push and pop must stay paired. The pop comes right after the external login and before
        // its result is checked, so the early return for a failed login does not leave the ignore
        // in place.
        services_.sessionHandler->PushIgnoreAppResume();
        co_yield services_.externalAccountRepository->PerformLogin(externalAccountType, externalLogin);
        services_.sessionHandler->PopIgnoreAppResume();
        if (!externalLogin->value) {
            result->value = false;
            Warning("Login " + externalAccountType + " failed");
            co_return;
        }
    }
    auto user = std::make_shared<
        Fibers::EnumeratorResult<UserSynchronization::UserRegistration::SynchronizeResult>>();
    co_yield CreateOrUpdateUser(services_.userRegistrator, false, user);
    // Success is the one state that counts as a login. Any other state, MigrationBlocked included,
    // falls through to the external logout below.
    if (user->value.ResultState == ResultState::Success) {
        // Cleared before the synchronization, so that a cloud profile cached earlier is not
        // carried over to the user who has just logged in.
        services_.profileAccess->ClearCachedCloudProfile();
        // The box is not kept, because the profile does not decide the login: once the user is
        // registered the result is true.
        co_yield services_.profileAccess->Synchronize(
            std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ProfileSynchronization::IProfile>>>());
        result->value = true;
        co_return;
    }
    Warning("Failed creating cloud user");
    // Ends the external session again, so that the player is not left logged in externally without
    // a cloud user. This also applies to a session that was valid before the command ran.
    co_yield services_.externalAccountRepository->PerformLogout(External(false),
                                                                std::make_shared<BoolResult>());
    result->value = false;
}

Fibers::Routine Commands::LogoutCommand::Run(std::shared_ptr<BoolResult> result) {
    // The external logout writes into the caller's own box, which is why the box can be read below
    // without being set here.
    if (silent_)
        co_yield services_.externalAccountRepository->PerformSilentLogout(External(options_.LogoutEverywhere),
                                                                          result);
    else
        co_yield services_.externalAccountRepository->PerformLogout(External(options_.LogoutEverywhere),
                                                                    result);
    // A refused external logout stops here with the user and the profile cache untouched. Clearing
    // them first would leave an external session without its cloud user.
    if (!result->value) co_return;
    co_yield services_.userState->ClearUser(UserSynchronization::LogoutOptions{options_.LogoutEverywhere});
    services_.profileAccess->ClearCache();
}

Fibers::Routine Commands::DeleteUserCommand::Run(
    std::shared_ptr<Fibers::EnumeratorResult<Models::DeleteUserResponse>> result) {
    // Resets the box, so that a reused one does not carry an old answer. Without a valid user the
    // command ends with both flags false and no error.
    result->value = Models::DeleteUserResponse{};
    if (!services_.userCache->HasValidUser()) co_return;
    // Kept: the logout clears the cache, and the deletion and the reports need the user.
    const auto user = services_.userCache->GetUser();
    const std::string accountType = user->AccountType.value_or("");
    auto loggedOut = std::make_shared<BoolResult>();
    // The logout must succeed before the deletion is tried. If it fails, the user is not deleted
    // and the box holds the error "Logout failed".
    co_yield logoutCommand_->Run(loggedOut);
    if (!loggedOut->value) {
        result->value.error = "Logout failed";
        services_.analyticsReporter->ReportDeleteAccountFail("Logout failed", accountType);
        co_return;
    }
    result->value.logoutSucceeded = true;
    auto deleted =
        std::make_shared<Fibers::EnumeratorResult<UserSynchronization::UserDeletion::DeleteUserResult>>();
    co_yield services_.userDeletion->DeleteUser(user, deleted);
    // If the logout worked and the deletion fails with error "x", the box ends with
    // logoutSucceeded true, deleteUserSucceeded false and error "x", and "x" is reported too. A
    // failure without a text is reported as an empty reason.
    if (deleted->value.succeed) {
        services_.analyticsReporter->ReportDeleteAccountSucceed(accountType);
        result->value.deleteUserSucceeded = true;
    } else {
        result->value.error = deleted->value.error;
        services_.analyticsReporter->ReportDeleteAccountFail(deleted->value.error.value_or(""), accountType);
    }
}

Fibers::Routine Commands::MigrateCommand::LogoutFromExternalAccountOfType(std::string accountType) {
    co_yield services_.externalAccountRepository->PerformSilentLogout(External(false, std::move(accountType)),
                                                                      std::make_shared<BoolResult>());
}

Fibers::Routine
Commands::MigrateCommand::Run(std::string targetExternalAccountType,
                              std::shared_ptr<Fibers::EnumeratorResult<MigrateResult>> result) {
    using State = MigrateResult::StateEnum;
    // A fresh MigrateResult already says Success, so the success branch below sets no state and
    // every failing path has to write its own.
    result->value = MigrateResult{};
    const auto current = services_.externalAccountRepository->GetLoggedInAccountType();
    if (!current) {
        result->value.State = State::NotLoggedInExternally;
        co_return;
    }
    // With "A" logged in and "A" as the target, the command ends here, before the device
    // registration or a login is started.
    if (*current == targetExternalAccountType) {
        result->value.State = State::AlreadyLoggedInToThisAccountType;
        co_return;
    }
    co_yield services_.deviceRegistrator->CreateOrUpdateDevice();
    auto externalLogin = std::make_shared<BoolResult>();
    // The old account is not logged out yet. It has to remain usable until the cloud user has
    // moved, since a failure must leave the player where they were.
    co_yield services_.externalAccountRepository->PerformLogin(targetExternalAccountType, externalLogin);
    if (!externalLogin->value) {
        result->value.State = State::ExternalLoginFailed;
        co_return;
    }
    auto user = std::make_shared<
        Fibers::EnumeratorResult<UserSynchronization::UserRegistration::SynchronizeResult>>();
    co_yield CreateOrUpdateUser(services_.userRegistrator, true, user);
    // Each branch ends one of the two external logins. Going from "A" to "B", Success logs out
    // "A", and every other state logs out "B" again.
    switch (user->value.ResultState) {
    case ResultState::Success:
        services_.profileAccess->ClearCachedCloudProfile();
        co_yield LogoutFromExternalAccountOfType(*current);
        break;
    case ResultState::MigrationBlocked:
        co_yield LogoutFromExternalAccountOfType(targetExternalAccountType);
        // The same state as for an unchanged account type above, so a caller cannot tell the two
        // cases apart by the state.
        result->value.State = State::AlreadyLoggedInToThisAccountType;
        break;
    default:
        // Failed, and also an answer that was no fresh registration (already up to date, logged in
        // elsewhere, an incompatible login version): the user did not move, so the switch failed.
        co_yield LogoutFromExternalAccountOfType(targetExternalAccountType);
        result->value.State = State::QumoLoginFailed;
        break;
    }
}

// ---- factory ----------------------------------------------------------------------------------

std::shared_ptr<Commands::ILoginCommand> Commands::CommandFactory::CreateLoginCommand() {
    return std::make_shared<LoginCommand>(services_);
}

std::shared_ptr<Commands::ILogoutCommand>
Commands::CommandFactory::CreateLogoutCommand(std::optional<LogoutOptions> logoutOptions) {
    // Missing options become Default, which is not silent, so a call with nullopt yields a plain
    // LogoutCommand.
    const LogoutOptions options = logoutOptions.value_or(LogoutOptions::Default);
    if (options.SilentLogout) return std::make_shared<LogoutSilentCommand>(services_, options);
    return std::make_shared<LogoutCommand>(services_, options);
}

std::shared_ptr<Commands::IDeleteUserCommand> Commands::CommandFactory::CreateDeleteAccountCommand() {
    // Deletion uses a fixed logout, silent and everywhere, whatever the caller prefers elsewhere.
    // Going through CreateLogoutCommand makes it a LogoutSilentCommand.
    LogoutOptions options;
    options.SilentLogout = true;
    options.LogoutEverywhere = true;
    return std::make_shared<DeleteUserCommand>(services_, CreateLogoutCommand(options));
}

std::shared_ptr<Commands::IMigrateCommand> Commands::CommandFactory::CreateMigrateCommand() {
    return std::make_shared<MigrateCommand>(services_);
}

} // namespace KorvaneModules::AccountModule
