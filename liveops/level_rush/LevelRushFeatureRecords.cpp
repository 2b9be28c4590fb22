/*
 * Ties the members of the level rush records to their JSON keys, one DescribeJson overload per
 * record, with inherited fields brought in through Base. A member can be renamed freely, but
 * changing a key means data written under the old key no longer matches it.
 */
#include "liveops/level_rush/LevelRushFeatureRecords.h"

namespace KorvaneModules::LevelRush {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushMetaData>& r) {
    r.Name("KorvaneModules.LevelRush.LevelRushMetaData")
        .Field("tg", &LevelRushMetaData::Theme)
        .Field("apt", &LevelRushMetaData::AttemptsPerTier)
        .Field("Tiers", &LevelRushMetaData::Tiers)
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureMetaData>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushConfig>& r) {
    r.Name("KorvaneModules.LevelRush.LevelRushConfig")
        .Field("FeatureEnabled", &LevelRushConfig::FeatureEnabled)
        .Field("UnlocksAtLevel", &LevelRushConfig::UnlocksAtLevel);
}

// The keys are abbreviations of the player's saved state, so a new field needs one that is not
// taken here or in the base record.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushInstanceCustomData>& r) {
    r.Name("KorvaneModules.LevelRush.LevelRushInstanceCustomData")
        .Field("ar", &LevelRushInstanceCustomData::AttemptsRemaining)
        .Field("ct", &LevelRushInstanceCustomData::CurrentTierIndex)
        .Field("stt", &LevelRushInstanceCustomData::SuccessCurrentTier)
        .Field("tc", &LevelRushInstanceCustomData::TiersClaimed)
        .Field("mvs", &LevelRushInstanceCustomData::MainViewShown)
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData>();
}

// Has no fields of its own, so only the base record's fields take part.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushTypeCustomData>& r) {
    r.Name("KorvaneModules.LevelRush.LevelRushTypeCustomData")
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData>();
}

} // namespace KorvaneModules::LevelRush
