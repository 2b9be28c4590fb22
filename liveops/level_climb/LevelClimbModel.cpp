/*
 * Carries a player through the tournaments of a level climb: joining, counting progress, ending,
 * changing tier, ranking the rows and choosing rewards. The classes keep little themselves and
 * share one state object, so what one writes the next reads. MarkTournamentAsShouldEnd stores the
 * final position, and TournamentEnded later turns it into the next tier before clearing it.
 * Positions count from 0 with -1 for none, while ranks on the leaderboard count from 1.
 */
#include "liveops/level_climb/LevelClimbModel.h"

#include "base/hashing/StableHash.h"
#include "base/logging/Log.h"
#include "base/random/IRandom.h"
#include "base/random/IRandomFactory.h"
#include "liveops/level_climb/LogCategory.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KorvaneModules::LevelClimb {

using TournamentCommon::EntryType;
using TournamentCommon::LeaderboardEntries;

void LevelClimbProgression::IncrementProgression(std::int32_t delta, std::int32_t levelsInTier) {
    if (!state->HasInstance()) return;
    state->SetHasUnsubmittedProgression(true);
    // Added in 64 bits so that a large delta cannot overflow before the cap applies. With 8 levels
    // done, a delta of 5 and 10 levels in the tier, 10 is stored, yet listeners are told the full
    // 5.
    const std::int64_t sum = static_cast<std::int64_t>(state->Progression()) + delta;
    state->SetProgression(static_cast<std::int32_t>(std::min<std::int64_t>(sum, levelsInTier)));
    events->NotifyProgressionAdded(delta);
}

// Clears the flag together with the count, so no progress of the old tournament stays marked as
// waiting for submission.
void LevelClimbProgression::ResetProgression() {
    state->ResetProgression();
    state->SetHasUnsubmittedProgression(false);
}

// The schedule's tiers replace the configured ones as a whole; the two lists are never merged.
std::vector<LevelClimbTierData> LevelClimbTier::GetTierData() {
    std::vector<LevelClimbTierData> scheduled = dataRetriever->Tiers();
    if (!scheduled.empty()) return scheduled;
    return configProvider->Tiers();
}

std::int32_t LevelClimbTier::GetLevelsInCurrentTier() {
    const std::vector<LevelClimbTierData> tiers = GetTierData();
    const std::int32_t index = GetTier();
    // The stored tier can lie outside a list that has since become shorter. The 0 returned then
    // also caps progression at 0 when passed to IncrementProgression.
    if (index < 0 || index >= static_cast<std::int32_t>(tiers.size())) return 0;
    return tiers[static_cast<std::size_t>(index)].Levels;
}

// Moves one tier up on a win and one down otherwise, kept within 0 and tierCount - 1. With 5 tiers
// and 3 winners, position 2 in tier 1 leads to tier 2, position 3 leads to tier 0, and a win in
// tier 4 stays at 4. A position of -1 counts as a loss.
std::int32_t LevelClimbTier::NextTier(std::int32_t position, std::int32_t currentTier, std::int32_t tierCount,
                                      std::int32_t numberOfWinners) {
    if (tierCount <= 0) {
        KorvaneLogging::Log::Error(LevelClimbLogCategory::Instance(), [] {
            return std::string("The level climb has no tiers: the tier stays at 0");
        });
        return 0;
    }
    const std::int32_t maximum = tierCount - 1;
    const bool won = position >= 0 && position < numberOfWinners;
    const std::int64_t next = static_cast<std::int64_t>(currentTier) + (won ? 1 : -1);
    if (next < 0) return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(next, maximum));
}

void LevelClimbTier::SetNextTier() {
    if (!state->HasInstance()) return;
    const std::int32_t current = state->Tier();
    // Saved before SetTier overwrites it, so that the tier just left can still be read afterwards.
    state->SetPreviousTier(current);
    state->SetTier(NextTier(state->PositionOnTournamentEnd(), current,
                            static_cast<std::int32_t>(GetTierData().size()),
                            dataRetriever->NumberOfWinners()));
}

