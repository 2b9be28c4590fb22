/*
 * Works out what a rank pays from a list of rank ranges and a fallback list. The two create
 * functions choose both lists from the configuration or the metadata and hand copies to the
 * constructor, which sorts the ranges once; the lookups rely on that order. TournamentRewardGetter
 * takes the user's rank from the current leaderboard and passes it to such a lookup.
 */
#include "liveops/tournaments/common/TournamentRewards.h"

#include "base/logging/Log.h"
#include "liveops/tournaments/common/LogCategory.h"
#include "liveops/tournaments/common/TournamentRewardTables.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::TournamentCommon {

using Detail::Clamp;
using Detail::Given;
using Detail::Holds;
using Detail::RangesOf;
using Detail::RewardsOf;

TournamentRewards::TournamentRewards(RankRewardList rankRewards, RewardList defaultRewards)
    : rankRewards_(std::move(rankRewards)), defaultRewards_(std::move(defaultRewards)) {
    // Stable, so ranges with the same start keep the configured order.
    std::stable_sort(rankRewards_.begin(), rankRewards_.end(),
                     [](const TournamentRankReward& a, const TournamentRankReward& b) {
                         return a.MinimumRank < b.MinimumRank;
                     });
}

// The first match wins: with ranges 1 to 10 and 5 to 20, rank 7 is paid by the first and rank 15
// by the second. A matching range without rewards pays nothing; the defaults are only for ranks
// that no range holds.
RewardList TournamentRewards::GetRankRewards(std::int32_t rank) {
    for (const TournamentRankReward& range : rankRewards_)
        if (Holds(range, rank)) return RewardsOf(range);
    return defaultRewards_;
}

// The index counts in sorted order, so it can differ from the position in the configuration.
std::int32_t TournamentRewards::GetRankRewardIndex(std::int32_t rank) {
    for (std::size_t i = 0; i < rankRewards_.size(); ++i)
        if (Holds(rankRewards_[i], rank)) return static_cast<std::int32_t>(i);
    return std::numeric_limits<std::int32_t>::max();
}

std::int32_t TournamentRewards::GetMaximumRankToGetReward() {
    std::int32_t maximum = 0;
    // The order by lowest rank says nothing about where ranges end, so every range is compared: 1
    // to 100 and 5 to 10 give 100, not 10.
    for (std::size_t i = 0; i < rankRewards_.size(); ++i)
        maximum = i == 0 ? rankRewards_[i].MaximumRank : std::max(maximum, rankRewards_[i].MaximumRank);
    return maximum;
}

std::shared_ptr<TournamentRewards>
TournamentRewards::CreateFromConfigWithRankRewards(const ITournamentWithRankRewards& config,
                                                   const ITournamentWithRankRewards* metaData) {
    const RankRewardList* ranges = config.RankRewards();
    const RewardList* defaults = config.DefaultRewards();
    // Ranges and defaults are replaced separately and as whole lists, never merged. Metadata that
    // gives only ranges still leaves the configuration's defaults in force.
    if (metaData && Given(metaData->RankRewards())) ranges = metaData->RankRewards();
    if (metaData && Given(metaData->DefaultRewards())) defaults = metaData->DefaultRewards();
    return std::make_shared<TournamentRewards>(ranges ? *ranges : RankRewardList(),
                                               defaults ? *defaults : RewardList());
}

std::shared_ptr<TournamentRewards>
TournamentRewards::CreateFromConfigWithTier(std::int32_t tier, const ITournamentWithLeagueTiersConfig& config,
                                            const ITournamentWithLeagueTiersMetaData* metaData) {
    const TierList* tiers = config.Tiers();
    const RewardList* defaults = config.DefaultRewards();
    if (metaData && Given(metaData->Tiers())) tiers = metaData->Tiers();
    if (metaData && Given(metaData->DefaultRewards())) defaults = metaData->DefaultRewards();
    RankRewardList ranges;
    // The check comes first because Clamp needs a list that is not empty. A tier outside the list
    // is no error; it reads the nearest end of the list.
    if (Given(tiers))
        ranges = RangesOf((*tiers)[static_cast<std::size_t>(Clamp(tier, tiers->size()))]);
    else
        KorvaneLogging::Log::Error(TournamentCommonLogCategory::Instance(), [] {
            return std::string(
                "The tournament lists no league tiers: its rank rewards are the defaults only");
        });
    return std::make_shared<TournamentRewards>(std::move(ranges), defaults ? *defaults : RewardList());
}

TournamentRewardGetter::TournamentRewardGetter(
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter,
    std::shared_ptr<ITournamentRankReward> rankReward)
    : leaderboardGetter_(std::move(leaderboardGetter)), rankReward_(std::move(rankReward)) {}

RewardList TournamentRewardGetter::GetCurrentRankRewards() {
    auto leaderboard = leaderboardGetter_->Get();
    // Without a leaderboard there is no rank to look up, so the result is empty rather than the
    // defaults.
    if (!leaderboard) return RewardList();
    return rankReward_->GetRankRewards(leaderboard->GetUserRank());
}

} // namespace KorvaneModules::TournamentCommon
