/*
 * Maps the team-collection records to and from named JSON fields. Each overload sits in the
 * namespace of its record, so argument-dependent lookup can find it through the builder's template
 * argument. Records nest: a described member may be a list of another record, which has an
 * overload of its own. Derived records add the fields of their parent through Base. A key is the
 * only link between a member and its data, so changing one cuts the member off from values written
 * under the old key.
 */
#include "social/team_collection/TeamCollectionRecords.h"

namespace Client::TeamCollectionClient {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionLevelDifficultyPoints>& r) {
    r.Name("Client.TeamCollectionClient.TeamCollectionLevelDifficultyPoints")
        .Field("difficulty", &TeamCollectionLevelDifficultyPoints::Difficulty)
        .Field("points", &TeamCollectionLevelDifficultyPoints::Points);
}

// The key minPlayers fills MinTeamSize, so a search for the member's name does not lead to the key
// in the configuration data.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionClientConfig>& r) {
    r.Name("Client.TeamCollectionClient.TeamCollectionClientConfig")
        .Field("minPlayers", &TeamCollectionClientConfig::MinTeamSize)
        .Field("levelDifficultyPoints", &TeamCollectionClientConfig::LevelDifficultyPoints);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionMilestone>& r) {
    r.Name("Client.TeamCollectionClient.TeamCollectionMilestone")
        .Field("rp", &TeamCollectionMilestone::RequiredPoints)
        .Field("r", &TeamCollectionMilestone::Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionTieredMilestone>& r) {
    r.Name("Client.TeamCollectionClient.TeamCollectionTieredMilestone")
        .Field("mr", &TeamCollectionTieredMilestone::MilestoneRewards);
}

// The rewards nest three levels deep: tmr lists the tiers, mr within a tier lists its milestones,
// and each of those has rp and r. So tmr[0].mr[2].rp is the points threshold of the first tier's
// third milestone.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionFeatureMetaData>& r) {
    r.Name("Client.TeamCollectionClient.TeamCollectionFeatureMetaData")
        .Field("tmr", &TeamCollectionFeatureMetaData::TieredMilestoneRewards)
        .Field("lr", &TeamCollectionFeatureMetaData::LeaderboardRewards)
        .Field("th", &TeamCollectionFeatureMetaData::Theme)
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureMetaData>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionMilestoneProgressData>& r) {
    r.Name("Client.TeamCollectionClient.TeamCollectionMilestoneProgressData")
        .Field("mid", &TeamCollectionMilestoneProgressData::MilestoneId)
        .Field("mp", &TeamCollectionMilestoneProgressData::MilestoneProgress);
}

// Reward flags such as HasClaimedTournamentReward belong to the tournament base and are described
// through Base, not in this list.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionFeatureInstanceCustomData>& r) {
    using Data = TeamCollectionFeatureInstanceCustomData;
    // Its own members, then the tournament base's, then the version.
    r.Name("Client.TeamCollectionClient.TeamCollectionFeatureInstanceCustomData")
        .Field("tj", &Data::TeamJoined)
        .Field("tjn", &Data::TeamJoinedName)
        .Field("tid", &Data::TournamentId)
        .Field("mc", &Data::MilestonesClaimed)
        .Field("lsp", &Data::LastSeenMilestoneProgress)
        .Field("tier", &Data::Tier)
        .Field("plt", &Data::PlayerLeftTeam)
        .Field("up", &Data::UnsubmittedPoints)
        .Field("frp", &Data::FinalRankPresented)
        .Base<KorvaneModules::TournamentCommon::TournamentFeatureInstanceCustomData>();
}

// The unclaimed items are kept per feature type rather than per instance, so they sit apart from
// the record of one run.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionFeatureTypeCustomData>& r) {
    r.Name("Client.TeamCollectionClient.TeamCollectionFeatureTypeCustomData")
        .Field("urd", &TeamCollectionFeatureTypeCustomData::UnclaimedRewardsData)
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData>();
}

} // namespace Client::TeamCollectionClient

namespace KorvaneModules::TeamCollection {

// This record belongs to another namespace than the ones above, so its overload is declared there
// too.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionConfig>& r) {
    r.Name("KorvaneModules.TeamCollection.TeamCollectionConfig")
        .Field("cacheSettings", &TeamCollectionConfig::TournamentRequestCachingSettings);
}

} // namespace KorvaneModules::TeamCollection
