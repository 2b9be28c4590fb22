/*
 * Tests the battle royale rules against in-memory fakes, from the elimination arithmetic up to
 * complete runs, cool-downs, rewards, cheats and console commands. The first tests build single
 * calculators on a Data fake and a scripted or seeded random source. The later ones use a fixture
 * whose Compose wires the real systems to fakes for settings, saved state, levels, rewards, timers
 * and clock; the tests then call the sprint aggregate and read the outcome from the saved state
 * and the list of heard events. Composing again over the same fakes stands for a restart, because
 * saved state and timers survive it. Time moves when a test changes the clock, and an expiry is
 * reported when a test calls Expire.
 */
#include "base/build/DevelopmentBuild.h"
#include "base/random/SeededRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "foundation/timers/TimeTracker.h"
#include "foundation/timers/Timer.h"
#include "liveops/battle_royale/BattleRoyaleCheats.h"
#include "liveops/battle_royale/BattleRoyaleCooldown.h"
#include "liveops/battle_royale/BattleRoyaleElimination.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleSystem.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace BattleRoyaleTest {

using namespace KorvaneModules::BattleRoyale;
namespace GI = KorvaneModules::GameItems;
namespace TT = KorvaneModules::TimeTracking;
using State = BattleRoyaleProgressionState;

// The getters read the fields on each call, so a test can change a setting after the systems have
// been built.
struct Data final : IBattleRoyaleFeatureDataRetriever {
    std::int32_t GetProgressRequiredForCompletion() override { return required; }
    std::int32_t GetStartingNumberOfPlayers() override { return start; }
    bool IsCooldownTimerEnabled() override { return cooldownEnabled; }
    std::int32_t GetCooldownTimeDuration() override { return cooldownSeconds; }
    GI::GameItemsPackage GetRewardsPackage() override { return prize; }
    EliminationAlgorithmPrecalculatedSettings GetEliminationAlgorithmSettings() override { return settings; }
    std::int32_t required = 2;
    std::int32_t start = 100;
    bool cooldownEnabled = true;
    std::int32_t cooldownSeconds = 60;
    GI::GameItemsPackage prize;
    EliminationAlgorithmPrecalculatedSettings settings;
};

// One object plays both the querier and the event source, which is why Compose passes it twice.
struct Feature final : IBattleRoyaleActiveFeatureQuerier, IBattleRoyaleFeatureEvents {
    bool FeatureEnabled() override { return enabled; }
    bool HasActiveFeature() override { return active; }
    bool ShouldDeactivateFeature() override { return shouldDeactivate; }
    std::int32_t GetSecondsLeft() override { return 3600; }
    Engine::Signal<>& FeatureActivated() override { return activated; }
    Engine::Signal<>& FeatureDeactivated() override { return deactivated; }
    bool enabled = true, active = true, shouldDeactivate = false;
    Engine::Signal<> activated, deactivated;
};

// The progression state is kept as a plain int and cast back unchecked, so a test can store a
// number such as 9 and see how the reader copes.
struct PersistedState final : IBattleRoyalePersistedState {
    State GetProgressionState() override { return static_cast<State>(ps); }
    void SetProgressionState(State v) override { ps = static_cast<int>(v); }
    std::int32_t GetCurrentAttempt() override { return ca; }
    void SetCurrentAttempt(std::int32_t v) override { ca = v; }
    std::int32_t GetProgress() override { return stt; }
    void SetProgress(std::int32_t v) override { stt = v; }
    std::int32_t GetNumberOfPlayersInCurrentRun() override { return cpc; }
    void SetNumberOfPlayersInCurrentRun(std::int32_t v) override { cpc = v; }
    bool GetRewardClaimed() override { return rc; }
    void SetRewardClaimed(bool v) override { rc = v; }
    bool GetReadyToClaimReward() override { return rtcr; }
    void SetReadyToClaimReward(bool v) override { rtcr = v; }
    std::vector<std::int32_t> GetPlayerAmountToProgressMap() override { return patpm; }
    void SetPlayerAmountToProgressMap(std::vector<std::int32_t> v) override { patpm = std::move(v); }
    std::int64_t GetCooldownEndUnixTime() override { return cet; }
    void SetCooldownEndUnixTime(std::int64_t v) override { cet = v; }
    int ps = 0, ca = 0, stt = 0, cpc = 100;
    bool rc = false, rtcr = false;
    std::vector<std::int32_t> patpm;
    std::int64_t cet = 0;
};

