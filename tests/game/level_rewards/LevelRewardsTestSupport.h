/*
 * Supplies what the level-reward tests share: coin amounts, session records with an optional
 * attempt result, a recorder of reward holds and a difficulty that a test can set. The recorder
 * keeps the same hold object it hands out, so a release by the code under test shows in the
 * recorder's count with no callback. A session is built with its completed status first, and the
 * attempt result is derived from that status afterwards.
 */
#pragma once

#include "economy/rewards/targets/RewardTargetHolds.h"
#include "game/attempt_record/MainLevelsAttemptCustomSessionData.h"
#include "game/map_elements_visuals/CurrentLevelDifficultyProvider.h"
#include "levels/session_runner/LevelSessionRunner.h"

#include <memory>
#include <string>
#include <vector>

namespace LevelRewardsTestSupport {

using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;

inline GameItemAmount Coins(std::int32_t amount) {
    return GameItemAmount(GameItemId("Inventory", "Coin"), amount);
}

// Every hold taken and whether it is still held, in order.
class RecordingHolds final : public KorvaneModules::Rewards::IRewardTargetHolds {
public:
    struct RecordedHold final : KorvaneModules::Rewards::IRewardTargetHold {
        void Release() override { released = true; }
        std::vector<GameItemAmount> rewards;
        bool released = false;
    };
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold>
    HoldArriving(const std::vector<GameItemAmount>& rewards) override {
        auto hold = std::make_shared<RecordedHold>();
        hold->rewards = rewards;
        // The list shares ownership with the caller, so an entry stays readable after the caller
        // drops its pointer. Dropping the pointer does not count as a release; the flag changes
        // through Release().
        holds.push_back(hold);
        return hold;
    }
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold>
    Hold(const KorvaneModules::Rewards::RewardAnimationData&) override {
        // Holds asked for through animation data are neither recorded nor counted; the caller gets
        // null.
        return nullptr;
    }
    std::size_t Held() const {
        std::size_t held = 0;
        for (const auto& hold : holds)
            held += hold->released ? 0 : 1;
        return held;
    }
    std::vector<std::shared_ptr<RecordedHold>> holds;
};

class FixedDifficulty final : public Client::MapElementsVisuals::ICurrentLevelDifficultyProvider {
public:
    Client::MapElementsVisuals::MapLevelDifficulty GetCurrentLevelDifficulty() override { return difficulty; }
    Client::MapElementsVisuals::MapLevelDifficulty difficulty =
        Client::MapElementsVisuals::MapLevelDifficulty::Normal;
};

// A session's record, completed or not, with the attempt's end attached when asked.
inline std::shared_ptr<KorvaneModules::LevelSessionRunner::LevelSessionData> Session(bool completed) {
    auto data = std::make_shared<KorvaneModules::LevelSessionRunner::LevelSessionData>(
        "session", KorvaneModules::LevelAbstractions::LevelPlayingContext("Main", "Regular", "Normal"));
    data->SetCompletedStatus(completed);
    return data;
}
inline void EndAttempt(KorvaneModules::LevelSessionRunner::LevelSessionData& data, std::int32_t movesLeft,
                       std::int32_t boostersLeft) {
    using KorvaneModules::LevelSessionRunner::LevelSessionResult;
    // The outcome is read from the session's completed status at the time of the call: a completed
    // session gives Won with an empty text, any other gives Lost with "Lost". Changing the status
    // later leaves the attached data as it was.
    data.AddCustomData(std::make_shared<Client::LevelAnalytics::MainLevelsAttemptCustomSessionData>(
        data.CompletedLevel() ? LevelSessionResult::Won : LevelSessionResult::Lost,
        data.CompletedLevel() ? "" : "Lost", 30, movesLeft, 10, 0, boostersLeft));
}

} // namespace LevelRewardsTestSupport
