/*
 * Maps the level-rewards configuration to its JSON keys and answers two lookups on it. Both start
 * from the first entry of the requested difficulty: one hands out that entry's list, the other
 * goes through the same list and adds up a single item, so they agree on which entry counts.
 */
#include "game/level_rewards/LevelRewardsConfig.h"

#include "economy/game_items/GameItemAmount.h"

#include <algorithm>
#include <climits>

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

// The reference points into this configuration, so it is good only while the object lives and its
// lists stay unchanged. A second entry for the same difficulty is never reached.
const std::vector<LevelRewardItem>& LevelRewardsConfig::GetRewardsForLevelDifficulty(
    Client::MapElementsVisuals::MapLevelDifficulty levelDifficulty) const {
    // Static because it is returned by reference; an ordinary local would be gone when the caller
    // reads it.
    static const std::vector<LevelRewardItem> none;
    for (const LevelDifficultyRewards& entry : RewardsPerLevelDifficulty)
        if (entry.LevelDifficulty == levelDifficulty) return entry.Rewards;
    return none;
}

std::int32_t LevelRewardsConfig::GetItemAmount(Client::MapElementsVisuals::MapLevelDifficulty levelDifficulty,
                                               std::string_view itemId) const {
    // Summed in 64 bits and clamped at the end: two rewards of 2,000,000,000 reach 4,000,000,000
    // here and return 2,147,483,647 instead of overflowing. No match returns 0.
    std::int64_t sum = 0;
    for (const LevelRewardItem& reward : GetRewardsForLevelDifficulty(levelDifficulty))
        if (KorvaneModules::GameItems::GameItemIdSerializer::Deserialize(reward.Id).ItemName() == itemId)
            sum += reward.Amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

} // namespace Client::LevelRewards
