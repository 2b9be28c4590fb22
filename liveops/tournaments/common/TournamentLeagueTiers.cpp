/*
 * Decides which league tier the player is in, whether a final rank moves them up or down, and what
 * that rank pays. Each question reads the tier list anew, from the meta data or else the
 * configuration, and combines it with the persisted tier number. Moving a tier writes that number
 * back, so later answers depend on whether ResolveTier has already run.
 */
#include "liveops/tournaments/common/TournamentLeagueTiers.h"

#include "base/logging/Log.h"
#include "liveops/tournaments/common/LogCategory.h"
#include "liveops/tournaments/common/TournamentRewardTables.h"

namespace KorvaneModules::TournamentCommon {

using Detail::Clamp;
using Detail::Given;
using Detail::Holds;
using Detail::RangesOf;
using Detail::RewardsOf;

TournamentLeagueTiers::TournamentLeagueTiers(
    std::shared_ptr<Configuration::IConfigGetter<ITournamentWithLeagueTiersConfig>> config,
    std::shared_ptr<ITierPersistedState> tierState,
    std::shared_ptr<ITournamentLeagueTiersMetaDataProvider> metaDataProvider)
    : config_(std::move(config)), tierState_(std::move(tierState)),
      metaDataProvider_(std::move(metaDataProvider)) {}

TierList TournamentLeagueTiers::TiersInForce() {
    // The meta data provider may be null, the configuration getter may not. If neither source has
    // a list, the result is empty, which callers must handle before indexing.
    auto metaData = metaDataProvider_ ? metaDataProvider_->GetMetaData() : nullptr;
    if (metaData && Given(metaData->Tiers())) return *metaData->Tiers();
    auto config = config_->Get();
    return config && config->Tiers() ? *config->Tiers() : TierList();
}

std::optional<std::pair<TierList, std::int32_t>> TournamentLeagueTiers::Lookup(const char* operation) {
    TierList tiers = TiersInForce();
    if (tiers.empty()) {
        KorvaneLogging::Log::Error(TournamentCommonLogCategory::Instance(), [operation] {
            return std::string("The tournament lists no league tiers: ") + operation + " has no tier to read";
        });
        return std::nullopt;
    }
    // The stored tier may lie past the end of a list that has become shorter: with 3 tiers a
    // stored 7 is read as 2. This must come before the return, which moves the list away.
    const std::int32_t tier = Clamp(tierState_->GetTier(), tiers.size());
    return std::make_pair(std::move(tiers), tier);
}

std::int32_t TournamentLeagueTiers::CurrentTier() {
    const TierList tiers = TiersInForce();
    // Answers 0 for an empty list without logging, unlike Lookup.
    return tiers.empty() ? 0 : Clamp(tierState_->GetTier(), tiers.size());
}

std::int32_t TournamentLeagueTiers::NumberOfTiers() {
    return static_cast<std::int32_t>(TiersInForce().size());
}

// With 3 tiers, the player in tier 1, promotion at 3 and demotion at 8: rank 2 is Promoted, rank 5
// remains, rank 8 is Demoted. Both thresholds are inclusive.
LeagueSegment TournamentLeagueTiers::GetSegmentForRank(std::int32_t rank) {
    auto found = Lookup("GetSegmentForRank");
    if (!found) return LeagueSegment::Remain;
    // These names and c refer into found, so found must stay alive until the last comparison.
    const auto& [tiers, t] = *found;
    const TournamentLeagueTierConfig& c = tiers[static_cast<std::size_t>(t)];
    const std::int32_t n = static_cast<std::int32_t>(tiers.size());
    // Promotion first: a rank that meets both thresholds moves up.
    if (rank <= c.ThresholdForPromotion && t < n - 1) return LeagueSegment::Promoted;
    // Tier 0 is the lowest, so nobody is demoted from it.
    if (rank >= c.ThresholdForDemotion && t > 0) return LeagueSegment::Demoted;
    return LeagueSegment::Remain;
}

std::optional<TournamentLeagueTierConfig> TournamentLeagueTiers::GetCurrentTierConfig() {
    auto found = Lookup("GetCurrentTierConfig");
    if (!found) return std::nullopt;
    return found->first[static_cast<std::size_t>(found->second)];
}

// Each call can move the player one more tier, so call it once per finished tournament. The bounds
// tests in GetSegmentForRank keep the new tier inside the list.
void TournamentLeagueTiers::ResolveTier(std::int32_t rankAtTournamentEnd) {
    switch (GetSegmentForRank(rankAtTournamentEnd)) {
    case LeagueSegment::Demoted:
        // Steps from the clamped tier, not the raw stored one: a stored 7 in a list of 3 becomes
        // 1, not 6.
        tierState_->SetTier(CurrentTier() - 1);
        break;
    case LeagueSegment::Promoted:
        tierState_->SetTier(CurrentTier() + 1);
        break;
    case LeagueSegment::Remain:
        break;
    }
}

RewardList TournamentLeagueTiers::GetRewardsForTierRank(std::int32_t rankAtTournamentEnd) {
    if (auto found = Lookup("GetRewardsForTierRank")) {
        // The first range that holds the rank wins, so order matters where ranges overlap. The
        // defaults below are reached when no range matches or there are no tiers.
        for (const TournamentRankReward& range :
             RangesOf(found->first[static_cast<std::size_t>(found->second)]))
            if (Holds(range, rankAtTournamentEnd)) return RewardsOf(range);
    }
    // A present but empty list of the meta data counts here (it pays nothing), unlike in
    // TournamentRewards, where only a non-empty one replaces the configuration's.
    auto metaData = metaDataProvider_ ? metaDataProvider_->GetMetaData() : nullptr;
    if (metaData && metaData->DefaultRewards()) return *metaData->DefaultRewards();
    auto config = config_->Get();
    return config && config->DefaultRewards() ? *config->DefaultRewards() : RewardList();
}

TournamentTierResolver::TournamentTierResolver(
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter,
    std::shared_ptr<ITournamentLeagueTiers> leagueTiers)
    : leaderboardGetter_(std::move(leaderboardGetter)), leagueTiers_(std::move(leagueTiers)) {}

void TournamentTierResolver::ResolveTier() {
    auto leaderboard = leaderboardGetter_->Get();
    // No leaderboard means no rank, so the stored tier is left as it is.
    if (!leaderboard) return;
    leagueTiers_->ResolveTier(leaderboard->GetUserRank());
}

} // namespace KorvaneModules::TournamentCommon
