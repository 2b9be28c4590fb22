// A local level climb leaderboard rebuilt from the player and 50 bots, whose scores are read from
// their 200-entry time lines on the server clock, then ranked by levels and arrival.
#include "base/random/RandomFactories.h"
#include "bench/support/AllocationCounter.h"
#include "liveops/level_climb/LevelClimbServices.h"
#include "liveops/tournament_bots/TournamentBots.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

namespace LC = KorvaneModules::LevelClimb;
namespace Bots = KorvaneModules::TournamentBots;
namespace TCo = KorvaneModules::TournamentCommon;

// A joined climber's record, in memory.
struct State final : LC::ILevelClimbPersistedState {
    // The whole record; the accessors below only read and write its fields, so no storage is
    // involved. The ids are optional in it and read as an empty string while unset.
    LC::LevelClimbFeatureInstanceData d;
    bool HasInstance() override { return true; }
    std::int32_t Progression() override { return d.Progression; }
    void SetProgression(std::int32_t v) override { d.Progression = v; }
    std::int32_t DefaultProgression() override { return d.DefaultProgression; }
    void SetDefaultProgression(std::int32_t v) override { d.DefaultProgression = v; }
    std::int32_t Tier() override { return d.Tier; }
    void SetTier(std::int32_t v) override { d.Tier = v; }
    std::int32_t PreviousTier() override { return d.PreviousTier; }
    void SetPreviousTier(std::int32_t v) override { d.PreviousTier = v; }
    std::string CurrentTournamentId() override { return d.CurrentTournamentId.value_or(""); }
    void SetCurrentTournamentId(std::string v) override { d.CurrentTournamentId = v; }
    std::string TournamentBucketId() override { return d.TournamentBucketId.value_or(""); }
    void SetTournamentBucketId(std::string v) override { d.TournamentBucketId = v; }
    bool StartedNextStage() override { return d.StartedNextStage; }
    void SetStartedNextStage(bool v) override { d.StartedNextStage = v; }
    std::int32_t PositionOnTournamentEnd() override { return d.PositionOnTournamentEnd; }
    void SetPositionOnTournamentEnd(std::int32_t v) override { d.PositionOnTournamentEnd = v; }
    std::string LastClaimedTournamentID() override { return d.LastClaimedTournamentID.value_or(""); }
    void SetLastClaimedTournamentID(std::string v) override { d.LastClaimedTournamentID = v; }
    bool HasShownRequirementsView() override { return d.HasShownRequirementsView; }
    void SetHasShownRequirementsView(bool v) override { d.HasShownRequirementsView = v; }
    LC::LevelClimbEndState EndState() override { return d.EndState; }
    void SetEndState(LC::LevelClimbEndState v) override { d.EndState = v; }
    bool HasUnsubmittedProgression() override { return d.HasUnsubmittedProgression; }
    void SetHasUnsubmittedProgression(bool v) override { d.HasUnsubmittedProgression = v; }
    bool HasClaimedParticipationRewards() override { return d.HasClaimedParticipationRewards; }
    void SetHasClaimedParticipationRewards(bool v) override { d.HasClaimedParticipationRewards = v; }
    bool ShouldEnd() override { return d.ShouldEnd; }
    void SetShouldEnd(bool v) override { d.ShouldEnd = v; }
    std::int32_t LevelReachedWhenJoining() override { return d.LevelReachedWhenJoining; }
    void SetLevelReachedWhenJoining(std::int32_t v) override { d.LevelReachedWhenJoining = v; }
    // Goes back to the stored default, which need not be zero.
    void ResetProgression() override { d.Progression = d.DefaultProgression; }
};

// Supplies the tiers and reports local mode, so the climb runs without a server leaderboard. The
// list is filled by the benchmark before the first rebuild and returned by copy.
struct Data final : LC::ILevelClimbFeatureDataRetriever {
    std::int32_t NumberOfWinners() override { return 3; }
    std::vector<LC::LevelClimbTierData> Tiers() override { return tiers; }
    bool LocalMode() override { return true; }
    std::vector<LC::LevelClimbTierData> tiers;
};

// Places no requirement on joining and no minimum time between updates, so neither can hold back a
// rebuild. Its own tier list is empty; the one tier in play comes from Data.
struct Config final : LC::ILevelClimbConfigProvider {
    bool FeatureEnabled() override { return true; }
    std::int32_t ProgressRequiredToJoin() override { return 0; }
    std::vector<LC::LevelClimbTierData> Tiers() override { return {}; }
    std::int32_t MinimumTimeBetweenUpdates() override { return 0; }
    std::shared_ptr<KorvaneModules::TournamentCloud::TournamentRequestCachingSettings>
    TournamentRequestCachingSettings() override {
        return nullptr;
    }
};

