/*
 * Keeps the player's team across starts and answers questions about the player as a team member.
 * The cache holds the team in memory, on the device and as an id in the user settings, and at
 * construction compares the two stored ids to use the copy, download the team or settle on none. A
 * new team goes through SetCachedTeam, which writes both stores and then raises the change signal.
 * TeamUserAccount passes that signal on and reads the team from the cache on each request.
 */
#include "social/teams/TeamCache.h"

#include "services/profile/ProfileSynchronization.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::Teams {

std::shared_ptr<TeamDataPersistableState> TeamDataPersistableStateHandler::State() const {
    auto state = userSettings_->GetSettings<TeamDataPersistableState>();
    return state ? state : std::make_shared<TeamDataPersistableState>();
}

std::string TeamDataPersistableStateHandler::Id() const {
    return State()->Id.value_or("");
}

void TeamDataPersistableStateHandler::SetId(const std::string& id) {
    State()->Id = id;
    userSettings_->SaveLocalSettings();
}

bool TeamDataPersistableStateHandler::MigratedIdFromLocalStorageToUserSettings() const {
    return State()->MigratedIdFromLocalStorageToUserSettings;
}

void TeamDataPersistableStateHandler::SetMigratedIdFromLocalStorageToUserSettings(bool migrated) {
    State()->MigratedIdFromLocalStorageToUserSettings = migrated;
    userSettings_->SaveLocalSettings();
}

const std::vector<std::string>& TeamCache::DownloadFields() {
    static const std::vector<std::string> fields{"_id",   "name",          "description", "banner",
                                                 "type",  "requiredLevel", "members",     "membersCount",
                                                 "score", "helps",         "owner"};
    return fields;
}

TeamCache::TeamCache(std::shared_ptr<ITeamFactory> teamFactory, std::shared_ptr<TeamDeviceCopy> deviceCopy,
                     std::shared_ptr<ITeamDataPersistableStateHandler> stateHandler,
                     std::shared_ptr<ITeamRequestFactory> requestFactory,
                     std::shared_ptr<ITeamCacheDetails> cacheDetails)
    : teamFactory_(std::move(teamFactory)), deviceCopy_(std::move(deviceCopy)),
      stateHandler_(std::move(stateHandler)), requestFactory_(std::move(requestFactory)),
      cacheDetails_(std::move(cacheDetails)), cachedTeam_(Team::Null()) {
    Load();
}

TeamCache::~TeamCache() {
    // The routine uses this object when it resumes, so it is stopped before any member is
    // destroyed.
    migrationFiber_.Terminate();
}

void TeamCache::SetCachedTeam(std::shared_ptr<ITeam> team) {
    // Null becomes the empty team here, so the lines below and callers of GetCachedTeam can
    // dereference the result.
    cachedTeam_ = team ? std::move(team) : Team::Null();
    stateHandler_->SetId(cachedTeam_->Id());
    deviceCopy_->Save(*cachedTeam_->GetData());
    // Raised last, so that a listener calling GetCachedTeam finds the new team, with both stores
    // already written.
    teamCacheChanged_.Raise();
}

void TeamCache::Load() {
    storedTeam_ = std::make_shared<TeamData>(deviceCopy_->Load());
    const std::string storedId = storedTeam_->Id.value_or("");
    // Once migrated, the settings id decides and a matching device copy just saves a request.
    // Settings t1 with copy t1 uses the copy at once; settings t1 with copy t2 downloads t1.
    if (cacheDetails_ && cacheDetails_->UseUserSettingsForCache() &&
        stateHandler_->MigratedIdFromLocalStorageToUserSettings()) {
        const std::string settingsId = stateHandler_->Id();
        // An empty settings id means no team, whatever the copy holds; cachedTeam_ is still the
        // empty team the constructor set.
        if (settingsId.empty()) return;
        if (settingsId == storedId) {
            cachedTeam_ = teamFactory_->CreateTeam(storedTeam_);
            return;
        }
        Download(settingsId);
        return;
    }
    // On this path the copy's id comes first, but its team is downloaded rather than used, and the
    // id reaches the settings when SetCachedTeam runs on success.
    if (!storedId.empty()) {
        Download(storedId);
        return;
    }
    // A missing or tampered device copy must not lose the id the user settings still hold: the
    // team is fetched again instead of being cleared.
    if (const std::string settingsId = stateHandler_->Id(); !settingsId.empty()) {
        Download(settingsId);
        return;
    }
    SetCachedTeam(Team::Null());
    stateHandler_->SetMigratedIdFromLocalStorageToUserSettings(true);
}

void TeamCache::Download(std::string teamId) {
    // One download at a time: a running one is stopped, so its late answer cannot replace the
    // newer team.
    if (!migrationFiber_.IsTerminated()) migrationFiber_.Terminate();
    migrationFiber_.Start(DownloadRoutine(std::move(teamId)));
}

// teamId is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once co_yield suspends.
Fibers::Routine TeamCache::DownloadRoutine(std::string teamId) {
    auto request = requestFactory_->CreateGetTeamRequest(teamId, DownloadFields());
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GetTeamResult>>>();
    co_yield request->Execute(result);
    const bool success = result->value && result->value->DidCompleteWithoutErrors() && result->value->Team;
    if (success) SetCachedTeam(result->value->Team);
    // Set after SetCachedTeam has stored the id. A failed request clears the flag and leaves the
    // team and the copy as they were, so the next start goes by the copy's id first.
    stateHandler_->SetMigratedIdFromLocalStorageToUserSettings(success);
}

TeamUserAccount::TeamUserAccount(std::shared_ptr<ProfileSynchronization::IProfileAccess> account,
                                 std::shared_ptr<ITeamUserFactory> teamUserFactory,
                                 std::shared_ptr<ITeamCache> teamCache)
    : account_(std::move(account)), teamUserFactory_(std::move(teamUserFactory)),
      teamCache_(std::move(teamCache)) {
    subscription_ = teamCache_->TeamCacheChanged().Subscribe([this] { teamChanged_.Raise(); });
}

std::string TeamUserAccount::MyProfileId() const {
    auto profile = account_ ? account_->GetLocalProfile() : nullptr;
    return profile ? profile->Id() : "";
}

std::string TeamUserAccount::MyCountry() const {
    auto profile = account_ ? account_->GetLocalProfile() : nullptr;
    return profile ? profile->Country() : "";
}

std::shared_ptr<ITeamUser> TeamUserAccount::MyTeamUser() const {
    auto profile = account_ ? account_->GetLocalProfile() : nullptr;
    auto data = TeamUserData::CreateFromProfileData(profile ? *profile->GetProfileData()
                                                            : *ProfileData::MakeNullRecord());
    return teamUserFactory_->CreateTeamUserWithTeam(data, MyTeam());
}

// The settings change the cached team object in place; handing it back to SetCachedTeam is what
// stores it and tells listeners.
void TeamUserAccount::UpdateMyTeamSettingsLocally(const TeamSettings& settings) {
    auto team = MyTeam();
    team->ApplyTeamSettings(&settings);
    teamCache_->SetCachedTeam(team);
}

} // namespace KorvaneModules::Teams
