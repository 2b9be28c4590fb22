/*
 * Supplies small pieces of data to the rest of the feature: the difficulties of the coming levels,
 * the gem reward taken from the pot, and the text of a counter.
 */
#include "liveops/battle_royale/game/BattleRoyaleShared.h"

#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"

#include <algorithm>
#include <cctype>

namespace Client::BattleRoyale {

using KorvaneModules::BattleRoyale::BattleRoyaleLevel;

// Returns exactly amount entries, or none for zero or less. With 100 levels, index 98 and amount
// 5, it reads levels 98 and 99 and fills the other three with "normal"; without a database all
// five are "normal".
std::vector<BattleRoyaleLevel> BattleRoyaleUpcomingLevelsRepository::GetUpcomingLevels(std::int32_t amount) {
    std::vector<BattleRoyaleLevel> levels;
    const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase> database =
        database_ ? database_->Get() : nullptr;
    if (database) {
        for (std::int32_t index = progression_->CurrentLevelIndex();
             static_cast<std::int32_t>(levels.size()) < amount && index < database->NumAvailableLevels();
             ++index) {
            const auto proxy = database->GetProxy(index);
            // A level without a proxy keeps its place as "normal", so later levels do not move up.
            std::string type = proxy ? proxy->Difficulty() : std::string("normal");
            // Byte-wise: the difficulty ids are plain ASCII and must not follow the user's locale.
            std::transform(type.begin(), type.end(), type.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            levels.push_back(BattleRoyaleLevel{std::move(type)});
        }
    }
    while (static_cast<std::int32_t>(levels.size()) < amount)
        levels.push_back(BattleRoyaleLevel{"normal"});
    return levels;
}

KorvaneModules::GameItems::GameItemAmount BattleRoyaleGemRewardResolver::GetGemReward() {
    // Only the first item of the pot counts as the gem reward. An empty pot gives a default
    // amount, as front() on an empty list is undefined.
    const KorvaneModules::GameItems::GameItemsPackage pot = rewards_->GetRewards();
    return pot.Items.empty() ? KorvaneModules::GameItems::GameItemAmount() : pot.Items.front();
}

std::string BattleRoyaleCounterText(const BattleRoyaleCounterData& data) {
    return std::to_string(data.Current) + "/" + std::to_string(data.Total);
}

} // namespace Client::BattleRoyale
