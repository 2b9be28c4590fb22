/*
 * Writes tournament progress into the feature's records and saves the user settings after each
 * change. The tier model adds a step to saving, resolving the tier first. The score submitter
 * reads the progress to decide whether to send a score, then reports the outcome through two
 * hooks.
 */
#include "liveops/tournaments/tiered/TieredTournamentModel.h"

#include "core/fibers/EnumeratorResult.h"
#include "liveops/tournaments/tiered/TieredTournamentCloud.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::TieredTournament {

void TieredTournamentModelBase::Save() {
    userSettings->SaveLocalSettings();
}

bool TieredTournamentModel::JoinedTournament() {
    auto data = InstanceData();
    return data && data->JoinedInstanceId && !data->JoinedInstanceId->empty();
}

bool TieredTournamentModel::TournamentFinished() {
    // The end second itself still counts as running: with an end of 1000, 1000 is not finished and
    // 1001 is.
    return featureDataProvider->GetFeatureEndTimestamp() < featureDataProvider->GetCurrentUnixTime();
}

void TieredTournamentModel::SetScore(std::int32_t value) {
    InstanceData()->Score = value;
    Save();
}
void TieredTournamentModel::SetLastScore(std::int32_t value) {
    InstanceData()->LastScore = value;
    Save();
}
void TieredTournamentModel::SetRank(std::int32_t value) {
    InstanceData()->Rank = value;
    Save();
}
void TieredTournamentModel::SetLastRank(std::int32_t value) {
    InstanceData()->LastRank = value;
    Save();
}
void TieredTournamentModel::SetFinalRankPresented(bool value) {
    InstanceData()->FinalRankPresented = value;
    Save();
}

void TieredTournamentModel::SetJoinedTournament(const std::optional<std::string>& joinedInstanceId,
                                                const std::optional<std::string>& bucketId) {
    auto data = InstanceData();
    data->JoinedInstanceId = joinedInstanceId;
    data->TournamentBucketId = bucketId;
    data->JoinTimestamp = featureDataProvider->GetCurrentUnixTime();
    Save();
}

// Empties only the join data, which makes JoinedTournament false; scores, ranks and the presented
// flag stay.
void TieredTournamentModel::ResetTournament() {
    auto data = InstanceData();
    data->JoinedInstanceId = "";
    data->TournamentBucketId = "";
    data->JoinTimestamp = 0;
    Save();
}

void TieredTournamentTierModel::IncrementTimesJoined() {
    TypeData()->TimesJoined += 1;
    Save();
}

void TieredTournamentTierModel::AddFinalRank(std::int32_t finalRank) {
    auto data = TypeData();
    if (!data->FinalRanks) data->FinalRanks.emplace();
    auto& ranks = *data->FinalRanks;
    ranks.push_back(finalRank);
    // Drops the oldest rank: 3, 1, 4, 2, 5 followed by 6 becomes 1, 4, 2, 5, 6.
    if (ranks.size() > MaxFinalRanks) ranks.erase(ranks.begin());
    Save();
}

void TieredTournamentTierModel::Save() {
    // Set before the base save so that the new tier is part of what gets saved.
    TypeData()->Tier = tierResolver->Resolve();
    TieredTournamentModelBase::Save();
}

Fibers::Routine TieredTournamentScoreSubmitterBase::SubmitScore() {
    if (!tournamentModel->TournamentInProgress()) co_return;
    const std::int32_t score = scoreResolver->Resolve();
    if (score < 1) co_return;
    auto box = std::make_shared<
        Fibers::EnumeratorResult<std::shared_ptr<TournamentCloud::ITournamentStateRequest>>>();
    // The cloud routine fills the shared box while this one is suspended. An empty box counts as
    // an error.
    co_yield tournamentCloud->SubmitScore(score, box);
    if (!box->value || box->value->HasError())
        OnSubmitError(score);
    else
        OnSubmitSuccess(score);
}

} // namespace KorvaneModules::TieredTournament
