/*
 * Forms the boundary between the sprint rules and the game around them: abstract interfaces plus
 * two plain structs, with no logic of its own. The rules read settings and feature status through
 * the retriever and the querier, and keep the run's numbers and flags in the persisted state. A
 * prize leaves as an ItemDetails handed to the reward giver.
 */
#pragma once

#include "economy/game_items/GameItemsPackage.h"
#include "liveops/battle_royale/BattleRoyaleFeatureRecords.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KorvaneModules::BattleRoyale {

// What the game side supplies: the feature's settings, its lifetime, its levels, its saved state
// and the hand-out of the prize.

class IBattleRoyaleFeatureDataRetriever {
public:
    virtual ~IBattleRoyaleFeatureDataRetriever() = default;
    // The number of updates a sprint needs: UpdateSprint adds one per call and completes the run
    // once progress reaches this value.
    virtual std::int32_t GetProgressRequiredForCompletion() = 0;
    virtual std::int32_t GetStartingNumberOfPlayers() = 0;
    virtual bool IsCooldownTimerEnabled() = 0;
    virtual std::int32_t GetCooldownTimeDuration() = 0;
    virtual GameItems::GameItemsPackage GetRewardsPackage() = 0;
    virtual EliminationAlgorithmPrecalculatedSettings GetEliminationAlgorithmSettings() = 0;
};

class IBattleRoyaleActiveFeatureQuerier {
public:
    virtual ~IBattleRoyaleActiveFeatureQuerier() = default;
    virtual bool FeatureEnabled() = 0;
    virtual bool HasActiveFeature() = 0;
    // Asked after a sprint update that did not complete the run; true sends the run back to Ready
    // instead of leaving it in progress.
    virtual bool ShouldDeactivateFeature() = 0;
    virtual std::int32_t GetSecondsLeft() = 0;
};

class IBattleRoyaleFeatureEvents {
public:
    virtual ~IBattleRoyaleFeatureEvents() = default;
    virtual Engine::Signal<>& FeatureActivated() = 0;
    virtual Engine::Signal<>& FeatureDeactivated() = 0;
};

struct BattleRoyaleLevel {
    std::string Type;
};

class IBattleRoyaleUpcomingLevelsRepository {
public:
    virtual ~IBattleRoyaleUpcomingLevelsRepository() = default;
    // Exactly `amount` levels from the current one on.
    virtual std::vector<BattleRoyaleLevel> GetUpcomingLevels(std::int32_t amount) = 0;
};

// Every setter persists at once.
class IBattleRoyalePersistedState {
public:
    virtual ~IBattleRoyalePersistedState() = default;
    // Callers that need a known state go through BattleRoyaleProgression, which range-checks what
    // this returns.
    virtual BattleRoyaleProgressionState GetProgressionState() = 0;
    virtual void SetProgressionState(BattleRoyaleProgressionState value) = 0;
    virtual std::int32_t GetCurrentAttempt() = 0;
    virtual void SetCurrentAttempt(std::int32_t value) = 0;
    virtual std::int32_t GetProgress() = 0;
    virtual void SetProgress(std::int32_t value) = 0;
    virtual std::int32_t GetNumberOfPlayersInCurrentRun() = 0;
    virtual void SetNumberOfPlayersInCurrentRun(std::int32_t value) = 0;
    // Works as a pair with the ready flag: a prize is handed out while ready is true and claimed
    // is false, and starting a sprint clears both.
    virtual bool GetRewardClaimed() = 0;
    virtual void SetRewardClaimed(bool value) = 0;
    virtual bool GetReadyToClaimReward() = 0;
    virtual void SetReadyToClaimReward(bool value) = 0;
    virtual std::vector<std::int32_t> GetPlayerAmountToProgressMap() = 0;
    virtual void SetPlayerAmountToProgressMap(std::vector<std::int32_t> value) = 0;
    virtual std::int64_t GetCooldownEndUnixTime() = 0;
    virtual void SetCooldownEndUnixTime(std::int64_t value) = 0;
};

// BattleRoyaleRewards::TryToClaimRewards fills the category, the tag and the items; on that path
// MileStone stays empty and CoinPrice stays 0.
struct ItemDetails {
    struct PurchaseDTO {
        std::int32_t CoinPrice = 0;
    };
    std::string SourceCategory;
    std::string MileStone;
    std::string AnalyticsTag;
    std::vector<GameItems::GameItemAmount> Items;
    PurchaseDTO PurchaseDetails;
};

class IBattleRoyaleRewardGiver {
public:
    virtual ~IBattleRoyaleRewardGiver() = default;
    virtual void Give(const ItemDetails& itemDetails) = 0;
};

} // namespace KorvaneModules::BattleRoyale
