/*
 * Binds the custom data that tournaments keep per instance and per type to JSON keys. The records
 * form two chains, instance and type, in which the tiered record builds on the common one and that
 * on the feature manager's. Each description lists its own members and names its direct base for
 * the inherited ones.
 */
#include "liveops/tournaments/TournamentCustomData.h"

namespace KorvaneModules::TournamentCommon {

// "ts" is the flag TournamentStarted here, while in the bot score entries the same key is a time
// stamp.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentFeatureInstanceCustomData>& r) {
    using T = TournamentFeatureInstanceCustomData;
    r.Name("KorvaneModules.TournamentCommon.TournamentFeatureInstanceCustomData")
        .Field("ttjt", &T::TriedToJoinTournament)
        .Field("cjt", &T::CanJoinTournament)
        .Field("jii", &T::JoinedInstanceId)
        .Field("tbi", &T::TournamentBucketId)
        .Field("hctr", &T::HasClaimedTournamentReward)
        .Field("lslr", &T::LastShownLeaderboardRank)
        .Field("hcpr", &T::HasClaimedParticipationRewards)
        .Field("ts", &T::TournamentStarted)
        .Field("wefr", &T::WasEligibleForReward)
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentCommonTypeCustomData>& r) {
    r.Name("KorvaneModules.TournamentCommon.TournamentCommonTypeCustomData")
        .Field("tsiv", &TournamentCommonTypeCustomData::TimesSeenInfoView)
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData>();
}

} // namespace KorvaneModules::TournamentCommon

namespace KorvaneModules::TieredTournament {

// The tiered records use longer keys than the common ones. A new member belongs in the description
// of the struct that declares it, or the other tournament kinds built on the common record would
// lack it.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredTournamentInstanceCustomData>& r) {
    using T = TieredTournamentInstanceCustomData;
    r.Name("KorvaneModules.TieredTournament.TieredTournamentInstanceCustomData")
        .Field("score", &T::Score)
        .Field("lastScore", &T::LastScore)
        .Field("rank", &T::Rank)
        .Field("lastRank", &T::LastRank)
        .Field("finalRankPresented", &T::FinalRankPresented)
        .Field("joinTimestamp", &T::JoinTimestamp)
        .Base<KorvaneModules::TournamentCommon::TournamentFeatureInstanceCustomData>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredTournamentTypeCustomData>& r) {
    r.Name("KorvaneModules.TieredTournament.TieredTournamentTypeCustomData")
        .Field("tier", &TieredTournamentTypeCustomData::Tier)
        .Field("timesJoined", &TieredTournamentTypeCustomData::TimesJoined)
        .Field("finalRanks", &TieredTournamentTypeCustomData::FinalRanks)
        .Base<KorvaneModules::TournamentCommon::TournamentCommonTypeCustomData>();
}

} // namespace KorvaneModules::TieredTournament