struct Levels final : IBattleRoyaleUpcomingLevelsRepository {
    std::vector<BattleRoyaleLevel> GetUpcomingLevels(std::int32_t amount) override {
        // A negative amount becomes 0 before the cast, because as a size_t it would turn into a
        // huge length. Levels without an entry in types stay "normal", and surplus types are
        // ignored.
        std::vector<BattleRoyaleLevel> levels(static_cast<std::size_t>(std::max(0, amount)), {"normal"});
        for (std::size_t i = 0; i < types.size() && i < levels.size(); ++i)
            levels[i].Type = types[i];
        return levels;
    }
    std::vector<std::string> types;
};

struct Giver final : IBattleRoyaleRewardGiver {
    void Give(const ItemDetails& details) override { given.push_back(details); }
    std::vector<ItemDetails> given;
};

// Timers over a settable clock; an expiry is told by `Expire`.
struct Clock {
    std::int64_t now = 1'000'000;
};
// Computes its times from the shared clock, so moving the clock ages the timer at once. Started at
// 1000000 with a duration of 60, it has 50 seconds left when the clock reads 1000010.
struct FakeTimer final : TT::ITimer {
    FakeTimer(std::string id, std::int64_t started, std::int32_t duration, const Clock& clock)
        : id_(std::move(id)), started_(started), duration_(duration), clock_(clock) {}
    std::string GetIdentifier() const override { return id_; }
    std::shared_ptr<TT::TimerData> GetData() const override { return nullptr; }
    // Does nothing, as start time and duration are fixed by the constructor.
    void Start(std::int32_t) override {}
    TT::UnixSeconds GetTimeStarted() const override { return started_; }
    std::int64_t GetTimePassedInSeconds() const override { return clock_.now - started_; }
    std::int64_t GetTimeLeftInSeconds() const override {
        // Stops at 0 once the end has passed, which is also what HasExpired tests for. Reaching 0
        // does not raise the expiry signal by itself.
        return std::max<std::int64_t>(0, started_ + duration_ - clock_.now);
    }
    std::int32_t GetDuration() const override { return duration_; }
    bool HasExpired() const override { return GetTimeLeftInSeconds() == 0; }
    std::string id_;
    std::int64_t started_;
    std::int32_t duration_;
    const Clock& clock_;
};
struct Timers final : TT::ITimeTracker {
    explicit Timers(const Clock& clock) : clock_(clock) {}
    Engine::Subscription SubscribeTimerExpired(TT::TimerExpiredHandler handler) override {
        return expired.Subscribe(std::move(handler));
    }
    bool HasTimer(const std::string& id) const override { return timers.contains(id); }
    std::shared_ptr<TT::ITimer> GetTimer(const std::string& id) const override {
        auto found = timers.find(id);
        return found == timers.end() ? nullptr : found->second;
    }
    // An existing timer with the same id is replaced and counts from the current time again. The
    // added counter goes up on each call, so it shows repeated creation that the map would hide.
    void AddTimer(const std::string& id, std::int32_t seconds) override {
        timers[id] = std::make_shared<FakeTimer>(id, clock_.now, seconds, clock_);
        ++added;
    }
    void RemoveTimer(const std::shared_ptr<TT::ITimer>& timer) override {
        timers.erase(timer->GetIdentifier());
    }
    void Expire(const std::string& id) {
        auto timer = GetTimer(id);
        timers.erase(id);
        expired.Raise(timer ? timer : std::make_shared<FakeTimer>(id, 0, 0, clock_));
    }
    std::map<std::string, std::shared_ptr<TT::ITimer>> timers;
    Engine::Signal<std::shared_ptr<TT::ITimer>> expired;
    int added = 0;
    const Clock& clock_;
};

