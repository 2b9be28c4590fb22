/*
 * Sends team events to analytics and brings the cached team in line with the server. A reporter
 * call builds an event, and the event's Parameters() lists what it carries. TeamSynchronizer
 * fetches the player's team, replaces the cached one, passes the id to the status updater and
 * signals last; the status updater also fetches the id itself at boot or resume. The routines
 * yield while a cloud call runs, so state read before a yield may be out of date after it.
 * SynchronizerBase puts a start and an end signal around the work of a derived class.
 */
#include "social/teams/TeamOperations.h"

#include "base/logging/Log.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "services/profile/ProfileSynchronization.h"

namespace KorvaneModules::Teams {

using JSON::Value;
using KorvaneAnalytics::EventParameter;

// In this code the third value is true for parameters that are sent every time and false for those
// left out when they have no value.
std::vector<EventParameter> TeamEventBase::Parameters() const {
    return {{"TeamId", Value(TeamId), true}};
}

std::vector<EventParameter> TeamSettingsEvent::Parameters() const {
    // Starting from the base list keeps TeamId in the event; the derived events that extend it
    // work the same way.
    auto parameters = TeamEventBase::Parameters();
    parameters.push_back({"TeamName", Value(TeamName), true});
    parameters.push_back({"TeamDescription", Value(TeamDescription), true});
    parameters.push_back({"TeamBannerId", Value(TeamBannerId), true});
    parameters.push_back({"TeamType", Value(TeamType), true});
    parameters.push_back({"LevelRequirement", Value(LevelRequirement), true});
    return parameters;
}

std::vector<EventParameter> JoinTeamRequestedEvent::Parameters() const {
    auto parameters = TeamEventBase::Parameters();
    parameters.push_back({"TeamName", Value(TeamName), true});
    parameters.push_back({"RequestType", Value(RequestType), true});
    parameters.push_back({"JoinerProfileId", Value(JoinerProfileId), true});
    return parameters;
}

std::vector<EventParameter> TeamJoinedEvent::Parameters() const {
    auto parameters = TeamEventBase::Parameters();
    parameters.push_back({"RequestType", Value(RequestType), true});
    parameters.push_back({"TeamSize", Value(TeamSize), true});
    parameters.push_back({"JoinerProfileId", Value(JoinerProfileId), true});
    return parameters;
}

std::vector<EventParameter> TeamLeftEvent::Parameters() const {
    auto parameters = TeamEventBase::Parameters();
    parameters.push_back({"ReasonLeft", Value(ReasonLeft), true});
    // An unknown size is left out instead of being sent as 0, which would read as a real count.
    if (TeamSize) parameters.push_back({"TeamSize", Value(*TeamSize), false});
    parameters.push_back({"LeaverProfileId", Value(LeaverProfileId), true});
    return parameters;
}

std::vector<EventParameter> TeamActivityEvent::Parameters() const {
    auto parameters = TeamEventBase::Parameters();
    parameters.push_back({"ActivityId", Value(ActivityId), true});
    parameters.push_back({"ActivityType", Value(ActivityType), true});
    parameters.push_back({"ActivityState", Value(ActivityState), true});
    return parameters;
}

void AnalyticsReporter::TeamCreated(const std::string& teamId, const TeamSettings& settings,
                                    const std::string& /*creatorId: not reported*/) {
    // Settings hold the zero-based level, while the event carries the one players see: a
    // RequiredLevel of 4 is reported as 5 with HumanNumberConverter.
    analytics->LogEvent(std::make_shared<TeamCreatedEvent>(
        teamId, settings, humanNumberConverter->GetHumanNumber(settings.RequiredLevel)));
}

void AnalyticsReporter::JoinTeamRequested(const std::string& teamId, const std::string& teamName,
                                          const std::string& requestType, const std::string& joinerId) {
    analytics->LogEvent(std::make_shared<JoinTeamRequestedEvent>(teamId, teamName, requestType, joinerId));
}

void AnalyticsReporter::TeamJoined(const std::string& teamId, const std::string& requestType,
                                   std::int32_t teamSize, const std::string& joinerId) {
    analytics->LogEvent(std::make_shared<TeamJoinedEvent>(teamId, requestType, teamSize, joinerId));
}

void AnalyticsReporter::TeamUpdated(const std::string& teamId, const TeamSettings& settings) {
    analytics->LogEvent(std::make_shared<TeamUpdatedEvent>(
        teamId, settings, humanNumberConverter->GetHumanNumber(settings.RequiredLevel)));
}

void AnalyticsReporter::TeamLeft(const std::string& teamId, const std::string& reasonLeft,
                                 std::optional<std::int32_t> teamSize, const std::string& leaverId) {
    // Picks the constructor by whether a size is known. The one without a size leaves the event's
    // TeamSize unset, and Parameters() then omits it.
    if (teamSize)
        analytics->LogEvent(std::make_shared<TeamLeftEvent>(teamId, reasonLeft, *teamSize, leaverId));
    else
        analytics->LogEvent(std::make_shared<TeamLeftEvent>(teamId, reasonLeft, leaverId));
}

void AnalyticsReporter::TeamActivity(const std::string& teamId, const std::string& activityId,
                                     const std::string& activityType, const std::string& activityState) {
    analytics->LogEvent(std::make_shared<TeamActivityEvent>(teamId, activityId, activityType, activityState));
}

void AnalyticsReporter::TeamStatus(const std::string& profileId, bool isInTeam,
                                   const std::optional<std::string>& teamId) {
    analytics->LogEvent(std::make_shared<TeamStatusEvent>(profileId, isInTeam, teamId));
}

std::vector<EventParameter> TeamStatusEvent::Parameters() const {
    std::vector<EventParameter> parameters{{"ProfileId", Value(ProfileId), true},
                                           {"IsInTeam", Value(IsInTeam), true}};
    // Tests only whether an id was given. An id that is set but empty is still sent, next to an
    // IsInTeam of false.
    if (TeamId) parameters.push_back({"TeamId", Value(*TeamId), false});
    return parameters;
}

TeamStatusUpdater::TeamStatusUpdater(
    std::shared_ptr<ITeamCloud> teamCloud, std::shared_ptr<ITeamUserAccount> teamUserAccount,
    std::shared_ptr<IAnalyticsReporter> analyticsReporter,
    std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
    ApplicationLifeCycle::IApplicationLifeCycleEvents* applicationLifeCycleEvents)
    : teamCloud(std::move(teamCloud)), teamUserAccount(std::move(teamUserAccount)),
      analyticsReporter(std::move(analyticsReporter)), profileAccess(std::move(profileAccess)) {
    // Without an event source the updater subscribes to nothing and reports only when it is called
    // directly. The handlers below capture this, so the object has to stay at its address while
    // they are subscribed.
    if (!applicationLifeCycleEvents) return;
    boot_ = applicationLifeCycleEvents->BootCompleted().Subscribe([this] { OnBootOrResume(); });
    resume_ =
        applicationLifeCycleEvents->ApplicationWillEnterForeground().Subscribe([this] { OnBootOrResume(); });
}

void TeamStatusUpdater::UpdateTeamStatus(const std::optional<std::string>& teamId) {
    // An unset id and an empty one both mean "not in a team"; the id itself is passed on
    // unchanged.
    analyticsReporter->TeamStatus(teamUserAccount->MyProfileId(), teamId && !teamId->empty(), teamId);
}

void TeamStatusUpdater::OnBootOrResume() {
    syncFiber.Start(UpdateRoutine());
}

Fibers::Routine TeamStatusUpdater::UpdateRoutine() {
    // Without a valid local profile nothing is asked or reported. When no profile access was
    // supplied, the check is skipped and the update goes ahead.
    if (profileAccess && !profileAccess->HasValidLocalProfile()) co_return;
    auto answer = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GetTeamIdResult>>>();
    co_yield teamCloud->GetUserTeamId(answer);
    // An unfilled answer or one with errors ends the routine silently, so a failed call is not
    // reported as a player without a team.
    if (answer->value && answer->value->DidCompleteWithoutErrors()) UpdateTeamStatus(answer->value->Id);
}

Fibers::Routine TeamSynchronizer::Synchronize(ResultBox<TeamSynchronizationResult> result) {
    auto answer = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GetTeamResult>>>();
    co_yield teamCloud->GetUserTeam({}, answer);
    auto outcome = std::make_shared<TeamSynchronizationResult>();
    // On failure the cache, the status event and the signal are all left alone. The result is
    // still filled, with the empty team, so the caller can read its Team without a null check.
    if (!answer->value || !answer->value->DidCompleteWithoutErrors()) {
        outcome->Team = Team::Null();
        result->value = std::move(outcome);
        co_return;
    }
    // Has to be read before SetCachedTeam below; afterwards both ids would be the same and no
    // change would be noticed. No cached team counts as an empty id, so going from nothing cached
    // to an answer without a team is no change, while going from "a" to such an answer is one.
    const std::string before = teamCache->GetCachedTeam() ? teamCache->GetCachedTeam()->Id() : std::string();
    std::shared_ptr<ITeam> team = answer->value->Team ? answer->value->Team : Team::Null();
    teamCache->SetCachedTeam(team);
    if (teamStatusUpdater) teamStatusUpdater->UpdateTeamStatus(team->Id());
    outcome->WasSuccessful = true;
    outcome->TeamChanged = before != team->Id();
    outcome->Team = team;
    result->value = std::move(outcome);
    // Raised last, so a handler finds the new team in the cache and the result already filled.
    teamSynchronized_.Raise();
}

void SynchronizerBase::StartSynchronizing() {
    synchronizationFiber.Start(SynchronizeRoutine());
}

Fibers::Routine SynchronizerBase::SynchronizeRoutine() {
    // The two signals are paired only when the routine reaches its end. A restart during the yield
    // drops it, so listeners can see two starts before one end.
    started_.Raise();
    co_yield Synchronize();
    ended_.Raise();
}

Fibers::Routine SynchronizerBase::WaitForSynchronization() {
    // Checks the fiber again after each yield. As a restart reuses the same fiber, a waiter goes
    // on until the newest synchronization has finished.
    while (!synchronizationFiber.IsTerminated())
        co_yield nullptr;
}

} // namespace KorvaneModules::Teams
