/*
 * Keeps the player's place in a tiered level race: whether they have joined, how many levels they
 * have climbed, which tier they are in and what a final rank pays. The state-backed classes hold
 * no copies of persisted values but forward to an injected state object, so a write through one is
 * seen by the others that share it. A non-empty tournament id is what counts as joined, and it
 * opens the eligibility check until progress reaches the tier's level count. Leaderboard rows
 * carry levels, maximum and arrival time for the rank resolver, and tier and rank together select
 * the rewards.
 */
#pragma once

#include "economy/game_items/GameItemAmount.h"
#include "liveops/level_climb/LevelClimbContracts.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Random {
// A forward declaration is enough here, because this header only holds and moves a shared_ptr to
// the type and never calls it.
class IRandomFactory;
}

// The climb's state model, its ranking rules and its rank rewards. Every persistent value goes
// through the persisted state the game supplies.
namespace KorvaneModules::LevelClimb {

// One object serves both sides of the event: code that adds progress sees the notifier interface,
// and listeners see the interface with the signal. Both must be given the same instance, or a
// raise reaches nobody.
class LevelClimbEvents final : public ILevelClimbEvents, public ILevelClimbEventsNotifier {
public:
    Engine::Signal<std::int32_t>& OnProgressionAdded() override { return progressionAdded_; }
    // The argument is the amount added, not the new total; a listener that needs the total has to
    // read it from the progression.
    void NotifyProgressionAdded(std::int32_t progressionAdded) override {
        progressionAdded_.Raise(progressionAdded);
    }

private:
    Engine::Signal<std::int32_t> progressionAdded_;
};

// Levels climbed in the running tournament, with the flag that says some of them still have to be
// sent to the server.
class LevelClimbProgression final : public ILevelClimbProgression {
public:
    // The inline methods use the state without a check, so it must not be null.
    LevelClimbProgression(std::shared_ptr<ILevelClimbPersistedState> state,
                          std::shared_ptr<ILevelClimbEventsNotifier> events)
        : state(std::move(state)), events(std::move(events)) {}
    // The leaderboard updater reads this to decide whether to submit a score before it asks for
    // the status.
    bool HasUnsubmittedProgression() override { return state->HasUnsubmittedProgression(); }
    // The submit controller clears the flag once a score is accepted or the submit window has
    // closed; while it stays set, a later refresh submits again.
    void SetHasUnsubmittedProgression(bool value) override { state->SetHasUnsubmittedProgression(value); }
    // Capped at the tier's levels; the event carries the whole delta.
    void IncrementProgression(std::int32_t delta, std::int32_t levelsInTier) override;
    std::int32_t GetProgression() override { return state->Progression(); }
    void ResetProgression() override;

private:
    std::shared_ptr<ILevelClimbPersistedState> state;
    std::shared_ptr<ILevelClimbEventsNotifier> events;
};

// Answers which tier the player is in, which one came before and how many levels the current one
// has. The other classes take their level cap from here instead of reading the configuration
// themselves.
class LevelClimbTier final : public ILevelClimbTier {
public:
    LevelClimbTier(std::shared_ptr<ILevelClimbPersistedState> state,
                   std::shared_ptr<ILevelClimbConfigProvider> configProvider,
                   std::shared_ptr<ILevelClimbFeatureDataRetriever> dataRetriever)
        : state(std::move(state)), configProvider(std::move(configProvider)),
          dataRetriever(std::move(dataRetriever)) {}
    std::int32_t GetTier() override { return state->Tier(); }
    // Stored apart from the current tier, so that rewards for the earlier tier can still be looked
    // up when the two differ.
    std::int32_t GetPreviousTier() override { return state->PreviousTier(); }
    // This count is the ceiling for progress, for bot scores and for the maximum shown on local
    // rows, and it is sent to the server as "totalLevels".
    std::int32_t GetLevelsInCurrentTier() override;
    // The scheduled feature's tiers when it has any, else the configuration's.
    std::vector<LevelClimbTierData> GetTierData() override;
    void SetNextTier() override;

