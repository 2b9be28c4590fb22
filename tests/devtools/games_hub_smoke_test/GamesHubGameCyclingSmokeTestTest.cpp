/*
 * Tests the runner that plays the registered games in turn, two completed levels per game, and
 * then returns to the first one. Start launches a routine that waits a frame, switches to the
 * first game if another is selected, and starts the inner smoke test; after that, ended sessions
 * that were completed move the cycle on. The doubles record switches and calls, and fibers advance
 * only when a test pumps frames, so checks come after Frames or End.
 */
#include "devtools/games_hub_smoke_test/GamesHubGameCyclingSmokeTest.h"

#include "core/fibers/FiberCtrl.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/smoke_test/SmokeTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/games_hub/FakeGame.h"

#include <gtest/gtest.h>

namespace GamesHubGameCyclingSmokeTestTest {

using namespace KorvaneModules;
using namespace KorvaneModules::GamesHub;
using KorvaneModules::GamesHub::SmokeTest::GamesHubGameCyclingSmokeTest;

// Keeps the running flag in step with the recorded calls, so the code under test sees a consistent
// state. The recorded text depends on the argument passed to Start, not on ShouldSkipPlacements.
class RecordingSmokeTest final : public KorvaneModules::SmokeTest::ISmokeTest {
public:
    std::vector<std::string> calls;
    bool IsRunning() const override { return running; }
    bool ShouldSkipPlacements() const override { return true; }
    void Start(bool skipPlacements) override {
        running = true;
        calls.push_back(skipPlacements ? "start skipping placements" : "start");
    }
    void Stop() override {
        running = false;
        calls.push_back("stop");
    }
    void RegisterHandler(std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTestViewHandler>) override {}
    std::int32_t LevelsCompleted() const override { return 0; }
    bool running = false;
};

// Stores the selection without raising its signal, so the new game is seen only by asking
// Selected().
class ManualSelection final : public ISelectedGameProvider {
public:
    Engine::Signal<const GameId&>& SelectedChanged() override { return changed_; }
    GameId Selected() override { return selected_; }
    void Select(const GameId& gameId) override { selected_ = gameId; }

private:
    GameId selected_ = GameId::None;
    Engine::Signal<const GameId&> changed_;
};

// An ended session in which the completed flag is the one thing a test varies.
class Session final : public LevelAbstractions::ILevelSessionData {
public:
    explicit Session(bool completed) : completed_(completed) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return completed_; }
    const LevelAbstractions::LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    bool completed_;
    std::string id_ = "s";
    LevelAbstractions::LevelPlayingContext context_{std::nullopt, std::nullopt, std::nullopt};
};

class GameCyclingFixture : public ::testing::Test {
protected:
    void AddGames(std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            registry->Register(TestSupport::FakeGame::Make(id));
    }
    // The start routine waits for a frame and then runs a switch routine inside it, so the default
    // is more than one update.
    void Frames(int count = 3) {
        for (int i = 0; i < count; ++i)
            Fibers::FiberCtrl::ForceUpdate();
    }
    // Pumps frames after the event, so a switch it triggers has finished when the caller checks
    // the results.
    void End(bool completed) {
        events->InvokeSessionEnded(std::make_shared<Session>(completed));
        Frames();
    }

    std::shared_ptr<RecordingSmokeTest> smoke = std::make_shared<RecordingSmokeTest>();
    std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();
    std::shared_ptr<ManualSelection> selection = std::make_shared<ManualSelection>();
    std::shared_ptr<LevelAbstractions::LevelSessionEvents> events =
        std::make_shared<LevelAbstractions::LevelSessionEvents>();
    std::vector<std::string> switches;
    // The id is taken by value because a coroutine can run on after the call, when a reference
    // might no longer be valid. Selecting the id makes later Selected() calls agree with the
    // switch.
    Fibers::Routine Switch(GameId id) {
        switches.push_back(id.ToString());
        selection->Select(id);
        co_return;
    }
    // Declared last and so destroyed first, while the list and the selection that its callback
    // reaches through this are still alive.
    GamesHubGameCyclingSmokeTest cycling{smoke, registry, selection,
                                         [this](GameId id) { return Switch(std::move(id)); }, events};
};

