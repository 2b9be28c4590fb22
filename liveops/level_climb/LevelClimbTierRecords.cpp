/*
 * Maps the tier configuration records to their JSON keys. The records nest: a tier holds reward
 * sets, a set holds rank rewards, and a rank reward holds a package of items. The quoted keys are
 * the data format and often differ from the member names, so a member can be renamed freely but a
 * key cannot.
 */
#include "liveops/level_climb/LevelClimbTierRecords.h"

namespace KorvaneModules::LevelClimb {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbReward>& r) {
    r.Name("KorvaneModules.LevelClimb.LevelClimbReward")
        .Field("id", &LevelClimbReward::Id)
        .Field("amount", &LevelClimbReward::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbRewardsPackage>& r) {
    r.Name("KorvaneModules.LevelClimb.LevelClimbRewardsPackage")
        .Field("items", &LevelClimbRewardsPackage::Items);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbRankReward>& r) {
    r.Name("KorvaneModules.LevelClimb.LevelClimbRankReward")
        .Field("MinimumRank", &LevelClimbRankReward::MinimumRank)
        .Field("MaximumRank", &LevelClimbRankReward::MaximumRank)
        .Field("RewardsPackage", &LevelClimbRankReward::Rewards);
}

// The key "RewardSet" inside a RewardSet record is the text in Set, not a nested set.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardSet>& r) {
    r.Name("KorvaneModules.LevelClimb.RewardSet")
        .Field("RewardSet", &RewardSet::Set)
        .Field("RankRewards", &RewardSet::RankRewards);
}

// This record uses short keys: "bmi" fills BotModelId and "c" fills Count.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbBotsDistribution>& r) {
    r.Name("KorvaneModules.LevelClimb.LevelClimbBotsDistribution")
        .Field("bmi", &LevelClimbBotsDistribution::BotModelId)
        .Field("c", &LevelClimbBotsDistribution::Count);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbTierData>& r) {
    r.Name("KorvaneModules.LevelClimb.LevelClimbTierData")
        .Field("Tier", &LevelClimbTierData::Tier)
        .Field("LevelsInTier", &LevelClimbTierData::Levels)
        .Field("RewardSetsInTier", &LevelClimbTierData::RewardSets)
        .Field("bd", &LevelClimbTierData::BotsDistribution);
}

} // namespace KorvaneModules::LevelClimb
