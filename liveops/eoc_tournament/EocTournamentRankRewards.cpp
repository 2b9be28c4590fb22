/*
 * Ties the JSON keys of the rank-reward table to struct members: one overload describes a single
 * reward, the other a band of ranks whose Rewards list is made of such records.
 */
#include "liveops/eoc_tournament/EocTournamentRankRewards.h"

namespace KorvaneModules::EocTournament {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentReward>& r) {
    // These keys are lower case, unlike the capitalised keys of the band record.
    r.Name("KorvaneModules.EocTournament.EocTournamentReward")
        .Field("id", &EocTournamentReward::Id)
        .Field("amount", &EocTournamentReward::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentRankRewardsConfig>& r) {
    r.Name("KorvaneModules.EocTournament.EocTournamentRankRewardsConfig")
        .Field("MinimumRank", &EocTournamentRankRewardsConfig::MinimumRank)
        .Field("MaximumRank", &EocTournamentRankRewardsConfig::MaximumRank)
        .Field("Rewards", &EocTournamentRankRewardsConfig::Rewards);
}

} // namespace KorvaneModules::EocTournament