TEST_F(GameCyclingFixture, TwoGamesPlayInTurnsAndTheCycleEndsOnTheFirst) {
    AddGames({"a", "b"});
    // Starting on the second game forces a switch to "a" before the first level.
    selection->Select(GameId("b"));
    cycling.Start();
    EXPECT_TRUE(smoke->calls.empty()) << "the start routine waits for the next frame";
    Frames();
    EXPECT_EQ(switches, (std::vector<std::string>{"a"}));
    EXPECT_EQ(smoke->calls, (std::vector<std::string>{"start skipping placements"}));

    End(false);
    EXPECT_EQ(cycling.PlayedCount(), 0) << "a level not completed does not count";
    // The first level was on "a"; three completed levels lead on to "b", "a" and "b".
    for (int i = 0; i < 3; ++i)
        End(true);
    EXPECT_EQ(switches, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_TRUE(cycling.IsRunning());
    // Two games times two levels make four. The fourth completion ends the cycle, stops the inner
    // test and switches back to "a".
    End(true);
    EXPECT_EQ(cycling.PlayedCount(), 4);
    EXPECT_FALSE(cycling.IsRunning());
    EXPECT_EQ(switches.back(), "a");
    EXPECT_EQ(smoke->calls.back(), "stop");
    End(true);
    EXPECT_EQ(cycling.PlayedCount(), 4) << "no longer listening";
}

TEST_F(GameCyclingFixture, OneGamePlaysTwiceAndSwitchesBackToItself) {
    AddGames({"solo"});
    selection->Select(GameId("solo"));
    TestSupport::LogCapture log;
    cycling.Start();
    // Called while the first start is still waiting. A second routine would show up as another
    // recorded start and another log line.
    cycling.Start();
    Frames();
    EXPECT_TRUE(switches.empty()) << "already on the first game";
    End(true);
    End(true);
    // One switch leads to the second level and one is the return at the end; both happen although
    // the game is already selected.
    EXPECT_EQ(switches, (std::vector<std::string>{"solo", "solo"}));
    EXPECT_EQ(smoke->calls, (std::vector<std::string>{"start skipping placements", "stop"}))
        << "a second Start changed nothing";
    const auto lines = log.Console(Engine::LogType::Log);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[GamesHub] Game-cycling smoke test: playing 'solo' (level 1/2).");
    EXPECT_EQ(lines[1], "[GamesHub] Game-cycling smoke test: switching to 'solo' (level 2/2).");
    EXPECT_EQ(lines[2], "[GamesHub] Game-cycling smoke test complete — played 2 level(s) across 1 game(s); "
                        "switching back to 'solo'.");
}

TEST_F(GameCyclingFixture, WithoutGamesOrWhileIdleNothingHappens) {
    TestSupport::LogCapture log;
    // Stopping while idle must not reach the inner smoke test, which the empty call list below
    // confirms.
    cycling.Stop();
    cycling.Start();
    Frames();
    EXPECT_FALSE(cycling.IsRunning());
    EXPECT_TRUE(smoke->calls.empty());
    EXPECT_EQ(log.Console(Engine::LogType::Warning),
              (std::vector<std::string>{"[GamesHub] Game-cycling smoke test: no games registered."}));
}

// A switch that takes a few frames, counting its steps where the test can read them.
Fibers::Routine SlowSwitch(std::shared_ptr<int> steps) {
    for (int i = 0; i < 3; ++i) {
        // Counted before the yield, so the total reaches 3 only if the routine is resumed for its
        // third step. The shared pointer keeps the counter readable after the routine is gone.
        ++*steps;
        co_yield nullptr;
    }
}

TEST_F(GameCyclingFixture, ATestDestroyedWhileItsStartWaitsRunsNothingMore) {
    AddGames({"a", "b"});
    selection->Select(GameId("b"));
    auto steps = std::make_shared<int>(0);
    // Uses an instance of its own, because the fixture's member cannot be destroyed in the middle
    // of a test.
    auto doomed = std::make_unique<GamesHubGameCyclingSmokeTest>(
        smoke, registry, selection, [steps](GameId) { return SlowSwitch(steps); }, events);
    doomed->Start();
    Frames(2);
    // Without this the check for fewer than 3 steps would also pass if the switch had never begun.
    ASSERT_GT(*steps, 0) << "the switch is under way";
    doomed.reset();
    // Far more frames than the switch would need to finish if something were still running it.
    Frames(10);
    EXPECT_LT(*steps, 3) << "the switch it waited on died with it";
    EXPECT_TRUE(smoke->calls.empty()) << "the start routine died with its test";
}

} // namespace GamesHubGameCyclingSmokeTestTest
