/*
 * Binds the tier records to their JSON keys, from a tier down to its visual settings and its
 * package of rewards. LevelRushMetaDataUpgrader also writes "vs", "cs", "rewardsPackage",
 * "reward", "Type" and "Amount" into older tables, so renaming one of these has to happen in both
 * places.
 */
#include "liveops/level_rush/LevelRushTierRecords.h"

namespace KorvaneModules::LevelRush {

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<LevelRushRewardChestSkin>& e) {
    e.Name("KorvaneModules.LevelRush.LevelRushRewardChestSkin")
        .Member("Regular", LevelRushRewardChestSkin::Regular)
        .Member("Golden", LevelRushRewardChestSkin::Golden)
        .Member("Purple", LevelRushRewardChestSkin::Purple);
}

// The base has no fields to bind; a concrete settings type brings its own JsonType and names this
// one as its Base.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushTierVisualSettings>& r) {
    r.Name("KorvaneModules.LevelRush.LevelRushTierVisualSettings");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushDefaultTierVisualSettings>& r) {
    r.Name("KorvaneModules.LevelRush.LevelRushDefaultTierVisualSettings")
        .JsonType("LevelRushDefaultTierVisualSettings")
        .Field("cs", &LevelRushDefaultTierVisualSettings::ChestSkin)
        .Base<LevelRushTierVisualSettings>();
}

// The item id is stored under "Type", not under the "id" of the old reward items.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushReward>& r) {
    r.Name("KorvaneModules.LevelRush.LevelRushReward")
        .Field("Type", &LevelRushReward::ItemId)
        .Field("Amount", &LevelRushReward::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushRewardsPackage>& r) {
    r.Name("KorvaneModules.LevelRush.LevelRushRewardsPackage")
        .Field("reward", &LevelRushRewardsPackage::Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushTier>& r) {
    r.Name("KorvaneModules.LevelRush.LevelRushTier")
        .JsonType("LevelRushTier")
        .Field("label", &LevelRushTier::Label)
        .Field("vs", &LevelRushTier::VisualSettings)
        .Field("numberOfLevels", &LevelRushTier::NumberOfLevelsToComplete)
        .Field("rewardsPackage", &LevelRushTier::RewardsPackage);
}

} // namespace KorvaneModules::LevelRush
