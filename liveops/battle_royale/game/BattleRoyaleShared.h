#pragma once

// The small pieces the battle royale's game side shares: its identity, the levels the elimination
// weighs, the pot share shown as the gem reward and the counter text.
#include "economy/game_items/GameItemAmount.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::LevelAbstractions {
class IMainLevelsDatabaseGetter;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace Client::BattleRoyale {

struct BattleRoyaleFeatureIdentification {
    // Also the consequence id and the progression feature's id.
    static constexpr const char* FeatureId = "BattleRoyale";
    static constexpr const char* FeatureType = "battle-royale";
    static constexpr const char* ThemeName = "BattleRoyaleDefault";
    static constexpr const char* DisplayName = "Battle Royale";
};

// The main levels from the current one on, by lower-cased difficulty. The elimination always gets
// `amount` levels: past the last level, or without a level database, the run goes on with "normal" ones.
class BattleRoyaleUpcomingLevelsRepository final
    : public KorvaneModules::BattleRoyale::IBattleRoyaleUpcomingLevelsRepository {
public:
    BattleRoyaleUpcomingLevelsRepository(
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter> database,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : database_(std::move(database)), progression_(std::move(progression)) {}

    std::vector<KorvaneModules::BattleRoyale::BattleRoyaleLevel>
    GetUpcomingLevels(std::int32_t amount) override;

private:
    std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter> database_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
};

class IBattleRoyaleGemRewardResolver {
public:
    virtual ~IBattleRoyaleGemRewardResolver() = default;
    virtual KorvaneModules::GameItems::GameItemAmount GetGemReward() = 0;
};

// The whole pot: the first item of the rewards. An empty package reads as no item of amount 0, so a
// view over a badly scheduled feature shows nothing rather than failing.
class BattleRoyaleGemRewardResolver final : public IBattleRoyaleGemRewardResolver {
public:
    explicit BattleRoyaleGemRewardResolver(
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleRewards> rewards)
        : rewards_(std::move(rewards)) {}
    KorvaneModules::GameItems::GameItemAmount GetGemReward() override;

private:
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleRewards> rewards_;
};

struct BattleRoyaleCounterData {
    std::int32_t Current = 0;
    std::int32_t Total = 0;
    BattleRoyaleCounterData Clone() const { return *this; }
};

// "{current}/{total}", as the lobby, main view, consequence widget and side button show it.
std::string BattleRoyaleCounterText(const BattleRoyaleCounterData& data);

} // namespace Client::BattleRoyale
