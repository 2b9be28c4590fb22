/*
 * Describes the tournament reward records to the JSON record builder and turns a league segment
 * into text. The records nest: a tier holds rank ranges and a range holds rewards, so the three
 * descriptions together cover a whole reward table.
 */
#include "liveops/tournaments/common/TournamentRewardRecords.h"

#include <string>

namespace KorvaneModules::TournamentCommon {

// These two keys are lower case, unlike those of the other records. The strings, not the member
// names, are what the JSON has to match.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentReward>& r) {
    r.Name("KorvaneModules.TournamentCommon.TournamentReward")
        .Field("id", &TournamentReward::Id)
        .Field("amount", &TournamentReward::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentRankReward>& r) {
    r.Name("KorvaneModules.TournamentCommon.TournamentRankReward")
        .Field("MinimumRank", &TournamentRankReward::MinimumRank)
        .Field("MaximumRank", &TournamentRankReward::MaximumRank)
        .Field("Rewards", &TournamentRankReward::Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentLeagueTierConfig>& r) {
    using T = TournamentLeagueTierConfig;
    r.Name("KorvaneModules.TournamentCommon.TournamentLeagueTierConfig")
        .Field("Identifier", &T::Identifier)
        .Field("ThresholdForPromotion", &T::ThresholdForPromotion)
        .Field("ThresholdForDemotion", &T::ThresholdForDemotion)
        .Field("RankRewards", &T::RankRewards);
}

std::string LeagueSegmentName(LeagueSegment segment) {
    switch (segment) {
    case LeagueSegment::Remain:
        return "Remain";
    case LeagueSegment::Demoted:
        return "Demoted";
    case LeagueSegment::Promoted:
        return "Promoted";
    }
    // Reached when a number cast to the enum matches no case: 7 comes back as "7".
    return std::to_string(static_cast<std::int32_t>(segment));
}

} // namespace KorvaneModules::TournamentCommon