    // Promotion below `numberOfWinners`, demotion otherwise, within [0, tierCount - 1]. With no
    // tiers the result is 0 and an error is logged: no index may go negative.
    static std::int32_t NextTier(std::int32_t position, std::int32_t currentTier, std::int32_t tierCount,
                                 std::int32_t numberOfWinners);

private:
    std::shared_ptr<ILevelClimbPersistedState> state;
    std::shared_ptr<ILevelClimbConfigProvider> configProvider;
    std::shared_ptr<ILevelClimbFeatureDataRetriever> dataRetriever;
};

// Remembers the player's main-game level at the time of joining, so that climb levels can be
// placed relative to it.
class LevelClimbTournamentLevel final : public ILevelClimbTournamentLevel {
public:
    LevelClimbTournamentLevel(std::shared_ptr<ILevelClimbPersistedState> state,
                              std::shared_ptr<ILevelClimbMainLevelsProgression> mainLevels,
                              std::shared_ptr<ILevelClimbTier> tier)
        : state(std::move(state)), mainLevels(std::move(mainLevels)), tier(std::move(tier)) {}
    void SetBaseLevel() override;
    std::int32_t GetBaseLevel() override;
    // -1 marks that no level is recorded; 0 would not do, since it could be read as a real level
    // index.
    void ResetBaseLevel() override { state->SetLevelReachedWhenJoining(-1); }

private:
    std::shared_ptr<ILevelClimbPersistedState> state;
    std::shared_ptr<ILevelClimbMainLevelsProgression> mainLevels;
    std::shared_ptr<ILevelClimbTier> tier;
};

// Holds membership of a tournament and its end state. The leaderboard updaters call
// MarkTournamentAsShouldEnd when they see a finish, and the join controller calls SetJoined after
// a successful join.
class LevelClimbTournament final : public ILevelClimbTournament {
public:
    LevelClimbTournament(std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation,
                         std::shared_ptr<ILevelClimbPersistedState> state,
                         std::shared_ptr<ILevelClimbProgression> progression,
                         std::shared_ptr<ILevelClimbTier> tier,
                         std::shared_ptr<ILevelClimbTournamentLevel> tournamentLevel,
                         std::shared_ptr<ILevelClimbLeaderboard> leaderboard,
                         std::shared_ptr<ILevelClimbFeatureDataRetriever> dataRetriever)
        : activation(std::move(activation)), state(std::move(state)), progression(std::move(progression)),
          tier(std::move(tier)), tournamentLevel(std::move(tournamentLevel)),
          leaderboard(std::move(leaderboard)), dataRetriever(std::move(dataRetriever)) {}
    // Membership has no flag of its own: it is derived from the stored id, so an empty id must
    // never be stored for a joined tournament.
    bool IsInTournament() override { return !state->CurrentTournamentId().empty(); }
    std::string GetTournamentId() override { return state->CurrentTournamentId(); }
    std::string GetTournamentBucketId() override { return state->TournamentBucketId(); }
    void TournamentEnded() override;
    void SetJoined(const std::string& tournamentId) override;
    bool ShouldEnd() override;
    // Judges a server response, so the updater can test the reply it has just received.
    bool ShouldEnd(const ITournamentResponse& response) override;
    // The position counts from 0 for the first place; the updaters pass -1 when the player has no
    // finishing position.
    void MarkTournamentAsShouldEnd(std::int32_t position) override;
    LevelClimbEndState GetEndState() override { return state->EndState(); }

private:
    std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation;
    std::shared_ptr<ILevelClimbPersistedState> state;
    std::shared_ptr<ILevelClimbProgression> progression;
    std::shared_ptr<ILevelClimbTier> tier;
    std::shared_ptr<ILevelClimbTournamentLevel> tournamentLevel;
    std::shared_ptr<ILevelClimbLeaderboard> leaderboard;
    std::shared_ptr<ILevelClimbFeatureDataRetriever> dataRetriever;
};

// Tracks whether the player has begun the next stage, in persisted flags that outlive this object.
class LevelClimbRequirements final : public ILevelClimbRequirements {
public:
    explicit LevelClimbRequirements(std::shared_ptr<ILevelClimbPersistedState> state)
        : state(std::move(state)) {}
    bool GetStartedNextStage() override { return state->StartedNextStage(); }
    // Both flags go back together, so a new tournament does not inherit the view state of the last
    // one. The join controller calls this just before it records the new tournament.
    void Reset() override {
        state->SetStartedNextStage(false);
        state->SetHasShownRequirementsView(false);
    }
    void PlayerStartedNextStage() override { state->SetStartedNextStage(true); }

private:
    std::shared_ptr<ILevelClimbPersistedState> state;
};

// Decides whether finishing a main level may add to the climb, by combining membership, progress
// and the tier's cap.
class LevelClimbProgressEligibilityChecker final : public ILevelClimbProgressEligibilityChecker {
public:
    LevelClimbProgressEligibilityChecker(std::shared_ptr<ILevelClimbTournament> tournament,
                                         std::shared_ptr<ILevelClimbProgression> progression,
                                         std::shared_ptr<ILevelClimbTier> tier)
        : tournament(std::move(tournament)), progression(std::move(progression)), tier(std::move(tier)) {}
    bool CanProgressInTournamentUponLevelCompletion() override {
        // With 10 levels in the tier, progress 9 may still grow and progress 10 may not. Outside a
        // tournament the first test fails and neither progress nor tier is read.
        return tournament->IsInTournament() && progression->GetProgression() < tier->GetLevelsInCurrentTier();
    }

private:
    std::shared_ptr<ILevelClimbTournament> tournament;
    std::shared_ptr<ILevelClimbProgression> progression;
    std::shared_ptr<ILevelClimbTier> tier;
};

// Read on every call, so a change of the schedule's mode takes effect at once.
class LevelClimbMode final : public ILevelClimbMode {
public:
    explicit LevelClimbMode(std::shared_ptr<ILevelClimbFeatureDataRetriever> dataRetriever)
        : dataRetriever(std::move(dataRetriever)) {}
    // The join controller uses this to skip its connection check, since a local tournament needs
    // no server.
    bool IsLocal() override { return dataRetriever->LocalMode(); }

private:
    std::shared_ptr<ILevelClimbFeatureDataRetriever> dataRetriever;
};

// Gives callers the feature's type id as a string without their having to know the constants.
class LevelClimbFeatureTypeIdGetter final {
public:
    std::string FeatureTypeID() const { return LevelClimbConstants::FEATURE_TYPE_ID; }
};

// ---- Rows and ranking.

struct LevelClimbScore {
    // Levels climbed, on the same scale as maxScore; the local updater treats a row with score at
    // or above the tier's level count as finished.
    std::int32_t score = 0;
    // Smaller is earlier: server rows their "timestamp", the local player now, bots 0.
    std::int64_t timeStamp = 0;
    std::int32_t maxScore = 0;
};

// The base class receives only the level count. The whole score is kept beside it, because the
// arrival time and the maximum would otherwise be lost to ranking and display.
class LevelClimbLeaderboardEntry final : public TournamentLeaderboardEntry {
public:
    LevelClimbLeaderboardEntry(std::string entryId, TournamentCommon::EntryType type,
                               std::shared_ptr<TournamentCommon::ILeaderboardUser> user,
                               LevelClimbScore score)
        : TournamentLeaderboardEntry(std::move(entryId), score.score, type, std::move(user)), score_(score) {}
    const LevelClimbScore& GetLevelClimbScore() const { return score_; }

private:
    LevelClimbScore score_;
};

// Turns server rows into level climb rows, the only kind that the rank resolver accepts.
class LevelClimbLeaderboardEntryFactory final : public TournamentCommon::ITournamentLeaderboardEntryFactory {
public:
    std::shared_ptr<TournamentLeaderboardEntry>
    BuildLeaderboardEntryFromResponseEntry(const TournamentCloud::TournamentResponseEntry& responseEntry,
                                           TournamentCommon::EntryType entryType,
                                           std::shared_ptr<TournamentCommon::ILeaderboardUser> user) override;
    // A missing key or a non-number reads as 0 and the row is logged, never thrown.
    static LevelClimbScore CreateScore(const TournamentCloud::TournamentResponseEntry& responseEntry);
};

// More levels first; equal levels below the top put the player first, then earlier arrival.
class LevelClimbRankResolver final : public TournamentCommon::DefaultRankResolver {
public:
    // Entries that are not level climb rows are an invalid-cast error.
    void CalculateRanks(TournamentCommon::LeaderboardEntries& entries) override;
};

// Reads the player's result out of a server response. Ask DidFinish first and use GetPosition only
// when it is true, as the updater does.
class LevelClimbPositionResolver final : public ILevelClimbPositionResolver {
public:
    std::int32_t GetPosition(const ITournamentResponse& response) override;
    bool DidFinish(const ITournamentResponse& response) override;
};

// The rows are shared pointers, so a copy of this struct refers to the same row objects and sees
// changes made to them.
struct LeaderboardEntriesData {
    std::vector<std::shared_ptr<TournamentLeaderboardEntry>> leaderboardEntries;
    std::int32_t baseLevel = 0;
    std::int32_t lastShownScore = 0;
};

// The data for one displayed row. The user is shared with its other holders, while the rewards are
// the item's own copy.
struct LevelClimbLeaderboardItemInfo {
    std::int32_t rank = 0;
    std::int32_t score = 0;
    std::shared_ptr<TournamentCommon::ILeaderboardUser> leaderboardUser;
    std::int32_t maxScore = 0;
    std::int32_t previousScore = 0;
    std::vector<LevelClimbReward> rewards;
    bool me = false;
    std::int32_t baseLevel = 0;
};

// ---- Rank rewards.

class LevelClimbRewards final : public ILevelClimbRewards {
public:
    LevelClimbRewards(std::shared_ptr<ILevelClimbPersistedState> state,
                      std::shared_ptr<ILevelClimbTournament> tournament,
                      std::shared_ptr<ILevelClimbTier> tier,
                      std::shared_ptr<Random::IRandomFactory> randomFactory,
                      std::shared_ptr<ILevelClimbFeatureDataRetriever> dataRetriever)
        : state(std::move(state)), tournament(std::move(tournament)), tier(std::move(tier)),
          randomFactory(std::move(randomFactory)), dataRetriever(std::move(dataRetriever)) {}
    void ClaimTournamentReward() override;
    bool HasClaimedTournamentReward() override;
    // Uses the tier at the time of the call, so the answer for the same rank can change once the
    // player moves to another tier.
    std::vector<LevelClimbReward> GetRankRewards(std::int32_t rank) override {
        return GetRankRewardsForTier(tier->GetTier(), rank);
    }
    // The rank is used as the index unchanged, so both count from the same start.
    std::int32_t GetRankRewardIndex(std::int32_t rank) override { return rank; }
    // The number of winners comes from the scheduled feature, the same kind of count that
    // separates promotion from demotion in NextTier.
    std::int32_t GetMaximumRankToGetReward() override { return dataRetriever->NumberOfWinners(); }
    // Looks the rank up in the stored previous tier, whatever the current tier now is.
    std::vector<LevelClimbReward> GetRankRewardsForPreviousTier(std::int32_t rank) override {
        return GetRankRewardsForTier(tier->GetPreviousTier(), rank);
    }
    // The tier's reward set is drawn from a generator seeded by the tournament id.
    std::vector<LevelClimbReward> GetRankRewardsForTier(std::int32_t tierIndex, std::int32_t rank) override;

    // The 32-bit hash of a text that seeds the draw: the same in every run.
    static std::int32_t StableHash(const std::string& text);

private:
    std::shared_ptr<ILevelClimbPersistedState> state;
    // Supplies the tournament id whose hash seeds the reward draw, so the same tournament yields
    // the same seed in each run.
    std::shared_ptr<ILevelClimbTournament> tournament;
    std::shared_ptr<ILevelClimbTier> tier;
    std::shared_ptr<Random::IRandomFactory> randomFactory;
    std::shared_ptr<ILevelClimbFeatureDataRetriever> dataRetriever;
};

// "Domain|Item" ids with their amounts, in order.
std::vector<GameItems::GameItemAmount> ToGameItems(const std::vector<LevelClimbReward>& rewards);

} // namespace KorvaneModules::LevelClimb
