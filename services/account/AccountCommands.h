/*
 * Declares the account commands, their option and result types, the analytics events for deletion
 * and the factory that creates the commands. A caller asks ICommandFactory for a command, runs the
 * routine it returns and reads the result box afterwards. The commands share one bundle of
 * services, CommandServices, which the factory copies into each of them. Callers see the
 * interfaces, so a command can be replaced without touching them.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "services/account/AccountProfileAccess.h"
#include "services/cloud/sync/DeviceRegistration.h"
#include "services/cloud/sync/UserClearing.h"
#include "services/cloud/sync/UserRegistration.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::Analytics {
// Only named inside a shared_ptr here, so the full header is left to the source files that call
// it.
class IExternalAccountRepository;
}

namespace KorvaneModules::AccountModule {

// What a logout of the account does; absent options stand for Default.
struct LogoutOptions {
    // Makes the factory choose LogoutSilentCommand, and with it the external accounts' silent
    // logout.
    bool SilentLogout = false;
    // Passed on twice by a logout: to the external accounts and to the clearing of the cloud user.
    // True by default, so a logout limited to this device has to ask for it.
    bool LogoutEverywhere = true;
    bool ForceLogoutFromDetachedAccount = false;
    static const LogoutOptions Default;
};

// How a migration ended. It starts as Success, so code that fills it must set the state on every
// failing path.
struct MigrateResult {
    // The numbers are written out, so a state added in the middle does not shift the others.
    enum class StateEnum : std::int32_t {
        Success = 0,
        NotLoggedInExternally = 1,
        // Covers two cases: the target is the account type already in use, or the registration
        // answered that the migration is blocked.
        AlreadyLoggedInToThisAccountType = 2,
        ExternalLoginFailed = 3,
        // The external login worked but the cloud user did not move. This stands for every
        // registration state other than Success and MigrationBlocked.
        QumoLoginFailed = 4,
    };
    StateEnum State = StateEnum::Success;
};

namespace Models {

// The flags follow the order of the steps: deleteUserSucceeded can be true only when
// logoutSucceeded is true, because the deletion starts after the logout.
struct DeleteUserResponse {
    bool logoutSucceeded = false;
    bool deleteUserSucceeded = false;
    // Can be unset although nothing was deleted, for instance when there was no valid user. Judge
    // the outcome by the flags, not by this text.
    std::optional<std::string> error;
};

} // namespace Models

namespace Analytics {

// Keeps the delete command independent of the analytics events. The account type may be an empty
// string, which the command passes when the user has none.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportDeleteAccountFail(const std::string& failReason, const std::string& accountType) = 0;
    virtual void ReportDeleteAccountSucceed(const std::string& accountType) = 0;
};

// Copies its texts into fields, so the event can outlive the strings it was built from.
class DeleteAccountFailedAnalyticEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "deleteAccountFailed";
    DeleteAccountFailedAnalyticEvent(std::string failReason, std::string accountType)
        : FailReason(std::move(failReason)), AccountType(std::move(accountType)) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string FailReason;
    std::string AccountType;
};

class DeleteAccountSucceedAnalyticEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "deleteAccountSucceed";
    explicit DeleteAccountSucceedAnalyticEvent(std::string accountType)
        : AccountType(std::move(accountType)) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string AccountType;
};

// Wraps each report in a new event object and hands it to the analytics service, which must be set
// because it is used without a check.
class AccountsAnalyticsReporter final : public IAnalyticsReporter {
public:
    explicit AccountsAnalyticsReporter(std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void ReportDeleteAccountFail(const std::string& failReason, const std::string& accountType) override;
    void ReportDeleteAccountSucceed(const std::string& accountType) override;

private:
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

} // namespace Analytics

namespace Commands {

// Brackets an external login, so that coming back from the external login screen is not taken
// for the app returning to the foreground.
class ISessionHandler {
public:
    virtual ~ISessionHandler() = default;
    virtual void PushIgnoreAppResume() = 0;
    virtual void PopIgnoreAppResume() = 0;
};

// Does nothing on purpose. LoginCommand calls its session handler without a null check, so a setup
// with no handler needs an object like this one.
class NullSessionHandler final : public ISessionHandler {
public:
    void PushIgnoreAppResume() override {}
    void PopIgnoreAppResume() override {}
};

// The box ends up true only if the cloud user was registered; an external login alone is not
// enough.
class ILoginCommand {
public:
    virtual ~ILoginCommand() = default;
    virtual Fibers::Routine Run(std::string externalAccountType,
                                std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

// The box must not be null, because the command reads it to decide whether to go on and clear the
// user.
class ILogoutCommand {
public:
    virtual ~ILogoutCommand() = default;
    virtual Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

class IDeleteUserCommand {
public:
    virtual ~IDeleteUserCommand() = default;
    virtual Fibers::Routine
    Run(std::shared_ptr<Fibers::EnumeratorResult<Models::DeleteUserResponse>> result) = 0;
};

class IMigrateCommand {
public:
    virtual ~IMigrateCommand() = default;
    virtual Fibers::Routine Run(std::string targetExternalAccountType,
                                std::shared_ptr<Fibers::EnumeratorResult<MigrateResult>> result) = 0;
};

// Everything a command may drive; each command takes what it needs.
struct CommandServices {
    // The commands use these pointers without checking them, so fill in all that a command needs
    // before building the factory. Copying the struct copies the pointers, and the commands then
    // work on the same service objects.
    std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator;
    std::shared_ptr<UserSynchronization::IUserRegistrator> userRegistrator;
    std::shared_ptr<IAccountProfileAccess> profileAccess;
    std::shared_ptr<UserSynchronization::IUserState> userState;
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository;
    std::shared_ptr<UserSynchronization::UserDeletion::IUserDeletion> userDeletion;
    std::shared_ptr<UserSynchronization::IUserCache> userCache;
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<ISessionHandler> sessionHandler;
};

class LoginCommand final : public ILoginCommand {
public:
    explicit LoginCommand(const CommandServices& services) : services_(services) {}
    Fibers::Routine Run(std::string externalAccountType,
                        std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    // A copy, so the services stay alive as long as the command. The routine from Run reads this
    // member through the command, so the command itself must be kept until the routine has ended.
    CommandServices services_;
};

class LogoutCommand : public ILogoutCommand {
public:
    // Makes a command that is not silent, whatever options.SilentLogout says. The class decides,
    // not the option, and the factory keeps the two in step.
    LogoutCommand(const CommandServices& services, LogoutOptions options)
        : LogoutCommand(services, options, false) {}
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;
    const LogoutOptions& Options() const { return options_; }
    bool IsSilent() const { return silent_; }

protected:
    // For the silent subclass, which shares Run and differs in this flag alone.
    LogoutCommand(const CommandServices& services, LogoutOptions options, bool silent)
        : services_(services), options_(options), silent_(silent) {}

private:
    CommandServices services_;
    LogoutOptions options_;
    bool silent_;
};

// The same, through the external accounts' silent logout.
class LogoutSilentCommand final : public LogoutCommand {
public:
    LogoutSilentCommand(const CommandServices& services, LogoutOptions options)
        : LogoutCommand(services, options, true) {}
};

// Logs out first and deletes afterwards, with the logout supplied from outside so that its options
// are chosen by the factory.
class DeleteUserCommand final : public IDeleteUserCommand {
public:
    DeleteUserCommand(const CommandServices& services, std::shared_ptr<ILogoutCommand> logoutCommand)
        : services_(services), logoutCommand_(std::move(logoutCommand)) {}
    Fibers::Routine
    Run(std::shared_ptr<Fibers::EnumeratorResult<Models::DeleteUserResponse>> result) override;

private:
    CommandServices services_;
    // Must not be null. Its routine runs inside this command's own, so holding it here keeps it
    // alive for that time.
    std::shared_ptr<ILogoutCommand> logoutCommand_;
};

// Moves the cloud user from the current external account to another type and then ends the login
// that is no longer wanted.
class MigrateCommand final : public IMigrateCommand {
public:
    explicit MigrateCommand(const CommandServices& services) : services_(services) {}
    Fibers::Routine Run(std::string targetExternalAccountType,
                        std::shared_ptr<Fibers::EnumeratorResult<MigrateResult>> result) override;

private:
    // Takes the type by value, since the routine's frame must own the text while it is suspended.
    Fibers::Routine LogoutFromExternalAccountOfType(std::string accountType);
    CommandServices services_;
};

class ICommandFactory {
public:
    virtual ~ICommandFactory() = default;
    virtual std::shared_ptr<ILoginCommand> CreateLoginCommand() = 0;
    virtual std::shared_ptr<ILogoutCommand>
    CreateLogoutCommand(std::optional<LogoutOptions> logoutOptions) = 0;
    virtual std::shared_ptr<IDeleteUserCommand> CreateDeleteAccountCommand() = 0;
    virtual std::shared_ptr<IMigrateCommand> CreateMigrateCommand() = 0;
};

// Creates a new command on each call, so two operations do not share a command object.
class CommandFactory final : public ICommandFactory {
public:
    explicit CommandFactory(CommandServices services) : services_(std::move(services)) {}
    std::shared_ptr<ILoginCommand> CreateLoginCommand() override;
    std::shared_ptr<ILogoutCommand> CreateLogoutCommand(std::optional<LogoutOptions> logoutOptions) override;
    std::shared_ptr<IDeleteUserCommand> CreateDeleteAccountCommand() override;
    std::shared_ptr<IMigrateCommand> CreateMigrateCommand() override;

private:
    CommandServices services_;
};

} // namespace Commands

} // namespace KorvaneModules::AccountModule
