#include "game/level_rewards/LevelRewardsConfig.h"

namespace Client::LevelRewards {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRewardItem>& r) {
    r.Name("Client.LevelRewards.LevelRewardItem")
        .Field("id", &LevelRewardItem::Id)
        .Field("amount", &LevelRewardItem::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDifficultyRewards>& r) {
    r.Name("Client.LevelRewards.LevelDifficultyRewards")
        .Field("levelDifficulty", &LevelDifficultyRewards::LevelDifficulty)
        .Field("rewards", &LevelDifficultyRewards::Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRewardsConfig>& r) {
    r.Name("Client.LevelRewards.LevelRewardsConfig")
        .Field("rewardsPerLevelDifficulty", &LevelRewardsConfig::RewardsPerLevelDifficulty)
        .Field("coinsPerMoveLeft", &LevelRewardsConfig::CoinsPerMoveLeft)
        .Field("coinsPerBoosterLeft", &LevelRewardsConfig::CoinsPerBoosterLeft);
}

} // namespace Client::LevelRewards
