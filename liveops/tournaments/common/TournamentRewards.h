/*
 * Declares the lookup from a rank to its rewards and a getter that answers it for the user's
 * current rank. The lookup owns its lists, so later changes to the configuration or metadata do
 * not reach it; a new one has to be created. The getter stores no result and asks for the
 * leaderboard at each call.
 */
#pragma once

// What a rank pays.

#include "liveops/tournaments/common/TournamentRewardRecords.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::TournamentCommon {

class ITournamentRankReward {
public:
    virtual ~ITournamentRankReward() = default;
    virtual RewardList GetRankRewards(std::int32_t rank) = 0;
    virtual std::int32_t GetRankRewardIndex(std::int32_t rank) = 0;
    virtual std::int32_t GetMaximumRankToGetReward() = 0;
};

class TournamentRewards final : public ITournamentRankReward {
public:
    // Sorts the ranges by their lowest rank; ranges that overlap pay the one that starts lower.
    TournamentRewards(RankRewardList rankRewards, RewardList defaultRewards);

    RewardList GetRankRewards(std::int32_t rank) override;
    // 2147483647 when no range holds the rank.
    std::int32_t GetRankRewardIndex(std::int32_t rank) override;
    // 0 without ranges.
    std::int32_t GetMaximumRankToGetReward() override;

    // The metadata may be null, and so may the lists of either source; a list that neither gives
    // is taken as empty.
    static std::shared_ptr<TournamentRewards>
    CreateFromConfigWithRankRewards(const ITournamentWithRankRewards& config,
                                    const ITournamentWithRankRewards* metaData);
    // When neither source lists tiers, this logs an error and still returns an object, which pays
    // the defaults for any rank.
    static std::shared_ptr<TournamentRewards>
    CreateFromConfigWithTier(std::int32_t tier, const ITournamentWithLeagueTiersConfig& config,
                             const ITournamentWithLeagueTiersMetaData* metaData);

    // In the order that GetRankRewardIndex counts in. Check its result for the "no range" value
    // before using it as an index here.
    const RankRewardList& Ranges() const { return rankRewards_; }

private:
    // Not changed after the constructor, so rewards and index for a rank come from the same range.
    RankRewardList rankRewards_;
    RewardList defaultRewards_;
};

class ITournamentRewardGetter {
public:
    virtual ~ITournamentRewardGetter() = default;
    virtual RewardList GetCurrentRankRewards() = 0;
};

class TournamentRewardGetter final : public ITournamentRewardGetter {
public:
    TournamentRewardGetter(std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter,
                           std::shared_ptr<ITournamentRankReward> rankReward);
    RewardList GetCurrentRankRewards() override;

private:
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter_;
    std::shared_ptr<ITournamentRankReward> rankReward_;
};

} // namespace KorvaneModules::TournamentCommon