// Starts from the next main level if the tier's levels still fit before the end of the content,
// otherwise from level 1. With 100 levels in total and 5 in the tier, index 94 gives 95 (95 + 5 =
// 100), while index 95 gives 1 (96 + 5 = 101).
void LevelClimbTournamentLevel::SetBaseLevel() {
    const std::int64_t levels = tier->GetLevelsInCurrentTier();
    const std::int64_t next = static_cast<std::int64_t>(mainLevels->GetCurrentLevelIndex()) + 1;
    const std::int64_t total = mainLevels->GetTotalLevelCount();
    state->SetLevelReachedWhenJoining(next + levels <= total ? static_cast<std::int32_t>(next) : 1);
}

std::int32_t LevelClimbTournamentLevel::GetBaseLevel() {
    if (!state->HasInstance()) return 0;
    const std::int32_t stored = state->LevelReachedWhenJoining();
    // Stored base levels start at 1, so the initial -1 means not set yet and is worked out on
    // first use. This getter can therefore write to the state.
    if (stored > 0) return stored;
    SetBaseLevel();
    return state->LevelReachedWhenJoining();
}

void LevelClimbTournament::SetJoined(const std::string& tournamentId) {
    // Joining again while in a tournament must not move the base level or replace the ids.
    if (IsInTournament()) return;
    tournamentLevel->SetBaseLevel();
    // The tournament id is stored with the feature id in front, the bucket id as received. An
    // empty id stays empty, because a bare feature id would look like a real tournament.
    state->SetCurrentTournamentId(tournamentId.empty() ? std::string()
                                                       : activation->FeatureID() + tournamentId);
    state->SetTournamentBucketId(tournamentId);
}

bool LevelClimbTournament::ShouldEnd() {
    if (!state->HasInstance()) return false;
    if (activation->ShouldDeactivateFeature()) return true;
    return state->ShouldEnd();
}

// Compares the response's end with the activation's end; equal times do not count as ending.
bool LevelClimbTournament::ShouldEnd(const ITournamentResponse& response) {
    if (activation->ShouldDeactivateFeature()) return true;
    return static_cast<std::int64_t>(response.EndAt()) < activation->GetEndTime();
}

void LevelClimbTournament::MarkTournamentAsShouldEnd(std::int32_t position) {
    state->SetPositionOnTournamentEnd(position);
    state->SetShouldEnd(true);
    // The same test as in NextTier, so the end state and the tier change agree as long as the
    // number of winners stays the same. With 3 winners, positions 0 to 2 win.
    const bool won = position >= 0 && position < dataRetriever->NumberOfWinners();
    state->SetEndState(won ? LevelClimbEndState::Won : LevelClimbEndState::Lost);
}

void LevelClimbTournament::TournamentEnded() {
    // Must come first: it reads the final position, which is reset to -1 below. Run after that
    // reset, every player would count as having lost and drop a tier.
    tier->SetNextTier();
    leaderboard->ResetLeaderboard();
    progression->ResetProgression();
    tournamentLevel->ResetBaseLevel();
    state->SetPositionOnTournamentEnd(-1);
    state->SetCurrentTournamentId(std::string());
    state->SetTournamentBucketId(std::string());
    state->SetShouldEnd(false);
}

// ---- Rows and ranking.

namespace {

// The number at `key` truncated toward zero; 0 (and a logged row) when it is missing, not a
// number or out of range.
template <class T>
T ReadNumber(const TournamentCloud::TournamentResponseEntry& entry, const char* key, bool& bad) {
    const JSON::Value* value = entry.ScoreObject ? entry.ScoreObject->Find(key) : nullptr;
    const std::optional<double> number = value ? value->AsFiniteNumber() : std::nullopt;
    // Bounds as doubles: the largest 64-bit value rounds up, so its bound is excluded.
    constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<T>::max());
    // For 32 bits the bound is the maximum plus 1, so 2147483647.9 is still accepted and
    // truncated. For 64 bits the maximum already rounds up to 2^63 as a double, and nothing is
    // added.
    if (!number || *number < low || *number >= high + (sizeof(T) < 8 ? 1.0 : 0.0)) {
        // Set but never cleared, so a caller can pass one flag through several reads and check it
        // once.
        bad = true;
        return 0;
    }
    return static_cast<T>(std::trunc(*number));
}

