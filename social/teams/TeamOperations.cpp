#include "social/teams/TeamOperations.h"

#include "base/logging/Log.h"

namespace KorvaneModules::Teams {

using JSON::Value;
using KorvaneAnalytics::EventParameter;

std::vector<EventParameter> TeamEventBase::Parameters() const {
    return {{"teamId", Value(TeamId), true}};
}

std::vector<EventParameter> TeamSettingsEvent::Parameters() const {
    auto parameters = TeamEventBase::Parameters();
    parameters.push_back({"teamName", Value(TeamName), true});
    parameters.push_back({"teamDescription", Value(TeamDescription), true});
    parameters.push_back({"teamBannerId", Value(TeamBannerId), true});
    parameters.push_back({"teamType", Value(TeamType), true});
    parameters.push_back({"levelRequirement", Value(LevelRequirement), true});
    return parameters;
}

std::vector<EventParameter> JoinTeamRequestedEvent::Parameters() const {
    auto parameters = TeamEventBase::Parameters();
    parameters.push_back({"teamName", Value(TeamName), true});
    parameters.push_back({"requestType", Value(RequestType), true});
    parameters.push_back({"joinerProfileId", Value(JoinerProfileId), true});
    return parameters;
}

std::vector<EventParameter> TeamJoinedEvent::Parameters() const {
    auto parameters = TeamEventBase::Parameters();
    parameters.push_back({"requestType", Value(RequestType), true});
    parameters.push_back({"teamSize", Value(TeamSize), true});
    parameters.push_back({"joinerProfileId", Value(JoinerProfileId), true});
    return parameters;
}

std::vector<EventParameter> TeamLeftEvent::Parameters() const {
    auto parameters = TeamEventBase::Parameters();
    parameters.push_back({"reasonLeft", Value(ReasonLeft), true});
    if (TeamSize) parameters.push_back({"teamSize", Value(*TeamSize), false});
    parameters.push_back({"leaverProfileId", Value(LeaverProfileId), true});
    return parameters;
}

std::vector<EventParameter> TeamActivityEvent::Parameters() const {
    auto parameters = TeamEventBase::Parameters();
    parameters.push_back({"activityId", Value(ActivityId), true});
    parameters.push_back({"activityType", Value(ActivityType), true});
    parameters.push_back({"activityState", Value(ActivityState), true});
    return parameters;
}

void AnalyticsReporter::TeamCreated(const std::string& teamId, const TeamSettings& settings,
                                    const std::string& /*creatorId: not reported*/) {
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
    if (teamSize)
        analytics->LogEvent(std::make_shared<TeamLeftEvent>(teamId, reasonLeft, *teamSize, leaverId));
    else
        analytics->LogEvent(std::make_shared<TeamLeftEvent>(teamId, reasonLeft, leaverId));
}

void AnalyticsReporter::TeamActivity(const std::string& teamId, const std::string& activityId,
                                     const std::string& activityType, const std::string& activityState) {
    analytics->LogEvent(std::make_shared<TeamActivityEvent>(teamId, activityId, activityType, activityState));
}

namespace {

std::vector<std::string> SynchronizedFields() {
    std::vector<std::string> fields = TeamCache::DownloadFields();
    fields.push_back("country");
    fields.push_back("settings");
    return fields;
}

} // namespace

Fibers::Routine TeamSynchronizer::Synchronize(ResultBox<TeamSynchronizationResult> result) {
    auto answer = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GetTeamResult>>>();
    co_yield teamCloud->GetUserTeam(SynchronizedFields(), answer);
    auto outcome = std::make_shared<TeamSynchronizationResult>();
    if (answer->value && answer->value->DidCompleteWithoutErrors() && answer->value->Team) {
        teamCache->SetCachedTeam(answer->value->Team);
        outcome->WasSuccessful = true;
        outcome->Team = answer->value->Team;
    } else {
        outcome->Team = Team::Null();
    }
    result->value = std::move(outcome);
}

Fibers::Routine TeamOperations::GetUserTeam(std::vector<std::string> fields, ResultBox<ITeam> result) {
    auto answer = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GetTeamResult>>>();
    co_yield teamCloud->GetUserTeam(std::move(fields), answer);
    result->value = nullptr;
    if (!answer->value || !answer->value->DidCompleteWithoutErrors()) {
        KorvaneLogging::Log::Info(TeamsLogCategory::Instance(), [&] {
            return "Reading the player's team failed: " + (answer->value ? answer->value->ErrorInfo() : "");
        });
        co_return;
    }
    // The server always answers the id, whatever the fields; without one the player has no team.
    if (answer->value->Team && !answer->value->Team->Id().empty()) result->value = answer->value->Team;
}

Fibers::Routine TeamOperations::PatchSettings(std::optional<Hashtable> set, std::optional<Hashtable> unset,
                                              ResultBox<Hashtable> result) {
    auto answer =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<PatchTeamSettingsRequestResult>>>();
    co_yield teamCloud->PatchTeamSettings(std::move(set), std::move(unset), answer);
    result->value = nullptr;
    if (!answer->value || !answer->value->DidCompleteWithoutErrors()) {
        KorvaneLogging::Log::Info(TeamsLogCategory::Instance(), [&] {
            return "Patching the team settings failed: " + (answer->value ? answer->value->ErrorInfo() : "");
        });
        co_return;
    }
    result->value = std::make_shared<Hashtable>(answer->value->Settings.value_or(Hashtable()));
}

} // namespace KorvaneModules::Teams
