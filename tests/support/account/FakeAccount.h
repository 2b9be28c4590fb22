/*
 * Stands in for the account service with state held in public fields that a test sets directly.
 * Getters read those fields, while the routines end at once without touching the fields or the
 * result boxes they are given. The fields are independent of each other, so a test has to set a
 * consistent combination itself.
 */
#pragma once

// An account that answers with the names, the cloud user and device and the login state a test sets,
// and nothing else.
#include "services/account/Account.h"
#include "services/analytics/ExternalAccountRepository.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::AccountModule {

class FakeAccount final : public IAccount {
public:
    // Both accessors return the same event, so a handler added through one also runs when the
    // event is raised through the other.
    UserSynchronization::UserEvent& UserChanged() override { return userEvent_; }
    UserSynchronization::UserEvent& UserUpdated() override { return userEvent_; }
    // Login, logout and profile sync share one signal: raising it through LoggedIn() also reaches
    // handlers added through LoggedOut() or ProfileSynced(). The fake does not raise it on its
    // own.
    Engine::Signal<>& LoggedIn() override { return signal_; }
    Engine::Signal<>& LoggedOut() override { return signal_; }
    Engine::Signal<>& ProfileSynced() override { return signal_; }
    // Either source is enough. With deviceRegistered set and no record, this is true while
    // GetCloudDevice() still returns null.
    bool HasValidCloudDevice() override { return deviceRegistered || cloudDevice != nullptr; }
    std::shared_ptr<DeviceSynchronization::CloudDevice> GetCloudDevice() override { return cloudDevice; }
    bool HasValidCloudUser() override { return cloudUser != nullptr; }
    std::shared_ptr<UserSynchronization::CloudUser> GetCloudUser() override { return cloudUser; }
    // Stays false even when a test sets externalUser, so code that checks here first will not ask
    // for the user.
    bool HasValidExternalUser() override { return false; }
    bool IsInDetachedMode() override { return false; }
    std::shared_ptr<KorvaneModules::Analytics::ExternalUser> GetExternalUser() override {
        return externalUser;
    }
    // The box keeps whatever the caller put in it, so a caller that waits for this routine sees no
    // new profile.
    Fibers::Routine SynchronizeProfile(ProfileBox) override { co_return; }
    Fibers::Routine EnsureProfileExists(ProfileBox) override { co_return; }
    bool HasValidProfile() override { return false; }
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfile> GetProfile() override {
        return KorvaneModules::ProfileSynchronization::Profile::Null();
    }
    Fibers::Routine SetProfileInformation(std::string,
                                          std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar>,
                                          ProfileRequestBox) override {
        co_return;
    }
    // Follows the flag alone: setting cloudUser does not log the user in, and setting loggedIn
    // does not create a user.
    bool IsUserLoggedIn() override { return loggedIn; }
    bool IsLoggedInToPlatform(const std::string&) override { return false; }
    bool IsPlatformSupported(const std::string&) override { return false; }
    // Despite the name, the fields keep their values.
    Fibers::Routine Clear() override { co_return; }
    // Neither sets loggedIn nor writes the result, so a test that needs a login to take effect
    // changes the flag itself.
    Fibers::Routine DoLogin(std::string, std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
    Fibers::Routine DoLogout(std::shared_ptr<Fibers::EnumeratorResult<bool>>,
                             std::optional<LogoutOptions>) override {
        co_return;
    }
    Fibers::Routine DoMigrateAccount(std::string,
                                     std::shared_ptr<Fibers::EnumeratorResult<MigrateResult>>) override {
        co_return;
    }
    Fibers::Routine
    DeleteUser(std::shared_ptr<Fibers::EnumeratorResult<Models::DeleteUserResponse>>) override {
        co_return;
    }
    bool IsAccountTypeEnabled(const std::string&) override { return false; }
    // Empty until the test sets a name, which is distinct from a name that is set to "".
    std::optional<std::string> GetFirstName() override { return firstName; }
    std::optional<std::string> GetDisplayName() override { return displayName; }

    std::optional<std::string> displayName;
    std::optional<std::string> firstName;
    std::shared_ptr<UserSynchronization::CloudUser> cloudUser;
    std::shared_ptr<DeviceSynchronization::CloudDevice> cloudDevice;
    std::shared_ptr<KorvaneModules::Analytics::ExternalUser> externalUser;
    bool loggedIn = false;
    // A registered device without its record, for clients that only ask whether there is one.
    bool deviceRegistered = false;

private:
    UserSynchronization::UserEvent userEvent_;
    Engine::Signal<> signal_;
};

} // namespace KorvaneModules::AccountModule
