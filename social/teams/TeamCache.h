/*
 * Declares the player's cached team, the stored id behind it, and the account view that answers
 * for the player's own membership. TeamCache reads its stores once, in its constructor; after that
 * GetCachedTeam answers from memory and SetCachedTeam replaces the team. TeamUserAccount keeps no
 * team itself and forwards the cache's change signal. A download may finish after construction, so
 * users need to listen for changes as well as read the first value.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "platform/engine/core/Signal.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/TeamRequests.h"

#include <memory>
#include <string>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
}

namespace KorvaneModules::Teams {

class ITeamDataPersistableStateHandler {
public:
    virtual ~ITeamDataPersistableStateHandler() = default;
    virtual std::string Id() const = 0;
    virtual void SetId(const std::string& id) = 0;
    // True makes the settings id outrank the device copy at load, provided the cache details allow
    // it; a failed download sets it back to false.
    virtual bool MigratedIdFromLocalStorageToUserSettings() const = 0;
    virtual void SetMigratedIdFromLocalStorageToUserSettings(bool migrated) = 0;
};

// Every write saves the local user settings at once.
class TeamDataPersistableStateHandler final : public ITeamDataPersistableStateHandler {
public:
    explicit TeamDataPersistableStateHandler(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}
    std::string Id() const override;
    void SetId(const std::string& id) override;
    bool MigratedIdFromLocalStorageToUserSettings() const override;
    void SetMigratedIdFromLocalStorageToUserSettings(bool migrated) override;

private:
    std::shared_ptr<TeamDataPersistableState> State() const;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

using TeamDeviceCopy = KorvanePrefs::ILocalStorageObject<TeamData>;

class ITeamCache {
public:
    virtual ~ITeamCache() = default;
    virtual Engine::Signal<>& TeamCacheChanged() = 0;
    // Never null: the empty team stands for no team.
    virtual std::shared_ptr<ITeam> GetCachedTeam() const = 0;
    // Null is accepted and stored as the empty team. The change signal is raised even if the same
    // team is set again.
    virtual void SetCachedTeam(std::shared_ptr<ITeam> team) = 0;
};

// The player's team, known at once from the device copy or the user-settings id, and fetched in
// the background where the two disagree.
class TeamCache final : public ITeamCache {
public:
    // The team fields asked for in a download; one left out here is not requested.
    static const std::vector<std::string>& DownloadFields();

    TeamCache(std::shared_ptr<ITeamFactory> teamFactory, std::shared_ptr<TeamDeviceCopy> deviceCopy,
              std::shared_ptr<ITeamDataPersistableStateHandler> stateHandler,
              std::shared_ptr<ITeamRequestFactory> requestFactory,
              std::shared_ptr<ITeamCacheDetails> cacheDetails);
    ~TeamCache() override;

    Engine::Signal<>& TeamCacheChanged() override { return teamCacheChanged_; }
    std::shared_ptr<ITeam> GetCachedTeam() const override { return cachedTeam_; }
    void SetCachedTeam(std::shared_ptr<ITeam> team) override;
    // While this is true after a start, GetCachedTeam may still give the empty team, so an empty
    // answer does not yet mean the player has no team.
    bool IsDownloading() const { return !migrationFiber_.IsTerminated(); }

private:
    void Load();
    void Download(std::string teamId);
    Fibers::Routine DownloadRoutine(std::string teamId);

    Engine::Signal<> teamCacheChanged_;
    std::shared_ptr<ITeamFactory> teamFactory_;
    std::shared_ptr<TeamDeviceCopy> deviceCopy_;
    std::shared_ptr<ITeamDataPersistableStateHandler> stateHandler_;
    std::shared_ptr<ITeamRequestFactory> requestFactory_;
    std::shared_ptr<ITeamCacheDetails> cacheDetails_;
    // Runs the download and nothing else; Download stops it before starting it again.
    Fibers::Fiber migrationFiber_{Fibers::FiberBucket::Update};
    // The device copy as read at load; SetCachedTeam does not refresh it.
    std::shared_ptr<TeamData> storedTeam_;
    std::shared_ptr<ITeam> cachedTeam_;
};

class ITeamUserAccount {
public:
    virtual ~ITeamUserAccount() = default;
    virtual Engine::Signal<>& TeamChanged() = 0;
    virtual std::string MyProfileId() const = 0;
    virtual std::string MyCountry() const = 0;
    virtual std::shared_ptr<ITeamUser> MyTeamUser() const = 0;
    virtual std::shared_ptr<ITeam> MyTeam() const = 0;
    virtual bool IsTeamMember() const = 0;
    virtual bool IsTeamOwner() const = 0;
    virtual void UpdateMyTeamSettingsLocally(const TeamSettings& settings) = 0;
};

class TeamUserAccount final : public ITeamUserAccount {
public:
    TeamUserAccount(std::shared_ptr<ProfileSynchronization::IProfileAccess> account,
                    std::shared_ptr<ITeamUserFactory> teamUserFactory, std::shared_ptr<ITeamCache> teamCache);
    Engine::Signal<>& TeamChanged() override { return teamChanged_; }
    std::string MyProfileId() const override;
    std::string MyCountry() const override;
    std::shared_ptr<ITeamUser> MyTeamUser() const override;
    std::shared_ptr<ITeam> MyTeam() const override { return teamCache_->GetCachedTeam(); }
    // An empty team id is what marks a player without a team.
    bool IsTeamMember() const override { return !MyTeam()->Id().empty(); }
    bool IsTeamOwner() const override { return MyTeam()->OwnerId() == MyProfileId(); }
    void UpdateMyTeamSettingsLocally(const TeamSettings& settings) override;
    std::shared_ptr<ProfileSynchronization::IProfileAccess> MyAccount() const { return account_; }

private:
    Engine::Signal<> teamChanged_;
    // May be null or have no local profile; the getters then fall back to empty strings and the
    // null record.
    std::shared_ptr<ProfileSynchronization::IProfileAccess> account_;
    std::shared_ptr<ITeamUserFactory> teamUserFactory_;
    std::shared_ptr<ITeamCache> teamCache_;
    // Declared last and so destroyed first, before teamChanged_, which its callback raises through
    // this.
    Engine::Subscription subscription_;
};

} // namespace KorvaneModules::Teams
