#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "services/profile/ProfileData.h"

#include <memory>
#include <string>

namespace KorvaneModules::AccountModule {

using ProfileBox =
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ProfileSynchronization::IProfile>>>;
using ProfileRequestBox =
    std::shared_ptr<Fibers::EnumeratorResult<ProfileSynchronization::ProfileRequestResult>>;

// What the account and its commands need of the profile's synchronization; the profile package
// provides it.
class IAccountProfileAccess {
public:
    virtual ~IAccountProfileAccess() = default;
    virtual Engine::Signal<>& ProfileSynchronized() = 0;
    // Fetches the cloud profile (creating it from the local one when the back end has none).
    virtual Fibers::Routine Synchronize(ProfileBox result) = 0;
    // The local profile, else the synchronized one, else a new default profile.
    virtual Fibers::Routine EnsureProfileExists(ProfileBox result) = 0;
    virtual bool HasValidLocalProfile() = 0;
    virtual std::shared_ptr<ProfileSynchronization::IProfile> GetLocalProfile() = 0;
    // Updates the profile's name and avatar, or creates the profile with them.
    virtual Fibers::Routine SetProfileInformation(std::string profileName,
                                                  std::shared_ptr<ProfileSynchronization::Avatar> avatar,
                                                  ProfileRequestBox result) = 0;
    // Forgets the cloud copy, so the next synchronization fetches it.
    virtual void ClearCachedCloudProfile() = 0;
    // Forgets the local and the cloud profile.
    virtual void ClearCache() = 0;
};

// No profile package composed: nothing to synchronize or forget, and no profile to change.
class NoAccountProfileAccess final : public IAccountProfileAccess {
public:
    static constexpr const char* NoProfileError = "No profile package is composed";

    Engine::Signal<>& ProfileSynchronized() override { return synchronized_; }
    Fibers::Routine Synchronize(ProfileBox result) override {
        result->value = ProfileSynchronization::Profile::Null();
        co_return;
    }
    Fibers::Routine EnsureProfileExists(ProfileBox result) override {
        result->value = ProfileSynchronization::Profile::Null();
        co_return;
    }
    bool HasValidLocalProfile() override { return false; }
    std::shared_ptr<ProfileSynchronization::IProfile> GetLocalProfile() override {
        return ProfileSynchronization::Profile::Null();
    }
    Fibers::Routine SetProfileInformation(std::string, std::shared_ptr<ProfileSynchronization::Avatar>,
                                          ProfileRequestBox result) override {
        result->value = ProfileSynchronization::ProfileRequestResult{};
        result->value.ReturnCode = KorvaneCloud::RequestManagement::ReturnCode::UnexpectedError;
        result->value.ErrorInfo = NoProfileError;
        co_return;
    }
    void ClearCachedCloudProfile() override {}
    void ClearCache() override {}

private:
    Engine::Signal<> synchronized_;
};

} // namespace KorvaneModules::AccountModule