// A null entry fails the cast too and throws like an entry of another type. The reference is valid
// only while the shared pointer's object lives.
const LevelClimbLeaderboardEntry& AsClimbEntry(const std::shared_ptr<TournamentLeaderboardEntry>& entry) {
    auto* climb = dynamic_cast<const LevelClimbLeaderboardEntry*>(entry.get());
    if (climb == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    return *climb;
}

// Whether a comes before b.
bool ComesFirst(const LevelClimbLeaderboardEntry& a, const LevelClimbLeaderboardEntry& b) {
    if (a.Score != b.Score) return a.Score > b.Score;
    const bool unfinished = a.Score != a.GetLevelClimbScore().maxScore;
    if (unfinished && a.IsLocalUser() != b.IsLocalUser()) return a.IsLocalUser();
    return a.GetLevelClimbScore().timeStamp < b.GetLevelClimbScore().timeStamp;
}

} // namespace

LevelClimbScore
LevelClimbLeaderboardEntryFactory::CreateScore(const TournamentCloud::TournamentResponseEntry& row) {
    bool bad = false;
    LevelClimbScore score;
    score.score = ReadNumber<std::int32_t>(row, "maxLevel", bad);
    score.maxScore = ReadNumber<std::int32_t>(row, "totalLevels", bad);
    score.timeStamp = ReadNumber<std::int64_t>(row, "timestamp", bad);
    if (bad)
        KorvaneLogging::Log::Error(LevelClimbLogCategory::Instance(), [&row] {
            return "The level climb row of " + row.ProfileId.value_or("a player") +
                   " lacks a number at \"maxLevel\", \"totalLevels\" or \"timestamp\": read as 0";
        });
    return score;
}

std::shared_ptr<TournamentLeaderboardEntry>
LevelClimbLeaderboardEntryFactory::BuildLeaderboardEntryFromResponseEntry(
    const TournamentCloud::TournamentResponseEntry& responseEntry, EntryType entryType,
    std::shared_ptr<TournamentCommon::ILeaderboardUser> user) {
    return std::make_shared<LevelClimbLeaderboardEntry>(responseEntry.ProfileId.value_or(std::string()),
                                                        entryType, std::move(user),
                                                        CreateScore(responseEntry));
}

void LevelClimbRankResolver::CalculateRanks(LeaderboardEntries& entries) {
    // Checks every entry before anything moves, so a foreign type throws while order and ranks are
    // still unchanged.
    for (const auto& entry : entries)
        AsClimbEntry(entry);
    // The design's comparator is no strict weak order when the player meets a tie of others;
    // a stable sort over it keeps its order for every well-defined case.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return ComesFirst(AsClimbEntry(a), AsClimbEntry(b));
    });
    std::int32_t previousScore = -1;
    std::int32_t previousRank = -1;
    std::int64_t previousTimeStamp = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LevelClimbLeaderboardEntry& entry = AsClimbEntry(entries[i]);
        const LevelClimbScore& score = entry.GetLevelClimbScore();
        std::int32_t rank;
        // Rows tied below the maximum get consecutive ranks; finished rows share a rank only when
        // their timestamps match. With a maximum of 10, the rows 10 at time 100, 10 at 100, 10 at
        // 250, 7 and 7 get ranks 1, 1, 2, 4 and 5. A new score takes its rank from its index,
        // which is why 3 is skipped.
        if (entry.Score != previousScore)
            rank = static_cast<std::int32_t>(i) + 1;
        else if (entry.Score != score.maxScore || previousTimeStamp < score.timeStamp)
            rank = previousRank + 1;
        else
            rank = previousRank;
        entries[i]->Rank = rank;
        entries[i]->SortingRank = rank;
        previousScore = entry.Score;
        previousRank = rank;
        previousTimeStamp = score.timeStamp;
    }
}

namespace {

// Drops the flag, so a bad number silently counts as 0 here, without the log entry that
// CreateScore writes.
std::int64_t RowLong(const TournamentCloud::TournamentResponseEntry& row, const char* key) {
    bool bad = false;
    return ReadNumber<std::int64_t>(row, key, bad);
}

} // namespace

