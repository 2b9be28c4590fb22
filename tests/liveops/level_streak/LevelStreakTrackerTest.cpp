/*
 * Drives a LevelStreakTracker with scripted attempt starts, results and boots, then checks both
 * its getters and the record it keeps in an in-memory settings store. GameRun wires one tracker to
 * its own event sources; the store, the crash flag and the clock belong to the fixture and outlive
 * it. A restart is therefore a second GameRun on the same store, and an app that dies is a run
 * that goes out of scope without a result. Observers write into a journal, so the order and number
 * of calls can be compared as text. The last two tests cover merging two records and the
 * composer's wiring.
 */
#include "core/json/JsonSerializer.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/level_streak/LevelStreakTracking.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"
#include "platform/system/Clock.h"
#include "services/crash_recovery/CrashRecovery.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "tests/social/user_stats/MemoryUserSettings.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace LevelStreakTrackerTest {

using namespace KorvaneModules;
using namespace KorvaneModules::LevelStreakTracking;

// One level session of the tests: which level it plays and whether it was won.
class Session final : public LevelAbstractions::ILevelSessionData {
public:
    // `won` matters for a final result; at an attempt start the outcome is still open and false is
    // passed.
    Session(std::int32_t level, bool won) : level(level), won(won) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return won; }
    const LevelAbstractions::LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        // No custom data is attached; the level number reaches the tracker through LevelNumbers
        // instead.
        return nullptr;
    }
    std::int32_t level;
    bool won;

private:
    // Every session has the same id and context, so nothing but the level and the outcome tells
    // two of them apart.
    std::string id_ = "s";
    LevelAbstractions::LevelPlayingContext context_{"Main", "regular", "normal"};
};

class LevelNumbers final : public ILevelSessionDataForLevelStreakTracking {
public:
    std::int32_t GetHumanLevelNumber(const LevelAbstractions::ILevelSessionData& data) const override {
        // Casting to a reference throws std::bad_cast for any other session type, so a foreign
        // session fails the test loudly instead of yielding a wrong level.
        return dynamic_cast<const Session&>(data).level;
    }
};

class LifeCycle final : public ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return bootCompleted; }
    // Raises the signal each time it is called, which lets a test boot the same run twice.
    void BootWasCompleted() override { bootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, bootCompleted;
};

class Crashes final : public CrashRecovery::ICrashService {
public:
    bool DidCrashInLastSession() override { return crashed; }
    // Changed by tests between runs; the object is shared, so the next GameRun sees the new value.
    bool crashed = false;
};

