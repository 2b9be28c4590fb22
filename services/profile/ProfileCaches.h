#pragma once

#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "platform/engine/core/Signal.h"
#include "services/profile/ProfileData.h"

#include <memory>

namespace KorvaneModules::ProfileSynchronization {

class IProfileCache {
public:
    virtual ~IProfileCache() = default;
    virtual bool HasValidProfile() = 0;
    virtual std::shared_ptr<IProfile> GetProfile() = 0;
    virtual void SetProfile(std::shared_ptr<IProfile> profile) = 0;
    virtual void Clear() = 0;
};

// The local copy, kept in a signed prefs entry; every change writes it.
class LocalProfileCache final : public IProfileCache {
public:
    static constexpr const char* Domain = "ProfileSynchronization";
    static constexpr const char* Key = "localProfileStorage";

    // Loads the stored copy; a copy without an id is replaced by the null record.
    explicit LocalProfileCache(std::shared_ptr<KorvanePrefs::ILocalStorageObject<ProfileData>> storage);

    bool HasValidProfile() override { return Profile::IsValid(profile_); }
    std::shared_ptr<IProfile> GetProfile() override { return profile_; }
    void SetProfile(std::shared_ptr<IProfile> profile) override;
    void Clear() override { SetProfile(Profile::Null()); }

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<ProfileData>> storage_;
    std::shared_ptr<IProfile> profile_ = Profile::Null();
};

// The copy last received from the back end, in memory only: invalid at every start.
class CloudProfileCache final : public IProfileCache {
public:
    bool HasValidProfile() override { return Profile::IsValid(profile_); }
    std::shared_ptr<IProfile> GetProfile() override { return profile_; }
    void SetProfile(std::shared_ptr<IProfile> profile) override {
        profile_ = profile ? std::move(profile) : Profile::Null();
    }
    void Clear() override { profile_ = Profile::Null(); }

private:
    std::shared_ptr<IProfile> profile_ = Profile::Null();
};

// The event raised after a profile update, shared by the update command and the access facade.
class ProfileEvents {
public:
    Engine::Signal<>& ProfileUpdated() { return profileUpdated_; }
    void InvokeUpdated() { profileUpdated_.Raise(); }

private:
    Engine::Signal<> profileUpdated_;
};

} // namespace KorvaneModules::ProfileSynchronization
