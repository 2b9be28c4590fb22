#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "services/account/AccountProfileAccess.h"
#include "services/cloud/sync/CloudSynchronizationController.h"
#include "services/profile/ProfileSynchronization.h"

#include <memory>

namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

namespace Code::BootStrapping {

// The synchronization controller runs a pass after each level; it hears only the end of a session.
class LevelSessionEndedEventsFromLevelSessions final
    : public KorvaneModules::KorvaneCloud::Synchronization::ILevelSessionEndedEvents {
public:
    explicit LevelSessionEndedEventsFromLevelSessions(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
        : levelSessionEvents_(std::move(levelSessionEvents)) {}
    [[nodiscard]] Engine::Subscription AddSessionEnded(std::function<void()> handler) override;

private:
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents_;
};

// The account's view of the player's profile: the profile package's access, with the synchronized
// profile kept by that package. Without a profile package (it failed to build) there is nothing to
// synchronize or forget.
class AccountProfileAccessFromProfiles final : public KorvaneModules::AccountModule::IAccountProfileAccess {
public:
    explicit AccountProfileAccessFromProfiles(
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess)
        : profileAccess_(std::move(profileAccess)) {}
    Engine::Signal<>& ProfileSynchronized() override {
        return profileAccess_ ? profileAccess_->ProfileSynchronized() : none_.ProfileSynchronized();
    }
    Fibers::Routine Synchronize(KorvaneModules::AccountModule::ProfileBox result) override;
    Fibers::Routine EnsureProfileExists(KorvaneModules::AccountModule::ProfileBox result) override;
    bool HasValidLocalProfile() override { return profileAccess_ && profileAccess_->HasValidLocalProfile(); }
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfile> GetLocalProfile() override {
        return profileAccess_ ? profileAccess_->GetLocalProfile() : none_.GetLocalProfile();
    }
    Fibers::Routine
    SetProfileInformation(std::string profileName,
                          std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar> avatar,
                          KorvaneModules::AccountModule::ProfileRequestBox result) override;
    void ClearCachedCloudProfile() override {
        if (profileAccess_) profileAccess_->ClearCachedCloudProfile();
    }
    void ClearCache() override {
        if (profileAccess_) profileAccess_->ClearCache();
    }

private:
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
    KorvaneModules::AccountModule::NoAccountProfileAccess none_;
};

// Built when the cloud stack first asks for what it offers.
class CloudAdaptersComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit CloudAdaptersComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
        : levelSessionEndedEvents(
              std::make_shared<LevelSessionEndedEventsFromLevelSessions>(std::move(levelSessionEvents))) {}

    std::shared_ptr<KorvaneModules::KorvaneCloud::Synchronization::ILevelSessionEndedEvents>
        levelSessionEndedEvents;
};

void RegisterCloudCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::BootStrapping
