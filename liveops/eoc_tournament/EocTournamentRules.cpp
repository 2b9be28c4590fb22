/*
 * Works out the tier the next join asks for, what a final rank pays, whether a join was late, and
 * which bots stand on the leaderboard. The reward path has an order: InitializeLateEntry stores a
 * flag through the data provider, and GetRankReward later reads it to pick a table. Bots start in
 * one of two initializers, which both get their duration from BotDuration and register under one
 * feature name. The leaderboard factory reads them back under that name.
 */
#include "liveops/eoc_tournament/EocTournamentRules.h"

#include "liveops/tournament_bots/TournamentBots.h"
#include "platform/system/DateTime.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::EocTournament {

using TournamentCommon::EntryType;
using TournamentCommon::LeaderboardUser;
using TournamentCommon::TournamentLeaderboardEntry;

std::int32_t MedianRank(std::vector<std::int32_t> ranks) {
    if (ranks.empty()) return 0;
    std::sort(ranks.begin(), ranks.end());
    const std::size_t mid = ranks.size() / 2;
    if (ranks.size() % 2 == 1) return ranks[mid];
    // Twice the mean in 64 bits: the sum of two ranks may pass 32 bits.
    const std::int64_t sum = static_cast<std::int64_t>(ranks[mid - 1]) + ranks[mid];
    std::int64_t half = sum / 2; // toward zero
    if (sum % 2 != 0) {
        // An exact half: floor or ceiling, whichever is even.
        const std::int64_t floor = sum < 0 ? half - 1 : half;
        // Ranks 3 and 4 sum to 7: the floor 3 is odd, so the result is 4. Ranks 2 and 3 sum to 5:
        // the floor 2 is even and stays.
        half = (floor % 2 == 0) ? floor : floor + 1;
    }
    return static_cast<std::int32_t>(half);
}

std::int32_t EocTournamentTierResolver::Resolve() {
    auto config = configGetter ? configGetter->Get() : nullptr;
    const std::vector<TieredTournament::TieredTournamentTierConfig> bands =
        config && config->RankingTiers ? *config->RankingTiers
                                       : std::vector<TieredTournament::TieredTournamentTierConfig>();
    // Bands are numbered from 1, so the count is also the last band's number. Without a config or
    // tiers it is 0, and each path below then returns 0.
    const auto last = static_cast<std::int32_t>(bands.size());
    auto typeData = featureDataProvider->GetTypeCustomData();
    const std::int32_t timesJoined = typeData ? typeData->TimesJoined : 0;
    if (timesJoined < 2) return last;
    if (timesJoined <= 3) return 0;
    // typeData is set here, because a null one counts as 0 joins and has already returned. No
    // final ranks give a median of 0.
    const std::int32_t median =
        MedianRank(typeData->FinalRanks ? *typeData->FinalRanks : std::vector<std::int32_t>());
    // Both bounds are inclusive and the first match wins. With bands 1-10 and 11-50, a median of
    // 12 matches at i = 1 and returns 2.
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (bands[i].MinimumRank <= median && median <= bands[i].MaximumRank)
            return static_cast<std::int32_t>(i) + 1;
    return last;
}

GameItems::GameItemsPackage EocTournamentRewardModel::GetRankReward(std::int32_t rank) {
    GameItems::GameItemsPackage package;
    const auto table = featureDataProvider->IsLateEntry() ? featureDataProvider->RankRewardsLateEntry()
                                                          : featureDataProvider->RankRewards();
    if (!table) return package;
    for (const auto& band : *table) {
        if (band.MinimumRank > rank || rank > band.MaximumRank) continue;
        if (band.Rewards)
            for (const auto& reward : *band.Rewards)
                package.Items.emplace_back(GameItems::GameItemIdSerializer::Deserialize(reward.Id),
                                           reward.Amount);
        // The first band that holds the rank settles the result, even without rewards, so
        // overlapping bands do not add up.
        break;
    }
    return package;
}