struct Activation final : LC::ILevelClimbActiveFeatureQuerier {
    std::string FeatureID() override { return "climb-1"; }
    bool HasActiveFeature() override { return true; }
    bool ShouldDeactivateFeature() override { return false; }
    // The benchmark's clock stands at 1,700,030,000, so the climb still has 170,000 seconds to run
    // and does not end during a rebuild.
    std::int64_t GetEndTime() override { return 1'700'200'000; }
};

struct Levels final : LC::ILevelClimbMainLevelsProgression {
    std::int32_t GetCurrentLevelIndex() override { return 40; }
    std::int32_t GetTotalLevelCount() override { return 600; }
};

// Answers both time interfaces from the one field, so bot scores and the rest of the climb agree
// on the present.
struct Clock final : Bots::IServerTimeGetter, KorvaneModules::RuntimeTools::IKorvaneDateTime {
    std::int32_t Get() override { return now; }
    System::DateTime UtcNow() const override { return System::DateTime::FromUnixTimeSeconds(now); }
    // 30,000 seconds after the bots' join stamp, about half way along their time lines. The sum,
    // 1,700,030,000, still fits a signed 32-bit integer, whose largest value is 2,147,483,647.
    std::int32_t now = 1'700'000'000 + 100 * 300;
};

struct SavedBots final : Bots::ITournamentBotsPersistenceReadOnly {
    // Hands out the address of its own member, so the pointer is never null, even with no bots,
    // and is good only while this object lives and the list stays where it is.
    const Bots::BotList* GetBotsForFeature(const std::string&) override { return &bots; }
    std::int32_t GetJoinTimeStampForFeature(const std::string&) override { return 1'700'000'000; }
    Bots::BotList bots;
};

// The bots service's read side over saved bots; nothing is initialised while the rebuild runs.
struct BotsService final : Bots::ITournamentBots {
    // Inside the initialisers, saved names the parameter, so the member and the score retriever
    // share the same bots. The retriever also takes the clock, which decides how much of a time
    // line has been reached.
    BotsService(std::shared_ptr<SavedBots> saved, std::shared_ptr<Clock> clock)
        : saved(saved), scores(saved, std::move(clock)) {}
    std::shared_ptr<const Bots::TournamentBotConfiguration> GetCachedConfig() override { return nullptr; }
    void InitializeBotsForFeature(const std::string&, const std::vector<Bots::BotDistribution>&,
                                  std::int32_t) override {}
    void ClearBots(const std::string&) override {}
    const Bots::BotList* GetBotsForFeature(const std::string& f) override {
        return saved->GetBotsForFeature(f);
    }
    // Has to equal the stamp in SavedBots; otherwise the service and its score retriever would
    // place the same bots at different times.
    std::int32_t GetJoinTimeStampForFeature(const std::string&) override { return 1'700'000'000; }
    // Computes the score through the real retriever at each call, and that reading of the time
    // lines is the work this benchmark is after.
    std::int32_t GetBotScore(const std::string& f, const std::string& id) override {
        return scores.Get(f, id);
    }
    std::shared_ptr<SavedBots> saved;
    Bots::BotScoreRetriever scores;
};

// Every request returns the one shared user, so creating users adds no allocation to a rebuild,
// and the bots' rows cannot get distinct user objects from here.
struct Users final : TCo::ILeaderboardUserFactory {
    std::shared_ptr<TCo::ILeaderboardUser> MakeFromCachedLocalUser() override { return me; }
    std::shared_ptr<TCo::ILeaderboardUser> MakeFromProfile(const std::shared_ptr<TCo::IProfile>&) override {
        return me;
    }
    std::shared_ptr<TCo::ILeaderboardUser> MakeRandomNamedUser(const std::optional<std::string>&) override {
        return me;
    }
    std::shared_ptr<TCo::ILeaderboardUser> MakeFromCachedLocalTeam() override { return me; }
    std::shared_ptr<TCo::ILeaderboardUser>
    MakeFromTeam(const KorvaneModules::TournamentCloud::TournamentResponseTeam&) override {
        return me;
    }
    std::shared_ptr<TCo::ILeaderboardUser> MakeRandomNamedTeam(const std::optional<std::string>&) override {
        return me;
    }
    std::shared_ptr<TCo::ILeaderboardUser> me = std::make_shared<TCo::LeaderboardUser>(nullptr, "Me");
};

// Wires the real climb services around the in-memory stubs, each one built after those it takes,
// then times the rebuild alone.
void BM_LevelClimbLocalRebuildOf50BotsAndThePlayer(benchmark::State& state) {
    auto record = std::make_shared<State>();
    // Begins with the feature id that Activation reports, so the record already belongs to a local
    // tournament of this climb and the player counts as joined.
    record->d.CurrentTournamentId = "climb-1local_1";
    record->d.Progression = 4;
    auto data = std::make_shared<Data>();
    LC::LevelClimbTierData tier;
    // Set far above the scores: an entry adds at most 3, so even a full 200-entry line could not
    // sum to more than 600, and the player stands at 4.
    tier.Levels = 1000;
    data->tiers = {tier};
    auto config = std::make_shared<Config>();
    auto activation = std::make_shared<Activation>();
    auto clock = std::make_shared<Clock>();
    auto saved = std::make_shared<SavedBots>();
    for (int b = 0; b < 50; ++b) {
        Bots::TournamentBotPersistentData bot;
        bot.Id = "bot_" + std::to_string(b) + "_steady";
        bot.Name = "Bot " + std::to_string(b);
        // Entries lie 300 seconds apart and are shifted by the bot's number, with values cycling
        // through 1, 2 and 3. Bot 0 starts {0, 1}, {300, 2}, {600, 3}, {900, 1}. The last time is
        // 59,700 + b. Of the times up to 30,000, bot 0 has 101, since its entry 100 falls exactly
        // there, and each other bot has 100. The shift also keeps bots from sharing arrival times.
        for (int e = 0; e < 200; ++e)
            bot.ProjectedScores->push_back({e * 300 + b, 1 + (e * 7 + b) % 3});
        saved->bots.push_back(std::move(bot));
    }
    auto events = std::make_shared<LC::LevelClimbEvents>();
    // The tournament, tier, level and rewards services are given this same record too, so they all
    // see one state of the climb.
    auto progression = std::make_shared<LC::LevelClimbProgression>(record, events);
    auto levels = std::make_shared<LC::LevelClimbTier>(record, config, data);
    // Passed to the tournament and the updater as well; the loop reads its rows from this object
    // after each rebuild.
    auto leaderboard = std::make_shared<LC::LevelClimbLeaderboard>(nullptr, config);
    auto level = std::make_shared<LC::LevelClimbTournamentLevel>(record, std::make_shared<Levels>(), levels);
    auto tournament = std::make_shared<LC::LevelClimbTournament>(activation, record, progression, levels,
                                                                 level, leaderboard, data);
    auto rewards = std::make_shared<LC::LevelClimbRewards>(
        record, tournament, levels, std::make_shared<KorvaneModules::Random::SeededRandomFactory>(), data);
    // The same clock goes to the bots service, the climb's bots and the updater, so no part of a
    // rebuild works with a different time.
    auto bots =
        std::make_shared<LC::LevelClimbBots>(std::make_shared<BotsService>(saved, clock), activation, levels,
                                             clock, std::make_shared<LC::LevelClimbBotEntryBuilder>());
    LC::LevelClimbLocalLeaderboardUpdater updater(nullptr, progression, levels, bots, leaderboard, tournament,
                                                  rewards, std::make_shared<Users>(), clock);
    // Taken after all the wiring and the 10,000 time line entries, so only the rebuilds and the
    // checks after them are counted.
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        updater.Rebuild();
        // 50 bots and the player make 51 rows. A rebuild that dropped or doubled a row would do a
        // different amount of work, so its figure is reported as an error instead.
        if (leaderboard->Leaderboard()->Entries().size() != 51) state.SkipWithError("not 51 rows");
        // Reading the rank through DoNotOptimize keeps the compiler from discarding the lookup, so
        // finding the player among the rows is measured with the rebuild.
        benchmark::DoNotOptimize(leaderboard->Leaderboard()->GetUserRank());
        ++runs;
    }
    // The divisor falls back to 1 when no rebuild ran, so the counter never divides by zero.
    state.counters["allocs_per_run"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}
BENCHMARK(BM_LevelClimbLocalRebuildOf50BotsAndThePlayer)->Unit(benchmark::kMicrosecond);

} // namespace
