#pragma once

#include "economy/game_items/GameItemAmount.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::StreakCore {

enum class StreakAvailabilityState { Available = 0, Disabled = 1, Locked = 2 };

enum class StreakRefillResult { Succeeded = 0, AlreadyProgressed = 1, LackOfFunds = 2 };

// What the streak's user stores for it; the core only reads, changes and hands it back.
struct StreakPersistableState {
    // 0: no streak.
    std::int32_t CurrentTier = 0;
    // The tier before the last change.
    std::int32_t LastTier = 0;
    // Successes in a row since the last reset.
    std::int32_t StreakLength = 0;
    std::int32_t StreakTopLength = 0;
};

// The streak as one query sees it.
struct StreakState {
    std::int32_t CurrentTier = 0;
    std::int32_t LastTier = 0;
    // The definition's tier count.
    std::int32_t MaxTier = 0;
    std::int32_t StreakLength = 0;
    std::int32_t StreakTopLength = 0;
    StreakAvailabilityState AvailabilityState = StreakAvailabilityState::Available;
};

class StreakReward {
public:
    StreakReward() = default;
    explicit StreakReward(std::optional<std::vector<GameItems::GameItemAmount>> items)
        : Items(items ? std::move(*items) : std::vector<GameItems::GameItemAmount>()) {}

    bool IsEmpty() const { return Items.empty(); }

    std::vector<GameItems::GameItemAmount> Items;
};

// The tiers of one streak, the reward of tier 1 first, and what buying a lost streak back costs.
class StreakDefinition {
public:
    StreakDefinition() = default;
    StreakDefinition(std::optional<std::vector<StreakReward>> tiers, std::int32_t refillCost,
                     GameItems::GameItemId refillCurrency)
        : tiers_(tiers ? std::move(*tiers) : std::vector<StreakReward>()), refillCost_(refillCost),
          refillCurrency_(std::move(refillCurrency)) {}

    const std::vector<StreakReward>& Tiers() const { return tiers_; }
    std::int32_t RefillCost() const { return refillCost_; }
    const GameItems::GameItemId& RefillCurrency() const { return refillCurrency_; }
    // The top tier.
    std::int32_t TierCount() const { return static_cast<std::int32_t>(tiers_.size()); }

private:
    std::vector<StreakReward> tiers_;
    std::int32_t refillCost_ = 0;
    GameItems::GameItemId refillCurrency_;
};

// Why items move when the streak grants or charges them.
struct StreakContext {
    std::string SourceCategory;
    std::string SourceDetails;
    std::string Location;
    std::string FeatureInstanceId;
};

} // namespace KorvaneModules::StreakCore