// Counts the rows that beat the player's own, so 0 is the lead and -1 means the response has no
// own row. Unlike the leaderboard order, a tie is decided by time alone, with no preference for
// the player. Own row 7 at time 200 against 9, 7 at 150, 7 at 200 and 5 gives position 2.
std::int32_t LevelClimbPositionResolver::GetPosition(const ITournamentResponse& response) {
    const std::shared_ptr<TournamentCloud::TournamentResponseEntry> own = response.Entry();
    if (!own) return -1;
    const std::int64_t ownLevel = RowLong(*own, "maxLevel");
    const std::int64_t ownTime = RowLong(*own, "timestamp");
    std::int32_t position = 0;
    if (const auto entries = response.Entries())
        for (const auto& row : *entries) {
            // Compares pointers, not profiles. A separate copy of the own row does no harm, since
            // equal level and time never count as ahead.
            if (!row || row == own) continue;
            const std::int64_t level = RowLong(*row, "maxLevel");
            if (level > ownLevel || (level == ownLevel && RowLong(*row, "timestamp") < ownTime)) ++position;
        }
    return position;
}

bool LevelClimbPositionResolver::DidFinish(const ITournamentResponse& response) {
    const std::shared_ptr<TournamentCloud::TournamentResponseEntry> own = response.Entry();
    return own && RowLong(*own, "maxLevel") >= RowLong(*own, "totalLevels");
}

// ---- Rank rewards.

bool LevelClimbRewards::HasClaimedTournamentReward() {
    if (!state->HasInstance()) return false;
    const std::string id = tournament->GetTournamentId();
    const std::string claimed = state->LastClaimedTournamentID();
    // Empty ids are ruled out first, since two empty strings would compare equal and pass for a
    // claimed reward.
    return !id.empty() && !claimed.empty() && id == claimed;
}

void LevelClimbRewards::ClaimTournamentReward() {
    // Only records the claim and grants nothing. One id is kept, so each claim replaces the one
    // before.
    if (state->HasInstance()) state->SetLastClaimedTournamentID(tournament->GetTournamentId());
}

// The hash seeds the choice of reward set, so a different hash could change the rewards of a
// tournament already running.
std::int32_t LevelClimbRewards::StableHash(const std::string& text) {
    return ::KorvaneModules::Hashing::StableSeedOf(text);
}

std::vector<LevelClimbReward> LevelClimbRewards::GetRankRewardsForTier(std::int32_t tierIndex,
                                                                       std::int32_t rank) {
    const std::vector<LevelClimbTierData> tiers = tier->GetTierData();
    if (tierIndex < 0 || tierIndex >= static_cast<std::int32_t>(tiers.size())) return {};
    // Refers into the local copy of the tiers, which has to outlive it.
    const auto& sets = tiers[static_cast<std::size_t>(tierIndex)].RewardSets;
    // No set to draw from: nothing is earned rather than an invalid draw.
    if (!sets || sets->empty()) return {};
    const std::int32_t count = static_cast<std::int32_t>(sets->size());
    // Seeded by the tournament id alone, so asking again within a tournament repeats the same draw
    // instead of rolling a new one.
    const std::int32_t index =
        randomFactory->MakeRandom(StableHash(tournament->GetTournamentId()))->Range(0, count - 1);
    // Both ends of a range are included and the first match wins. With ranges 1 to 1 and 2 to 3,
    // rank 3 takes the second and rank 4 earns nothing. Ranks start at 1 here, so a position from
    // GetPosition does not fit as it is.
    for (const LevelClimbRankReward& range : (*sets)[static_cast<std::size_t>(index)].RankRewards)
        if (range.MinimumRank <= rank && rank <= range.MaximumRank) {
            // A matching range without items ends the search with no reward, even if a later range
            // also covers the rank.
            if (!range.Rewards || !range.Rewards->Items) return {};
            return *range.Rewards->Items;
        }
    return {};
}

// Gives one item per reward in the same order; repeated ids are not added together, and a missing
// id is passed on as an empty string.
std::vector<GameItems::GameItemAmount> ToGameItems(const std::vector<LevelClimbReward>& rewards) {
    std::vector<GameItems::GameItemAmount> items;
    items.reserve(rewards.size());
    for (const LevelClimbReward& reward : rewards) {
        GameItems::GameItemId id;
        id.SetSerializedId(reward.Id.value_or(std::string()));
        items.emplace_back(std::move(id), reward.Amount);
    }
    return items;
}

} // namespace KorvaneModules::LevelClimb
