/*
 * Logs the collection's join, end and milestone events. The join event follows the joiner's
 * signal, while the other two are logged by direct calls. Each time, the shared values are read
 * afresh from the querier and the persistence and moved into a new event for the analytics
 * service.
 */
#include "social/team_collection/TeamCollectionAnalyticsClient.h"

namespace KorvaneModules::TeamCollection {

std::vector<KorvaneAnalytics::EventParameter> TeamCollectionTournamentEndedEvent::Parameters() const {
    // This override hides the base version, so the shared parameters are fetched first and the
    // final figures appended.
    auto parameters = TeamCollectionBaseEvent::Parameters();
    parameters.push_back({"FinalScore", JSON::Value(FinalScore.paramValue), true});
    parameters.push_back({"FinalRank", JSON::Value(FinalRank.paramValue), true});
    return parameters;
}

TeamCollectionAnalyticsClient::TeamCollectionAnalyticsClient(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier,
    std::shared_ptr<ITeamCollectionTournamentPersistence> persistence,
    const std::shared_ptr<ITeamCollectionTournamentJoiner>& joiner)
    : analytics(std::move(analytics)), featureQuerier(std::move(featureQuerier)),
      persistence(std::move(persistence)) {
    // Without a joiner the client still works, but joins are not logged on their own. The callback
    // holds a bare this, so the subscription must not outlive the client.
    if (joiner) joined = joiner->TournamentJoined().Subscribe([this] { LogJoinedTournament(); });
}

TeamCollectionAnalyticsClient::BaseValues TeamCollectionAnalyticsClient::ReadBase() const {
    // Read in the order the events list them; each getter may look at saved state.
    BaseValues values;
    values.featureType = featureQuerier->FeatureType();
    values.tournamentId = persistence->GetJoinedTournamentId();
    // An event without an active instance is still logged, with an empty instance id.
    values.featureInstanceId = featureQuerier->GetFeatureId().value_or("");
    values.teamId = persistence->GetJoinedTeamId();
    return values;
}

void TeamCollectionAnalyticsClient::LogJoinedTournament() {
    // The local copy is used for this one event, so its strings can be moved out.
    auto base = ReadBase();
    analytics->LogEvent(std::make_shared<TeamCollectionJoinedEvent>(
        std::move(base.featureType), std::move(base.tournamentId), std::move(base.featureInstanceId),
        std::move(base.teamId)));
}

void TeamCollectionAnalyticsClient::LogTournamentEnd(std::int32_t score, std::int32_t rank) {
    auto base = ReadBase();
    analytics->LogEvent(std::make_shared<TeamCollectionTournamentEndedEvent>(
        std::move(base.featureType), std::move(base.tournamentId), std::move(base.featureInstanceId),
        std::move(base.teamId), score, rank));
}

void TeamCollectionAnalyticsClient::LogMilestoneClaimed(std::int32_t, std::int32_t, std::int32_t,
                                                        std::int32_t) {
    auto base = ReadBase();
    analytics->LogEvent(std::make_shared<TeamCollectionMilestoneClaimedEvent>(
        std::move(base.featureType), std::move(base.tournamentId), std::move(base.featureInstanceId),
        std::move(base.teamId)));
}

} // namespace KorvaneModules::TeamCollection
