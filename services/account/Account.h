/*
 * Gives callers one entry point for the player's device, cloud user, external account and profile.
 * The short queries defined here are forwarded to the caches and the profile access, so the
 * answers follow those objects and no copy has to be refreshed. Longer operations are handed out
 * as routines: the caller passes a shared result box, runs the routine and reads the box once the
 * routine has ended. Changes are announced through signals that the account owns and exposes by
 * reference. The monitors depend on IAccount, so they do not need the concrete class.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "services/account/AccountCommands.h"
#include "services/account/AccountProfileAccess.h"
#include "services/cloud/sync/DeviceRegistration.h"
#include "services/cloud/sync/UserClearing.h"
#include "services/cloud/sync/UserRegistration.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::SharedViewControllers {
// A forward declaration is enough here because the class is only named inside a shared_ptr. A
// source file that calls the spinner needs its full header.
class ISpinnerViewController;
}
namespace KorvaneModules::Analytics {
class IExternalAccountRepository;
struct ExternalUser;
} // namespace KorvaneModules::Analytics

namespace KorvaneModules::AccountModule {

// Turns a text key into the text to show. It is an interface so that Account does not depend on
// where the translations come from.
class ILocalizationService {
public:
    virtual ~ILocalizationService() = default;
    virtual std::string Localize(const std::string& key) = 0;
};

// The translation in the empty context, or the key itself.
class StaticLocalizationService final : public ILocalizationService {
public:
    std::string Localize(const std::string& key) override;
};

// Who the player is on the back end, and the routines that change it. Keeps no state of its own.
// Its profile operations go to the profile package (through IAccountProfileAccess).
class IAccount {
public:
    virtual ~IAccount() = default;
    // The events are returned by reference to objects inside the account, so a reference must not
    // be used after the account is gone.
    virtual UserSynchronization::UserEvent& UserChanged() = 0;
    virtual UserSynchronization::UserEvent& UserUpdated() = 0;
    virtual Engine::Signal<>& LoggedIn() = 0;
    virtual Engine::Signal<>& LoggedOut() = 0;
    virtual Engine::Signal<>& ProfileSynced() = 0;
    virtual bool HasValidCloudDevice() = 0;
    virtual std::shared_ptr<DeviceSynchronization::CloudDevice> GetCloudDevice() = 0;
    // Answers for the cached user. GetCloudUser can be asked without it, but then the caller has
    // to check for null, as the monitor for failed authentication does.
    virtual bool HasValidCloudUser() = 0;
    virtual std::shared_ptr<UserSynchronization::CloudUser> GetCloudUser() = 0;
    virtual bool HasValidExternalUser() = 0;
    virtual bool IsInDetachedMode() = 0;
    virtual std::shared_ptr<KorvaneModules::Analytics::ExternalUser> GetExternalUser() = 0;
    // The box is a shared pointer because the routine may finish long after the call that created
    // it. Both the caller and the routine keep it alive.
    virtual Fibers::Routine SynchronizeProfile(ProfileBox result) = 0;
    virtual Fibers::Routine EnsureProfileExists(ProfileBox result) = 0;
    virtual bool HasValidProfile() = 0;
    virtual std::shared_ptr<ProfileSynchronization::IProfile> GetProfile() = 0;
    virtual Fibers::Routine SetProfileInformation(std::string profileName,
                                                  std::shared_ptr<ProfileSynchronization::Avatar> avatar,
                                                  ProfileRequestBox result) = 0;
    virtual bool IsUserLoggedIn() = 0;
    virtual bool IsLoggedInToPlatform(const std::string& platform) = 0;
    virtual bool IsPlatformSupported(const std::string& platform) = 0;
    virtual Fibers::Routine Clear() = 0;
    // The account type is taken by value. A coroutine keeps its parameters in its own frame, and a
    // reference to a caller's temporary would dangle after the first suspension.
    virtual Fibers::Routine DoLogin(std::string externalAccountType,
                                    std::shared_ptr<Fibers::EnumeratorResult<bool>> enumeratorResult) = 0;
    // Success or failure arrives in enumeratorResult, so a caller that has to react to a refused
    // logout must keep its own pointer to the box.
    virtual Fibers::Routine DoLogout(std::shared_ptr<Fibers::EnumeratorResult<bool>> enumeratorResult,
                                     std::optional<LogoutOptions> logoutOptions) = 0;
    // The outcome is a state and not a bool, because a switch of accounts can end in several ways
    // that a caller may want to tell apart.
    virtual Fibers::Routine
    DoMigrateAccount(std::string toExternalAccountType,
                     std::shared_ptr<Fibers::EnumeratorResult<MigrateResult>> result) = 0;
    // The response has separate flags for the logout and the deletion. A logout that worked
    // followed by a deletion that failed is a possible outcome, and the player is then logged out
    // while the deletion did not go through.
    virtual Fibers::Routine
    DeleteUser(std::shared_ptr<Fibers::EnumeratorResult<Models::DeleteUserResponse>> enumeratorResult) = 0;
    virtual bool IsAccountTypeEnabled(const std::string& accountType) = 0;
    // No value means that there is no name to show, which callers must handle separately from an
    // empty string.
    virtual std::optional<std::string> GetFirstName() = 0;
    virtual std::optional<std::string> GetDisplayName() = 0;
};

class Account final : public IAccount {
public:
    // Ten collaborators come in and nine are kept. No member holds userEvents, so whatever the
    // account needs from it has to be set up during construction.
    Account(std::shared_ptr<UserSynchronization::IUserCache> userCache,
            std::shared_ptr<UserSynchronization::IUserState> userState,
            std::shared_ptr<UserSynchronization::IUserEvents> userEvents,
            std::shared_ptr<DeviceSynchronization::IDeviceCache> deviceCache,
            std::shared_ptr<DeviceSynchronization::IDeviceState> deviceState,
            std::shared_ptr<IAccountProfileAccess> profileAccess,
            std::shared_ptr<Commands::ICommandFactory> commandFactory,
            std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository,
            std::shared_ptr<SharedViewControllers::ISpinnerViewController> spinnerViewController,
            std::shared_ptr<ILocalizationService> localizationService);

    UserSynchronization::UserEvent& UserChanged() override { return userChanged_; }
    UserSynchronization::UserEvent& UserUpdated() override { return userUpdated_; }
    Engine::Signal<>& LoggedIn() override { return loggedIn_; }
    Engine::Signal<>& LoggedOut() override { return loggedOut_; }
    Engine::Signal<>& ProfileSynced() override { return profileSynced_; }
    // Not part of IAccount, so a listener for deletions needs the concrete Account.
    Engine::Signal<>& UserDeleted() { return userDeleted_; }
    bool HasValidCloudDevice() override { return deviceCache_->HasValidDevice(); }
    std::shared_ptr<DeviceSynchronization::CloudDevice> GetCloudDevice() override {
        return deviceCache_->GetDevice();
    }
    bool HasValidCloudUser() override { return userCache_->HasValidUser(); }
    std::shared_ptr<UserSynchronization::CloudUser> GetCloudUser() override { return userCache_->GetUser(); }
    bool HasValidExternalUser() override;
    bool IsInDetachedMode() override;
    std::shared_ptr<KorvaneModules::Analytics::ExternalUser> GetExternalUser() override;
    // A plain function, not a coroutine: it returns the profile access's own routine, so no extra
    // frame of the account sits in between. The box is moved on because it is not needed here
    // afterwards.
    Fibers::Routine SynchronizeProfile(ProfileBox result) override {
        return profileAccess_->Synchronize(std::move(result));
    }
    Fibers::Routine EnsureProfileExists(ProfileBox result) override {
        return profileAccess_->EnsureProfileExists(std::move(result));
    }
    bool HasValidProfile() override { return profileAccess_->HasValidLocalProfile(); }
    std::shared_ptr<ProfileSynchronization::IProfile> GetProfile() override {
        return profileAccess_->GetLocalProfile();
    }
    // All three arguments are moved straight into the profile access, which fills the box. The
    // account adds no check of the name or the avatar.
    Fibers::Routine SetProfileInformation(std::string profileName,
                                          std::shared_ptr<ProfileSynchronization::Avatar> avatar,
                                          ProfileRequestBox result) override {
        return profileAccess_->SetProfileInformation(std::move(profileName), std::move(avatar),
                                                     std::move(result));
    }
    bool IsUserLoggedIn() override;
    bool IsLoggedInToPlatform(const std::string& platform) override;
    bool IsPlatformSupported(const std::string& platform) override;
    Fibers::Routine Clear() override;
    Fibers::Routine DoLogin(std::string externalAccountType,
                            std::shared_ptr<Fibers::EnumeratorResult<bool>> enumeratorResult) override;
    Fibers::Routine DoLogout(std::shared_ptr<Fibers::EnumeratorResult<bool>> enumeratorResult,
                             std::optional<LogoutOptions> logoutOptions) override;
    Fibers::Routine
    DoMigrateAccount(std::string toExternalAccountType,
                     std::shared_ptr<Fibers::EnumeratorResult<MigrateResult>> result) override;
    Fibers::Routine DeleteUser(
        std::shared_ptr<Fibers::EnumeratorResult<Models::DeleteUserResponse>> enumeratorResult) override;
    bool IsAccountTypeEnabled(const std::string& accountType) override;
    std::optional<std::string> GetFirstName() override;
    std::optional<std::string> GetDisplayName() override;

private:
    // Shows the spinner; the routine then yields CloseSpinner() as its fiber's exit handler.
    void ShowSpinner(const std::string& text);
    Fibers::Fiber::OnExit CloseSpinner();

    // These signals belong to the account itself. Subscribers attach to them and not to the
    // services behind the account, so those services can stay hidden.
    UserSynchronization::UserEvent userChanged_;
    UserSynchronization::UserEvent userUpdated_;
    Engine::Signal<> loggedIn_;
    Engine::Signal<> loggedOut_;
    Engine::Signal<> profileSynced_;
    Engine::Signal<> userDeleted_;
    std::shared_ptr<UserSynchronization::IUserCache> userCache_;
    std::shared_ptr<UserSynchronization::IUserState> userState_;
    std::shared_ptr<DeviceSynchronization::IDeviceCache> deviceCache_;
    std::shared_ptr<DeviceSynchronization::IDeviceState> deviceState_;
    std::shared_ptr<IAccountProfileAccess> profileAccess_;
    std::shared_ptr<Commands::ICommandFactory> commandFactory_;
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository_;
    std::shared_ptr<SharedViewControllers::ISpinnerViewController> spinnerViewController_;
    std::shared_ptr<ILocalizationService> localizationService_;
    // Members are destroyed in reverse order of declaration, so these subscriptions go first,
    // while the signals and services above still exist. Keep them last when adding fields.
    Engine::Subscription userChangedForward_;
    Engine::Subscription userUpdatedForward_;
    Engine::Subscription profileSyncedForward_;
};

} // namespace KorvaneModules::AccountModule