FinalPlayersAmountWeight Final(std::int32_t amount, std::int32_t weight) {
    return {amount, weight};
}
// Builds one range entry; the draw includes min and excludes max, except that a range with max at
// or below min yields min.
LevelTypeEliminationWeights TypeWeight(const char* type, std::int32_t min, std::int32_t max) {
    LevelTypeEliminationWeights entry;
    entry.LevelType = type;
    entry.WeightRange = std::make_shared<WeightRange>(WeightRange{min, max});
    return entry;
}

// A random source that answers from a script and records its ranges.
struct Scripted final : KorvaneModules::Random::IRandom {
    float GetNextFloat() override { return 0; }
    std::int32_t Range(std::int32_t min, std::int32_t max) override {
        // Recorded before the answer is chosen, so the size minus 1 is the index of the current
        // call.
        asked.push_back({min, max});
        // Without answers the lower bound is returned. Otherwise call n gets answer n, and calls
        // beyond the list get the first answer again. Answers are not checked against the range.
        return answers.empty() ? min : answers[asked.size() - 1 < answers.size() ? asked.size() - 1 : 0];
    }
    float RangeFloat(float min, float) override { return min; }
    std::vector<std::int32_t> answers;
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
};

TEST(BattleRoyaleElimination, ShareIsRoundedHalfToEvenAccumulatedAndTheLastEntryIsTheFinalSize) {
    auto data = std::make_shared<Data>();
    // A single entry with a positive weight fixes the final size at 5, whatever the random source
    // says.
    data->settings.FinalPlayersAmounts = {Final(5, 1)};
    BattleRoyalePlayerAmountDistributionCalculator distribution(
        std::make_shared<BattleRoyaleFinalPlayerAmountCalculator>(data, std::make_shared<Scripted>()));
    struct Case {
        const char* name;
        std::int32_t initial;
        std::vector<std::int32_t> weights;
        std::int32_t total;
        std::vector<std::int32_t> expected;
    };
    // From 100 to 5 there are 95 players to remove, so weight 1 of 2 removes 47.5, rounded to 48,
    // leaving 52. The second case shows the tie rule: half of 93 is 46.5 and goes to the even 46,
    // giving 52 and then 6, and the last entry is set to 5 instead of being calculated. Rounding
    // halves away from zero would give 51 there. A total weight of 0 must not lead to a division.
    const Case cases[] = {
        {"worked example: -47.5 to -48", 100, {1, 1}, 2, {52, 5}},
        {"-46.5 rounds to -46", 98, {1, 1, 0}, 2, {52, 6, 5}},
        {"a multiplier of 0 eliminates nobody", 100, {0, 1, 1}, 2, {100, 52, 5}},
        {"total weight 0: every step 0, the last still final", 100, {0, 0, 0}, 0, {100, 100, 5}},
        {"no level: no entry", 100, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(distribution.Calculate({c.initial, c.weights, c.total}), c.expected);
    }
}

TEST(BattleRoyaleElimination, LevelWeightsDrawFromTheFirstMatchingRangeNeverItsMax) {
    auto data = std::make_shared<Data>();
    // The second "hard" entry has a range far from the first, so a draw from it could not be
    // mistaken for a correct one.
    data->settings.LevelTypeEliminationWeights = {TypeWeight("hard", 3, 7), TypeWeight("hard", 50, 60),
                                                  TypeWeight("fixed", 4, 4), TypeWeight("odd", 9, 2)};
    auto random = std::make_shared<Scripted>();
    random->answers = {5};
    LevelWeightRetrieverFromConfig weights(data, random);
    EXPECT_EQ(weights.GetWeight({"hard"}), 5);
    EXPECT_EQ(random->asked.back(), (std::pair<std::int32_t, std::int32_t>{3, 7})) << "the first entry only";
    EXPECT_EQ(weights.GetWeight({"fixed"}), 4);
    EXPECT_EQ(weights.GetWeight({"Hard"}), 1) << "case-sensitive; unmatched weighs 1";
    EXPECT_EQ(weights.GetWeight({"odd"}), 9) << "an inverted range is clamped to its lower bound";
    // Still the single draw for "hard": equal bounds, an unmatched type and an inverted range are
    // all answered without asking the random source.
    EXPECT_EQ(random->asked.size(), 1u);

    // Over the seeded engine source, a range [3, 5) never draws 5.
    LevelWeightRetrieverFromConfig seeded(data, std::make_shared<KorvaneModules::Random::SeededRandom>(7));
    // Changed after the retriever was built, so the values drawn below also show that the settings
    // are read at the time of the draw.
    data->settings.LevelTypeEliminationWeights = {TypeWeight("hard", 3, 5)};
    std::set<std::int32_t> drawn;
    // With two possible values, 200 draws make it practically impossible to miss one of them.
    for (int i = 0; i < 200; ++i)
        drawn.insert(seeded.GetWeight({"hard"}));
    EXPECT_EQ(drawn, (std::set<std::int32_t>{3, 4}));

    // Progress multipliers: past the list 1.
    data->settings.ProgressEliminationWeightMultipliers->WeightMultipliers = std::vector<std::int32_t>{2, 0};
    ProgressWeightMultiplierRepositoryFromConfig multipliers(data);
    // The configured 0 at index 1 comes back as 0 and is not mistaken for a missing entry, while
    // index 5 lies past the two entries and gives 1.
    EXPECT_EQ(std::vector<std::int32_t>(
                  {multipliers.GetWeight(0), multipliers.GetWeight(1), multipliers.GetWeight(5)}),
              (std::vector<std::int32_t>{2, 0, 1}));
}

TEST(BattleRoyaleElimination, TheFinalSizeIsDrawnByWeightAndAPoolWithNoWeightEndsOnTheStartingCrowd) {
    auto data = std::make_shared<Data>();
    // Weights 3, 0 and 1 add up to 4, so about 3000 of the 4000 draws should give 10 and about
    // 1000 should give 30.
    data->settings.FinalPlayersAmounts = {Final(10, 3), Final(20, 0), Final(30, 1)};
    auto seeded = std::make_shared<KorvaneModules::Random::SeededRandom>(11);
    BattleRoyaleFinalPlayerAmountCalculator finalAmount(data, seeded);
    std::map<std::int32_t, int> counts;
    for (int i = 0; i < 4000; ++i)
        ++counts[finalAmount.CalculateFinalPlayerAmount()];
    EXPECT_EQ(counts.count(20), 0u) << "weight 0 is never drawn";
    // The tolerance allows for sampling noise; the fixed seed keeps the counts the same from run
    // to run.
    EXPECT_NEAR(static_cast<double>(counts[10]) / counts[30], 3.0, 0.4);

    TestSupport::LogCapture logs;
    // Neither 0 nor a negative weight can be drawn, so the starting number of 100 is returned and
    // one error is logged.
    data->settings.FinalPlayersAmounts = {Final(10, 0), Final(20, -2)};
    EXPECT_EQ(finalAmount.CalculateFinalPlayerAmount(), 100);
    EXPECT_EQ(logs.Errors().size(), 1u);
}

// Holds the fakes and the composed systems for the tests that play runs. The defaults are a run of
// 3 wins, a final size of 7 and a prize of 1000 coins and 4 gems.
class BattleRoyaleRunTest : public ::testing::Test {
protected:
    BattleRoyaleRunTest() {
        data->required = 3;
        data->settings.FinalPlayersAmounts = {Final(7, 1)};
        data->prize.Items = {{GI::GameItemId("Inventory", "Coin"), 1000},
                             {GI::GameItemId("Inventory", "Gem"), 4}};
    }
    // Builds fresh systems over the fakes, which keep their contents. BattleRoyaleSystem has to
    // come first, because the sprint system is given its progression and cooldownLifetime. The two
    // random sources get neighbouring seeds, so one seed argument settles both streams.
    void Compose(std::int32_t seed = 3) {
        system =
            std::make_unique<BattleRoyaleSystem>(feature, data, state, timers, [this] { return clock.now; });
        sprint = std::make_unique<BattleRoyaleSprintSystem>(
            giver, data, system->progression, levels, feature, system->cooldownLifetime, state, feature,
            std::make_shared<KorvaneModules::Random::SeededRandom>(seed),
            std::make_shared<KorvaneModules::Random::SeededRandom>(seed + 1));
        // The list starts empty and the handlers are attached after construction, so heard holds
        // no event raised while composing.
        heard.clear();
        subscriptions.clear();
        auto& e = *sprint->battleRoyaleEvents;
        subscriptions.push_back(e.SprintStarted().Subscribe([this] { heard.push_back("started"); }));
        subscriptions.push_back(e.SprintUpdated().Subscribe([this] { heard.push_back("updated"); }));
        subscriptions.push_back(e.SprintFailed().Subscribe([this] { heard.push_back("failed"); }));
        subscriptions.push_back(e.SprintReset().Subscribe([this] { heard.push_back("reset"); }));
    }

    // Declared before timers, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    Clock clock;
    std::shared_ptr<Data> data = std::make_shared<Data>();
    std::shared_ptr<Feature> feature = std::make_shared<Feature>();
    std::shared_ptr<PersistedState> state = std::make_shared<PersistedState>();
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<Giver> giver = std::make_shared<Giver>();
    std::shared_ptr<Timers> timers = std::make_shared<Timers>(clock);
    std::unique_ptr<BattleRoyaleSystem> system;
    std::unique_ptr<BattleRoyaleSprintSystem> sprint;
    std::vector<std::string> heard;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(BattleRoyaleRunTest, ARunStartsAdvancesCompletesAndPaysItsShareOnce) {
    Compose();
    auto& run = *sprint->battleRoyaleSprintAggregate;
    sprint->battleRoyaleSprintAggregate->UpdateSprint();
    EXPECT_EQ(state->stt, 0) << "outside a run nothing moves";
    run.StartSprint();
    EXPECT_EQ(state->ps, static_cast<int>(State::InProgress));
    EXPECT_EQ(state->ca, 1);
    ASSERT_EQ(state->patpm.size(), 3u);
    // Three normal levels of weight 1, 100 to 7: -31 each, the last forced.
    EXPECT_EQ(state->patpm, (std::vector<std::int32_t>{69, 38, 7}));
    run.UpdateSprint();
    EXPECT_EQ(state->cpc, 69) << "entry 0 after the first win";
    run.UpdateSprint();
    run.UpdateSprint();
    // The last entry of the map, equal to the configured final size.
    EXPECT_EQ(state->cpc, 7);
    EXPECT_EQ(state->ps, static_cast<int>(State::Completed));

    sprint->rewards->TryToClaimRewards();
    EXPECT_TRUE(giver->given.empty()) << "not ready to claim";
    sprint->rewards->ReadyToClaimReward();
    // Subscribed before either claim, so a second payout would show up as a second package.
    std::vector<GI::GameItemsPackage> distributed;
    auto paid = sprint->battleRoyaleEvents->RewardsDistributed().Subscribe(
        [&](const GI::GameItemsPackage& package) { distributed.push_back(package); });
    sprint->rewards->TryToClaimRewards();
    sprint->rewards->TryToClaimRewards();
    ASSERT_EQ(giver->given.size(), 1u) << "once";
    EXPECT_EQ(giver->given[0].SourceCategory, "BattleRoyale");
    EXPECT_EQ(giver->given[0].AnalyticsTag, "battle-royale");
    // The first item is divided among the 7 remaining players: 1000 / 7 is 142.86, cut down to
    // 142.
    EXPECT_EQ(giver->given[0].Items[0].Amount, 142) << "1000 / 7";
    EXPECT_EQ(giver->given[0].Items[1].Amount, 4) << "later items whole";
    EXPECT_EQ(distributed.size(), 1u);
    // The first "updated" comes from the call made before the run started: the event is raised
    // although no progress is stored. Completing and claiming add nothing to this list.
    EXPECT_EQ(heard, (std::vector<std::string>{"updated", "started", "updated", "updated", "updated"}));

    // Zero players has to give an amount of 0 instead of a division by zero.
    state->cpc = 0;
    EXPECT_EQ(sprint->rewards->GetFinalReward().Items[0].Amount, 0) << "nobody left shares nothing";

    // A new run clears both reward flags, so its prize can be claimed again, and raises the
    // attempt number.
    run.StartSprint();
    EXPECT_FALSE(state->rc);
    EXPECT_FALSE(state->rtcr);
    EXPECT_EQ(state->ca, 2);

    // A win while the feature should end drops the run without failure.
    feature->shouldDeactivate = true;
    run.UpdateSprint();
    EXPECT_EQ(state->ps, static_cast<int>(State::Ready));
}

TEST_F(BattleRoyaleRunTest, AFailedRunCoolsDownAndIsReadiedByTheExpiryOnlyWhileTheFeatureIsOn) {
    Compose();
    auto& run = *sprint->battleRoyaleSprintAggregate;
    run.StartSprint();
    run.TerminateSprint();
    EXPECT_EQ(state->ps, static_cast<int>(State::Failed));
    EXPECT_EQ(state->cet, clock.now + 60);
    EXPECT_TRUE(system->time->HasActiveCooldownTimer());
    // Moves the clock between the two failures. If the second one set the end anew, it would land
    // 10 seconds later and the comparison below would notice.
    clock.now += 10;
    EXPECT_EQ(system->time->GetCooldownTimeInSeconds(), 50);
    const std::int64_t end = state->cet;
    run.TerminateSprint();
    EXPECT_EQ(state->cet, end) << "a second failure changes nothing";
    EXPECT_EQ(timers->added, 2) << "the first query recreates the matching timer once, same end";
    EXPECT_EQ(system->time->GetCooldownTimeInSeconds(), 50);
    EXPECT_EQ(heard.back(), "failed");

    // The expiry signal is shared by all timers, so one with a foreign identifier must leave the
    // failed run alone.
    timers->Expire("other_timer");
    EXPECT_EQ(state->ps, static_cast<int>(State::Failed));
    // The same expiry is reported with the feature off and then on, so the differing outcome comes
    // from this flag.
    feature->enabled = false;
    timers->Expire(Cooldown::TIMER_IDENTIFIER);
    EXPECT_EQ(state->ps, static_cast<int>(State::Failed)) << "switched off: kept";
    EXPECT_EQ(state->cet, end);
    feature->enabled = true;
    // Needed because the previous Expire removed the timer from the tracker.
    timers->AddTimer(Cooldown::TIMER_IDENTIFIER, 5);
    timers->Expire(Cooldown::TIMER_IDENTIFIER);
    EXPECT_EQ(state->ps, static_cast<int>(State::Ready));
    EXPECT_EQ(state->cet, 0);
    EXPECT_EQ(heard.back(), "reset");

    // Puts a timer back so that activation has something to remove.
    timers->AddTimer(Cooldown::TIMER_IDENTIFIER, 5);
    feature->activated.Raise();
    EXPECT_FALSE(timers->HasTimer(Cooldown::TIMER_IDENTIFIER)) << "no cool-down across instances";
    EXPECT_EQ(state->ps, static_cast<int>(State::Ready));
}

TEST_F(BattleRoyaleRunTest, TheStoredEndIsRealignedOnceAfterARestartAndClampedToTheDuration) {
    struct Case {
        const char* name;
        std::int64_t endFromNow;
        bool failed;
        bool active;
        bool cooldown;
        // The time the cool-down query should report, which can differ from the stored end.
        std::int32_t secondsLeft;
        std::int64_t storedAfter; // relative to now, -1 for cleared
    };
    // In the clamped row the timer runs for 60 seconds while the stored end stays 5000 ahead. In
    // the last two rows nothing is aligned, so the stored end is kept and 0 seconds are reported.
    const Case cases[] = {
        {"10 seconds ahead", 10, true, true, true, 10, 10},
        {"already past: cleared, the run stays failed", -5, true, true, false, 0, -1},
        {"further than the duration: clamped", 5000, true, true, true, 60, 5000},
        {"not failed: no timer", 10, false, true, false, 0, 10},
        {"no active feature: no timer", 10, true, false, false, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Timers and saved state are reset for each row, so no row inherits a cool-down from the
        // one before.
        timers->timers.clear();
        *state = PersistedState();
        state->ps = static_cast<int>(c.failed ? State::Failed : State::InProgress);
        state->cet = clock.now + c.endFromNow;
        feature->active = c.active;
        Compose(); // a restart: the aligner remembers nothing
        // This query comes before the check of the stored end because asking for the timer is what
        // triggers the alignment.
        EXPECT_EQ(system->time->HasActiveCooldownTimer(), c.cooldown);
        EXPECT_EQ(system->time->GetCooldownTimeInSeconds(), c.secondsLeft);
        EXPECT_EQ(state->cet, c.storedAfter < 0 ? 0 : clock.now + c.storedAfter);
        EXPECT_EQ(state->ps, static_cast<int>(c.failed ? State::Failed : State::InProgress));
    }
    // The fake always answers 3600, so the 0 comes from the check for an active feature.
    feature->active = false;
    EXPECT_EQ(system->time->GetSecondsLeft(), 0);
    feature->active = true;
    EXPECT_EQ(system->time->GetSecondsLeft(), 3600);

    // The same stored end is aligned once per process.
    timers->timers.clear();
    *state = PersistedState();
    state->ps = static_cast<int>(State::Failed);
    state->cet = clock.now + 30;
    // Back to 0 because the rows above have already added timers.
    timers->added = 0;
    Compose();
    system->time->HasActiveCooldownTimer();
    system->time->HasActiveCooldownTimer();
    EXPECT_EQ(timers->added, 1);
    // Has to remove both the timer and the stored end; with the end left behind, a restart could
    // bring the cool-down back.
    system->time->ResetCooldown();
    EXPECT_FALSE(timers->HasTimer(Cooldown::TIMER_IDENTIFIER));
    EXPECT_EQ(state->cet, 0);
}

TEST_F(BattleRoyaleRunTest, AReplayWithTheSameSeedsGivesTheSameEliminationsAndBadInputIsSafe) {
    data->required = 6;
    data->settings.FinalPlayersAmounts = {Final(3, 1), Final(5, 2), Final(9, 1)};
    // "normal" draws 1 to 3 and "hard" 4 to 8, while "veryhard" has no entry and weighs 1.
    data->settings.LevelTypeEliminationWeights = {TypeWeight("normal", 1, 4), TypeWeight("hard", 4, 9)};
    // Covers the first three levels; the remaining three lie past the list and get 1.
    data->settings.ProgressEliminationWeightMultipliers->WeightMultipliers =
        std::vector<std::int32_t>{1, 1, 2};
    levels->types = {"normal", "hard", "normal", "veryhard", "hard", "normal"};
    Compose(42);
    sprint->battleRoyaleSprintAggregate->StartSprint();
    // Copied because the next start writes to the same saved state.
    const std::vector<std::int32_t> first = state->patpm;
    // New random sources with the same seeds begin their streams again from the same point.
    Compose(42);
    sprint->battleRoyaleSprintAggregate->StartSprint();
    EXPECT_EQ(state->patpm, first);
    // The golden vector of these seeds: a regression in the draws or the rounding shows here.
    EXPECT_EQ(first, (std::vector<std::int32_t>{83, 60, 49, 43, 9, 3}));

    TestSupport::LogCapture logs;
    // The fake casts this number unchecked, so the progression has to deal with it: it answers
    // Ready and logs one error.
    state->ps = 9;
    EXPECT_EQ(system->progression->GetProgressionState(), State::Ready);
    EXPECT_EQ(logs.Errors().size(), 1u);
    BattleRoyalePlayerAmountToProgressMap map(state, data);
    // An index below 0 gives the starting number, and one past the end gives the last entry, here
    // 3.
    EXPECT_EQ(map.GetPlayerAmountAtProgress(-1), 100);
    EXPECT_EQ(map.GetPlayerAmountAtProgress(99), first.back());
    state->patpm.clear();
    EXPECT_EQ(map.GetPlayerAmountAtProgress(0), 100) << "an empty map";
}

TEST_F(BattleRoyaleRunTest, TheCheatsSetPlayersAndSuccessesAndSetSuccessStartsARun) {
    Compose();
    // Called with no run in progress, so the command has to start one before it writes its values.
    sprint->cheats->SetSuccess();
    EXPECT_EQ(state->ps, static_cast<int>(State::InProgress));
    EXPECT_EQ(state->cpc, 6);
    EXPECT_EQ(state->stt, 6);
    sprint->cheats->SetCurrentNumberOfPlayers(40);
    sprint->cheats->SetCurrentSuccessIndex(2);
    // Setting the success index does not recalculate the players from the map, so the 40 set
    // before it stays.
    EXPECT_EQ(state->cpc, 40);
    EXPECT_EQ(state->stt, 2);
}

} // namespace BattleRoyaleTest

namespace BattleRoyaleTest {

// The console's group, declared as the console lists it and run against the composed sprint system.
TEST_F(BattleRoyaleRunTest, TheConsoleGroupRunsTheComposedCheatsInADevelopmentBuildOnly) {
    namespace RT = KorvaneModules::ReflectionUtilities;
    // The flag is passed in as an argument, so both outcomes are checked whatever build the test
    // runs in.
    for (bool development : {true, false}) {
        RT::TypeRegistry registry;
        RegisterBattleRoyaleCommandTypes(registry, development);
        const auto* type = registry.FindByFullName("KorvaneModules.BattleRoyale.BattleRoyaleCommands");
        ASSERT_EQ(type != nullptr, development);
        if (type == nullptr) continue;
        std::map<std::string, std::pair<std::string, std::size_t>> declared;
        // Collects the methods that carry a console command attribute, keyed by command name, with
        // the description and number of parameters.
        for (const auto* method : type->GetMethods(RT::AllMembers))
            for (const auto& attribute : method->Attributes())
                if (const auto* command = attribute.As<KorvaneModules::RuntimeConsole::ConsoleCommand>()) {
                    EXPECT_EQ(command->commandContext, "BattleRoyale");
                    EXPECT_TRUE(method->IsStatic());
                    declared[command->commandName] = {command->commandDescription,
                                                      method->Parameters().size()};
                }
        using Entry = std::pair<std::string, std::size_t>;
        // Comparing the whole map makes an additional command fail the test just as a missing one
        // does.
        EXPECT_EQ(declared, (std::map<std::string, Entry>{
                                {"SetSuccess", {"Set to success", 0}},
                                {"SetCurrentNumberOfPlayers", {"Sets current number of players", 1}},
                                {"SetSuccessIndex", {"Sets current number of successes", 1}},
                            }));
    }

    // The checks above need no development build; calling the commands themselves does.
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    Compose();
    // The commands are static and take no system, so they must find the one composed just above.
    BattleRoyaleCommands::SetSuccess();
    EXPECT_EQ(state->ps, static_cast<int>(State::InProgress));
    EXPECT_EQ(state->stt, 6);
    BattleRoyaleCommands::SetCurrentNumberOfPlayers(40);
    BattleRoyaleCommands::SetSuccessIndex(2);
    EXPECT_EQ(state->cpc, 40);
    EXPECT_EQ(state->stt, 2);
    // Destroys the sprint system while the saved state lives on, so the next command has nothing
    // to act on and must return without changing the 40.
    sprint.reset();
    BattleRoyaleCommands::SetCurrentNumberOfPlayers(9);
    EXPECT_EQ(state->cpc, 40) << "the console holds no sprint system alive";
}

} // namespace BattleRoyaleTest
