#pragma once

#include "core/json/Record.h"
#include "game/map_elements_visuals/MapLevelDifficulty.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::LevelRewards {

struct LevelRewardItem {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

struct LevelDifficultyRewards {
    Client::MapElementsVisuals::MapLevelDifficulty LevelDifficulty =
        Client::MapElementsVisuals::MapLevelDifficulty::Undefined;
    std::vector<LevelRewardItem> Rewards;
};

// What winning a level pays: items by the level's difficulty, and coins per move and booster left.
struct LevelRewardsConfig {
    std::vector<LevelDifficultyRewards> RewardsPerLevelDifficulty;
    std::int32_t CoinsPerMoveLeft = 1;
    std::int32_t CoinsPerBoosterLeft = 1;

    // The first entry of the difficulty, read-only so that no caller changes the configuration in
    // force; an empty list without one.
    const std::vector<LevelRewardItem>&
    GetRewardsForLevelDifficulty(Client::MapElementsVisuals::MapLevelDifficulty levelDifficulty) const;
    // The summed amounts of the difficulty's rewards whose item part is `itemId`, whatever the domain.
    std::int32_t GetItemAmount(Client::MapElementsVisuals::MapLevelDifficulty levelDifficulty,
                               std::string_view itemId) const;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRewardItem>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDifficultyRewards>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRewardsConfig>& r);

} // namespace Client::LevelRewards