void EocTournamentRewardModel::InitializeLateEntry() {
    auto instance = featureDataProvider->GetInstanceCustomData();
    const std::int64_t join = instance ? instance->JoinTimestamp : 0;
    const std::int64_t end = featureDataProvider->GetFeatureEndTimestamp();
    // Widened before multiplying, so the product is 64-bit. With an end of 100000 and 2 hours the
    // window is 7200: a join at 92800 is late, one at 92799 is not.
    const std::int64_t window = static_cast<std::int64_t>(featureDataProvider->LateEntryHours()) * 3600;
    // Compared in 64-bit seconds: a feature without an end (the largest time) is never entered late.
    const bool late = end != std::numeric_limits<std::int64_t>::max() && join >= end - window;
    featureDataProvider->SetIsLateEntry(late);
}

std::optional<std::int32_t> BotDuration(std::int64_t endTimestamp, std::int64_t from) {
    if (endTimestamp == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    const std::int64_t seconds = endTimestamp - from;
    // An end already reached gives no duration, and both callers then start no bots.
    if (seconds < 1) return std::nullopt;
    // Clamped before narrowing: 3000000000 seconds become 2147483647 instead of wrapping.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::max()));
}

void EocTournamentBotsDataInitializer::Initialize() {
    const auto distribution = featureDataProvider->BotsDistribution();
    if (distribution.empty()) return;
    const auto duration =
        BotDuration(featureDataProvider->GetFeatureEndTimestamp(), featureDataProvider->GetCurrentUnixTime());
    if (duration)
        tournamentBots->InitializeBotsForFeature(EocTournamentFeatureName::Name, distribution, *duration);
}

void EocTournamentBotsInitializationEnsurer::EnsureProperBotsInitialization() {
    if (!tournamentModel->JoinedTournament() || tournamentModel->TournamentFinished()) return;
    const auto* bots = tournamentBots->GetBotsForFeature(EocTournamentFeatureName::Name);
    // Bots still present are kept, so repeated calls do not initialize them again.
    if (bots && !bots->empty()) return;
    const auto distribution = featureDataProvider->BotsDistribution();
    if (distribution.empty()) return;
    // Counting from the join gives the full length again: with a join at 1000 and an end at 5000
    // it is 4000, however late this runs.
    const auto duration =
        BotDuration(featureDataProvider->GetFeatureEndTimestamp(), tournamentModel->JoinTimestamp());
    if (duration)
        tournamentBots->InitializeBotsForFeature(EocTournamentFeatureName::Name, distribution, *duration);
}

void EocTournamentBotsLeaderboardInjector::Inject(
    const std::shared_ptr<ITournamentLeaderboard>& leaderboard) {
    if (!leaderboard) return;
    const auto* bots = tournamentBots->GetBotsForFeature(EocTournamentFeatureName::Name);
    if (!bots || bots->empty()) return;
    for (const auto& bot : *bots) {
        // One id serves both the score lookup and the board entry; an unset id is an empty string
        // in both.
        const std::string id = bot.Id.value_or("");
        const std::int32_t score = tournamentBots->GetBotScore(EocTournamentFeatureName::Name, id);
        leaderboard->Entries().push_back(std::make_shared<TournamentLeaderboardEntry>(
            id, score, EntryType::BotUser,
            std::make_shared<LeaderboardUser>(bot.Avatar, bot.Name.value_or(""))));
    }
    // Sorting and ranking wait until the last bot is added, so both cover the whole list.
    leaderboard->SortByScore();
    leaderboard->CalculateRanks();
}

std::shared_ptr<ITournamentLeaderboard> EocTournamentLeaderboardFactoryWithBots::CreateLeaderboard(
    const TieredTournament::ITournamentStateRequest& requestResult) {
    // A null board passes through unchanged, since Inject returns at once on null.
    auto leaderboard = inner->CreateLeaderboard(requestResult);
    botsInjector->Inject(leaderboard);
    return leaderboard;
}

} // namespace KorvaneModules::EocTournament
