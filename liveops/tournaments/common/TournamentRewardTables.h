/*
 * Helpers for reading reward tables whose lists may be absent. A missing list reads as an empty
 * one, so callers can loop over or copy the result without a check.
 */
#pragma once

// Reads of the rank-reward tables that the league tiers and the rank rewards share.

#include "liveops/tournaments/common/TournamentRewardRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace KorvaneModules::TournamentCommon::Detail {

// Null and empty count the same, so an empty list cannot override a filled one.
inline bool Given(const auto* list) {
    return list != nullptr && !list->empty();
}

// The fallback is static because a reference to it is returned; otherwise the reference points
// into the tier and lives only as long.
inline const RankRewardList& RangesOf(const TournamentLeagueTierConfig& tier) {
    static const RankRewardList none;
    return tier.RankRewards ? *tier.RankRewards : none;
}

inline const RewardList& RewardsOf(const TournamentRankReward& range) {
    static const RewardList none;
    return range.Rewards ? *range.Rewards : none;
}

inline bool Holds(const TournamentRankReward& range, std::int32_t rank) {
    return range.MinimumRank <= rank && rank <= range.MaximumRank;
}

// Needs a count of at least 1: 0 would put the upper bound at -1, below the lower one, which
// std::clamp does not allow. With three tiers, 5 gives 2 and -4 gives 0.
inline std::int32_t Clamp(std::int32_t tier, std::size_t count) {
    return std::clamp(tier, 0, static_cast<std::int32_t>(count) - 1);
}

} // namespace KorvaneModules::TournamentCommon::Detail