// Writes what it was told, with a name, into one shared journal.
class Observer final : public ILevelStreakTrackingFinalResultObserver,
                       public IIncompleteLevelAttemptsObserver {
public:
    // The journal is held by reference and must outlive the observer. Sharing one between
    // observers is what makes their relative order visible.
    Observer(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    // Writes, for example, "first result ws=1 ended=1", so a comparison covers the state handed
    // over as well as the call itself.
    void HandleFinalResult(const LevelStreakTrackingState& state) override {
        journal_.push_back(name_ + " result ws=" + std::to_string(state.CurrentWinStreak) +
                           " ended=" + (state.LevelAttemptEnded ? "1" : "0"));
    }
    void HandleIncompleteLevelAttempt() override { journal_.push_back(name_ + " incomplete"); }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// One run of the game over a store that outlives it: a restart is a new run on the same store.
struct GameRun {
    // The settings getter and the tracker get the same store, so what the tracker reads and what
    // it saves are one record. Subscribing comes last, once the tracker and the invoker exist.
    explicit GameRun(std::shared_ptr<ProfileTests::MemoryUserSettings> store,
                     std::shared_ptr<Crashes> crashes, std::shared_ptr<System::FakeClock> clock)
        : store(store) {
        invoker = std::make_shared<DefaultLevelAttemptStartedEventInvoker>(events);
        tracker = std::make_shared<LevelStreakTracker>(
            std::make_shared<Korvane::UserSettingsGetter<LevelStreakTrackingState>>(store), store, crashes,
            std::make_shared<LevelNumbers>(), clock);
        tracker->Subscribe(events, lifeCycle, *invoker);
    }
    void Boot() { lifeCycle.BootWasCompleted(); }
    // Start and End each build their own Session, so the two ends of an attempt share a level but
    // not an object.
    void Start(std::int32_t level) { events.InvokeAttemptStarted(std::make_shared<Session>(level, false)); }
    void End(std::int32_t level, bool won) {
        events.InvokeFinalResult(std::make_shared<Session>(level, won));
    }
    void Play(std::int32_t level, bool won) {
        Start(level);
        End(level, won);
    }

    std::shared_ptr<ProfileTests::MemoryUserSettings> store;
    LevelAbstractions::LevelSessionEvents events;
    LifeCycle lifeCycle;
    std::shared_ptr<DefaultLevelAttemptStartedEventInvoker> invoker;
    // Declared last and so released first, before the invoker, the life cycle and the events it is
    // subscribed to.
    std::shared_ptr<LevelStreakTracker> tracker;
};

class LevelStreakTrackerTest : public ::testing::Test {
protected:
    // The live record in the store, not a copy. Tests also write through it right after clearing
    // the store, relying on State to create a new record on demand. A reference taken before a
    // clear must not be used after it.
    LevelStreakTrackingState& Saved() { return *store->State<LevelStreakTrackingState>(); }

    std::shared_ptr<ProfileTests::MemoryUserSettings> store =
        std::make_shared<ProfileTests::MemoryUserSettings>();
    std::shared_ptr<Crashes> crashes = std::make_shared<Crashes>();
    // Time stands still unless a test advances it, so saved timestamps can be compared exactly.
    std::shared_ptr<System::FakeClock> clock =
        std::make_shared<System::FakeClock>(System::DateTime::FromUnixTimeSeconds(1'750'000'000));
};

TEST_F(LevelStreakTrackerTest, ScriptedSessionsCountWinStreaksAndFirstAttemptWinsExactly) {
    struct Step {
        std::int32_t level;
        bool won;
        // After the step: attempts on the level, win streak, longest, first-attempt wins, current and
        // longest first-attempt streak.
        std::int32_t attempts, winStreak, longest, firstWins, firstStreak, longestFirst;
    };
    // All rows run in one GameRun, so each expectation builds on the rows above, and a row
    // inserted in the middle shifts those after it. On level 15, two losses bring the attempts to
    // 1 and 2; the win on the third resets them to 0 and ends the first-attempt streak, while its
    // best stays 3.
    const Step steps[] = {
        {12, true, 0, 1, 1, 1, 1, 1},  // won on its first attempt
        {13, true, 0, 2, 2, 2, 2, 2},  //
        {14, true, 0, 3, 3, 3, 3, 3},  // three in a row, all on the first try
        {15, false, 1, 0, 3, 3, 3, 3}, // a loss ends only the win streak
        {15, false, 2, 0, 3, 3, 3, 3}, //
        {15, true, 0, 1, 3, 3, 0, 3},  // won on the third attempt: the first-attempt run breaks
        {15, true, 0, 2, 3, 4, 1, 3},  // the level just won, replayed: a first attempt again
        {16, true, 0, 3, 3, 5, 2, 3},  //
        {17, true, 0, 4, 4, 6, 3, 3},  // longest win streak grows past its old best
        {18, true, 0, 5, 5, 7, 4, 4},  // and so does the first-attempt one
    };
    GameRun run(store, crashes, clock);
    run.Boot();
    for (const Step& step : steps) {
        SCOPED_TRACE("level " + std::to_string(step.level) + (step.won ? " won" : " lost"));
        run.Play(step.level, step.won);
        EXPECT_EQ(run.tracker->CurrentLevelAttempts(), step.attempts);
        EXPECT_EQ(run.tracker->CurrentWinStreak(), step.winStreak);
        EXPECT_EQ(run.tracker->LongestWinStreak(), step.longest);
        EXPECT_EQ(run.tracker->TotalFirstAttemptWins(), step.firstWins);
        EXPECT_EQ(run.tracker->CurrentFirstAttemptStreak(), step.firstStreak);
        EXPECT_EQ(run.tracker->LongestFirstAttemptStreak(), step.longestFirst);
        // After a win the record still names the level just played, not the next one.
        EXPECT_EQ(Saved().CurrentLevelNumber, step.level);
        EXPECT_TRUE(Saved().LevelAttemptEnded);
    }
}

TEST_F(LevelStreakTrackerTest, AWinNeedsExactlyOneAttemptToCountAsAFirstAttemptWin) {
    // A win reported without an attempt start on record (attempts 0) is no first-attempt win.
    struct Case {
        std::int32_t attemptsBefore;
        std::int32_t firstWinsAfter;
    };
    // The attempt count before the win decides: 0 and 2 add nothing, and 1 alone counts. The win
    // streak becomes 1 in all three cases.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.attemptsBefore);
        store->states.clear();
        GameRun run(store, crashes, clock);
        // The record is written after the run is built, so the tracker has to work from the stored
        // record and not from values taken at construction. No attempt is started, which would
        // change the count being tested.
        Saved().CurrentLevelNumber = 4;
        Saved().AttemptsOnCurrentLevel = c.attemptsBefore;
        run.End(4, true);
        EXPECT_EQ(Saved().TotalFirstAttemptWins, c.firstWinsAfter);
        EXPECT_EQ(Saved().CurrentWinStreak, 1);
        EXPECT_EQ(Saved().AttemptsOnCurrentLevel, 0);
    }
}

// Level 3 won on its first attempt sets each streak and total to 1. The loss on level 4 clears the
// win streak, and the second start there leaves two attempts with the last one open: the exact
// record expected below.
TEST_F(LevelStreakTrackerTest, EveryChangeIsStampedAndSavedAndTheCountersSurviveARestart) {
    {
        GameRun run(store, crashes, clock);
        run.Boot();
        run.Play(3, true);
        run.Play(4, false);
        run.Start(4);
    }
    EXPECT_EQ(Saved().Timestamp, 1'750'000'000);
    // What the store keeps is the record's JSON form; a restart reads it back.
    const std::string text = JsonSerializer::Encode(Saved());
    // The short keys and their order are the stored form. Renaming a key would leave records
    // already saved under the old name unread.
    EXPECT_EQ(text, "{\"t\":1750000000,\"cln\":4,\"aocl\":2,\"cws\":0,\"lws\":1,\"tfaw\":1,\"cfas\":1,"
                    "\"lfas\":1,\"init\":true,\"ended\":false}");
    // Emptying the store first makes sure that the restarted run knows nothing but what the text
    // carried.
    store->states.clear();
    *store->State<LevelStreakTrackingState>() = *JsonSerializer::Decode<LevelStreakTrackingState>(text);
    clock->Advance(System::TimeSpan::FromSeconds(60));
    const int saves = store->saves;
    // This run is never booted: a boot would report the open attempt as incomplete and close it,
    // whereas here the attempt is to be finished with a win.
    GameRun restarted(store, crashes, clock);
    restarted.End(4, true);
    EXPECT_EQ(restarted.tracker->CurrentWinStreak(), 1);
    EXPECT_EQ(restarted.tracker->LongestWinStreak(), 1);
    EXPECT_EQ(restarted.tracker->CurrentFirstAttemptStreak(), 0) << "won on the second attempt";
    // The starting time plus the 60 seconds advanced above, so the win has stamped the record
    // anew.
    EXPECT_EQ(Saved().Timestamp, 1'750'000'060);
    // Asks for at least one more save, without fixing how many writes a result takes.
    EXPECT_GT(store->saves, saves);
}

// An attempt still open at boot means the previous run never got its result. On a first boot there
// was no previous run, so nobody is told, yet the record is still closed and marked initialized.
TEST_F(LevelStreakTrackerTest, AnAttemptLeftOpenIsReportedAtTheNextBootButNeverAtTheFirst) {
    std::vector<std::string> journal;
    auto a = std::make_shared<Observer>("a", journal);
    auto b = std::make_shared<Observer>("b", journal);
    struct Case {
        const char* name;
        bool firstBoot;
        bool attemptOpen;
        bool crashed;
        std::vector<std::string> told;
        bool endedAfter;
    };
    const Case cases[] = {
        {"first boot with an empty record", true, true, false, {}, true},
        {"the app was killed inside a level", false, true, false, {"a incomplete", "b incomplete"}, true},
        // A kill and a crash look alike to this desktop's reporter: both lose the level.
        {"the last run crashed inside a level", false, true, true, {"a incomplete", "b incomplete"}, true},
        {"the last attempt had its result", false, false, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        store->states.clear();
        // The record is prepared before the run exists, as if an earlier run had left it. Both
        // flags are the negation of the case's fields.
        Saved().IsInitialized = !c.firstBoot;
        Saved().LevelAttemptEnded = !c.attemptOpen;
        crashes->crashed = c.crashed;
        GameRun run(store, crashes, clock);
        // Observer has two roles, and the cast picks the one to register for. Registration must
        // come before Boot, because that is when the report goes out.
        run.tracker->Register(std::static_pointer_cast<IIncompleteLevelAttemptsObserver>(a));
        run.tracker->Register(std::static_pointer_cast<IIncompleteLevelAttemptsObserver>(b));
        // Registered a second time, yet the expected journal names "a" once.
        run.tracker->Register(std::static_pointer_cast<IIncompleteLevelAttemptsObserver>(a));
        run.Boot();
        EXPECT_EQ(journal, c.told);
        EXPECT_EQ(Saved().LevelAttemptEnded, c.endedAfter);
        EXPECT_TRUE(Saved().IsInitialized);
    }
}

TEST_F(LevelStreakTrackerTest, ACrashedRunsOpenAttemptIsToldOnceAtTheNextBoot) {
    std::vector<std::string> journal;
    auto observer = std::make_shared<Observer>("o", journal);
    {
        GameRun first(store, crashes, clock);
        // Marks the record as initialized. Without this boot, the next run would count as the
        // first and report nothing.
        first.Boot();
        first.Start(20); // the app dies here
    }
    crashes->crashed = true;
    {
        GameRun crashedBefore(store, crashes, clock);
        crashedBefore.tracker->Register(std::static_pointer_cast<IIncompleteLevelAttemptsObserver>(observer));
        // The first boot reports the attempt and closes it; the second finds it closed and adds
        // nothing to the journal.
        crashedBefore.Boot();
        crashedBefore.Boot();
    }
    EXPECT_EQ(journal, std::vector<std::string>{"o incomplete"}) << "told once, then the attempt is closed";
    // Emptied so that the final check sees calls from the third run alone.
    journal.clear();
    crashes->crashed = false;
    {
        GameRun again(store, crashes, clock);
        again.tracker->Register(std::static_pointer_cast<IIncompleteLevelAttemptsObserver>(observer));
        again.Boot();
    }
    EXPECT_TRUE(journal.empty()) << "a second boot calls nobody";
}

TEST_F(LevelStreakTrackerTest, FinalResultObserversAreToldInRegistrationOrderOnceEachAfterTheSave) {
    std::vector<std::string> journal;
    auto first = std::make_shared<Observer>("first", journal);
    auto second = std::make_shared<Observer>("second", journal);
    GameRun run(store, crashes, clock);
    run.tracker->Register(std::static_pointer_cast<ILevelStreakTrackingFinalResultObserver>(first));
    run.tracker->Register(std::static_pointer_cast<ILevelStreakTrackingFinalResultObserver>(second));
    // The repeated registration neither adds a second call nor moves "first" behind "second".
    run.tracker->Register(std::static_pointer_cast<ILevelStreakTrackingFinalResultObserver>(first));
    run.Play(1, true);
    run.Play(2, false);
    // Level 1 won gives ws=1 and level 2 lost gives ws=0. Both observers see ended=1, so the
    // attempt is already closed in the state they receive.
    EXPECT_EQ(journal, (std::vector<std::string>{"first result ws=1 ended=1", "second result ws=1 ended=1",
                                                 "first result ws=0 ended=1", "second result ws=0 ended=1"}));
}

TEST_F(LevelStreakTrackerTest, TheAttemptIsMarkedOpenBeforeItIsCounted) {
    GameRun run(store, crashes, clock);
    run.Boot();
    std::vector<std::string> seen;
    // The probe is added after GameRun has subscribed the tracker and reads the stored record from
    // inside the event, which shows what another listener would find at that moment.
    auto probe =
        run.events.AddAttemptStarted([&](const std::shared_ptr<LevelAbstractions::ILevelSessionData>&) {
            seen.push_back("ended=" + std::to_string(Saved().LevelAttemptEnded) +
                           " attempts=" + std::to_string(Saved().AttemptsOnCurrentLevel));
        });
    run.Start(9);
    // std::to_string prints a false flag as 0, so this means that the attempt is open and already
    // counted as the first.
    EXPECT_EQ(seen, std::vector<std::string>{"ended=0 attempts=1"});
}

TEST(LevelStreakTrackingStateMerge, TheLaterCopyWinsWholeAndLastWinsATie) {
    // Builds copies that differ in several fields at once: streak 1 gives a longest of 2 and an
    // open attempt, streak 2 a longest of 3 and an ended one. A merge that mixed fields from both
    // would match neither.
    auto copy = [](std::int64_t t, std::int32_t streak) {
        LevelStreakTrackingState state;
        state.Timestamp = t;
        state.CurrentWinStreak = streak;
        state.LongestWinStreak = streak + 1;
        state.IsInitialized = true;
        state.LevelAttemptEnded = streak % 2 == 0;
        return state;
    };
    struct Case {
        const char* name;
        std::int64_t newest, last;
        bool hasLast;
        std::int32_t expectedStreak;
    };
    const Case cases[] = {
        {"newest is later", 200, 100, true, 1},
        {"last is later", 100, 200, true, 2},
        {"a tie goes to last", 100, 100, true, 2},
        {"no last", 100, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelStreakTrackingState newest = copy(c.newest, 1);
        const LevelStreakTrackingState last = copy(c.last, 2);
        LevelStreakTrackingState merged;
        // A missing last copy is passed as null, and the newest one then wins whatever its
        // timestamp.
        merged.MergeFromOther(&newest, c.hasLast ? &last : nullptr);
        const LevelStreakTrackingState& winner = c.expectedStreak == 1 ? newest : last;
        // Comparing the encoded text covers the whole record at once, not just the streak.
        EXPECT_EQ(JsonSerializer::Encode(merged), JsonSerializer::Encode(winner));
    }
}

TEST(LevelStreakTrackingSystemComposerTest, OneTrackerServesAllThreeProductsAndCountsTheSessionsItHears) {
    auto store = std::make_shared<ProfileTests::MemoryUserSettings>();
    auto events = std::make_shared<LevelAbstractions::LevelSessionEvents>();
    auto lifeCycle = std::make_shared<LifeCycle>();
    LevelStreakTrackingSystemComposer composer(events, lifeCycle,
                                               std::make_shared<Korvane::UserSettingsGetterFactory>(store),
                                               store, nullptr, std::make_shared<LevelNumbers>(), nullptr);
    // Checked first because the comparisons below would also pass if all the pointers were null.
    ASSERT_TRUE(composer.levelStreakTracking);
    // The products are held through different interfaces, so both are cast back to the concrete
    // tracker before their addresses are compared.
    EXPECT_EQ(dynamic_cast<LevelStreakTracker*>(composer.levelStreakTracking.get()),
              dynamic_cast<LevelStreakTracker*>(composer.incompleteLevelAttemptsObserverRegisterer.get()));
    EXPECT_EQ(
        dynamic_cast<LevelStreakTracker*>(composer.levelStreakTracking.get()),
        dynamic_cast<LevelStreakTracker*>(composer.levelStreakTrackingFinalResultObserverRegisterer.get()));
    lifeCycle->BootWasCompleted();
    events->InvokeAttemptStarted(std::make_shared<Session>(5, false));
    // Read between start and result, this shows that the composer connected attempt starts and not
    // only final results.
    EXPECT_FALSE(store->State<LevelStreakTrackingState>()->LevelAttemptEnded);
    events->InvokeFinalResult(std::make_shared<Session>(5, true));
    EXPECT_EQ(composer.levelStreakTracking->CurrentWinStreak(), 1);
    EXPECT_EQ(composer.levelStreakTracking->TotalFirstAttemptWins(), 1);
    EXPECT_TRUE(store->State<LevelStreakTrackingState>()->LevelAttemptEnded);
}

} // namespace LevelStreakTrackerTest
