/*
 * Follows a win or lose request from the requester to the end of a level attempt. The factory
 * builds the won and failed checkers for a board and points the shared requester at their toggles;
 * a win goes to the won checker itself, while a loss empties the moves so that the ordinary failed
 * checker sees it. The attempt then ends at a later step, once the board is stable. The first
 * tests use counting or null toggles, the later ones a board scenario.
 */
#include "core/fibers/Fiber.h"
#include "devtools/cheats/CheatLevelCompletionCheckerFactory.h"
#include "devtools/cheats/DepleteMovesCheatToggle.h"
#include "devtools/cheats/LevelCheatRequester.h"
#include "platform/system/Exceptions.h"
#include "tests/support/board/BoardScenario.h"

#include <gtest/gtest.h>

namespace LevelCheatsTest {

using namespace BoardEngine;
using BoardTest::BoardScenario;
using BoardTest::ScenarioOptions;

// Counts its Enable calls, so a test can tell which of several toggles a request reached.
class CountingToggle final : public ICheatToggle {
public:
    void Enable() override { ++enabled; }
    int enabled = 0;
};

// Which toggle each request reaches, before and after the requester is pointed at a board.
TEST(LevelCheatRequester, EachRequestEnablesOnlyItsOwnToggleOfTheLastBoard) {
    struct Case {
        const char* name;
        std::vector<bool> requests; // true: a win, false: a loss
        int wins;
        int losses;
    };
    const Case cases[] = {
        {"a win", {true}, 1, 0},
        {"a loss", {false}, 0, 1},
        {"a win, then a loss", {true, false}, 1, 1},
        {"two losses", {false, false}, 0, 2},
        {"nothing", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelCheatRequester requester;
        // A fresh requester holds null toggles rather than null pointers, so the two early
        // requests have something harmless to call.
        EXPECT_NE(dynamic_cast<NullCheatToggle*>(requester.WinToggle().get()), nullptr);
        EXPECT_NE(dynamic_cast<NullCheatToggle*>(requester.LoseToggle().get()), nullptr);
        requester.RequestWin(); // before any board: ignored
        requester.RequestLose();
        auto earlierWin = std::make_shared<CountingToggle>();
        auto earlierLose = std::make_shared<CountingToggle>();
        // Both pairs are set in turn and the second replaces the first, so the earlier pair must
        // stay at 0 in every row.
        requester.SetActiveToggles(earlierWin, earlierLose);
        auto win = std::make_shared<CountingToggle>();
        auto lose = std::make_shared<CountingToggle>();
        requester.SetActiveToggles(win, lose);
        for (bool wins : c.requests)
            wins ? requester.RequestWin() : requester.RequestLose();
        EXPECT_EQ(win->enabled, c.wins);
        EXPECT_EQ(lose->enabled, c.losses);
        EXPECT_EQ(earlierWin->enabled + earlierLose->enabled, 0) << "a replaced board hears nothing";
    }
}

TEST(LevelCheatRequester, TheNullRequesterAndNullTogglesChangeNothing) {
    BoardScenario s({"RRG"}, ScenarioOptions{.moves = 4});
    BrisevaleGameboardGameCore::NullLevelCheatRequester null;
    null.RequestWin();
    null.RequestLose();
    NullCheatToggle().Enable();
    LevelCheatRequester requester;
    requester.SetActiveToggles(nullptr, nullptr); // no toggles at all: back to null ones
    requester.RequestLose();
    EXPECT_EQ(s.moves->CurrentMoves(), 4);
}

TEST(DepleteMovesCheatToggle, TakesEveryMoveAndTellsTheHud) {
    BoardScenario s({"RRG"}, ScenarioOptions{.moves = 6});
    std::vector<std::int32_t> shown;
    auto heard = s.moves->MovesAmountChanged().Subscribe([&](std::int32_t moves) { shown.push_back(moves); });
    DepleteMovesCheatToggle(*s.moves).Enable();
    EXPECT_EQ(s.moves->CurrentMoves(), 0);
    // Six moves go in one step, so the signal fires once with 0 and not six times from 5 down.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{0}));
}

// Offers the reading side of a moves tracker and nothing to change it, which is what the factory
// has to refuse.
class NotModifiableMoves final : public IMovesTracker {
public:
    Engine::Signal<std::int32_t>& MovesAmountChanged() override { return changed_; }
    std::int32_t CurrentMoves() const override { return 3; }
    std::int32_t MaxMoves() const override { return 3; }
    std::int32_t MovesUsed() const override { return 0; }
    std::int32_t GetExtraMovesAddedBySource(const std::string&) const override { return 0; }
    std::int32_t GetAllExtraMovesAdded() const override { return 0; }
    bool HasMovesAdjustmentById(const std::string&) const override { return false; }

private:
    Engine::Signal<std::int32_t> changed_;
};

TEST(CheatLevelCompletionCheckerFactory, BuildsTheOrdinaryCheckersAndPointsTheRequesterAtThem) {
    BoardScenario s({"RRG"}, ScenarioOptions{.moves = 5, .goals = R"([{"id":"B","pg":1}])"});
    auto requester = std::make_shared<LevelCheatRequester>();
    CheatLevelCompletionCheckerFactory factory(requester);
    LevelCompletionCheckers checkers = factory.Create(*s.goals, *s.moves);
    auto* won = dynamic_cast<CheatLevelWonChecker*>(checkers.WonChecker.get());
    ASSERT_NE(won, nullptr);
    EXPECT_NE(dynamic_cast<OutOfMovesFailedChecker*>(checkers.FailedChecker.get()), nullptr);
    // The checker is cast to the toggle interface first, because the address of a base can differ
    // from that of the whole object.
    EXPECT_EQ(requester->WinToggle().get(), static_cast<ICheatToggle*>(won))
        << "the won checker is the toggle";
    EXPECT_NE(dynamic_cast<DepleteMovesCheatToggle*>(requester->LoseToggle().get()), nullptr);
    // Unasked, the checkers judge like ordinary ones: the B goal is open and 5 moves remain, so
    // neither side ends the level.
    EXPECT_FALSE(won->IsLevelWon());
    EXPECT_FALSE(checkers.FailedChecker->IsLevelFailed());

    // A moves tracker that cannot be depleted is a configuration error.
    NotModifiableMoves fixed;
    EXPECT_THROW(factory.Create(*s.goals, fixed), System::ArgumentException);
    EXPECT_THROW(CheatLevelCompletionCheckerFactory(nullptr), System::ArgumentNullException);
}

TEST(CheatLevelCompletionCheckerFactory, ARequestAfterItsBoardDroppedTheCheckersReachesNothing) {
    BoardScenario s({"RRG"}, ScenarioOptions{.moves = 5});
    auto requester = std::make_shared<LevelCheatRequester>();
    {
        // The requester outlives the checkers here, and so does the moves tracker. A lose toggle
        // kept alive by the requester would take the count to 0, so the 5 below shows it is gone
        // with its board.
        LevelCompletionCheckers checkers =
            CheatLevelCompletionCheckerFactory(requester).Create(*s.goals, *s.moves);
    } // the board that held them is gone
    requester->RequestLose();
    requester->RequestWin();
    EXPECT_EQ(s.moves->CurrentMoves(), 5);
}

// The cheats act through a real attempt: it ends at its next check once the board is stable.
class CheatedAttempt {
public:
    // Depends on the declaration order of the members: the requester is made before the factory
    // needs it to build the checkers, and the checkers before the attempt that is given them.
    explicit CheatedAttempt(BoardScenario& s)
        : s_(s), checkers_(CheatLevelCompletionCheckerFactory(requester).Create(*s.goals, *s.moves)),
          attempt_(*checkers_.WonChecker, *checkers_.FailedChecker, *s.stability) {}
    // Gives the attempt the result object of this moment, so a second run needs a new result set
    // before Start.
    void Start() { fiber_.Start(attempt_.RunAttempt(result)); }
    // One board tick and one attempt step per frame; answers whether the attempt ended.
    bool RunToEnd(int frames = 300) {
        // The limit turns an attempt that does not end into a false answer instead of an endless
        // loop. The board ticks first, so the attempt judges the state of the same frame.
        for (int i = 0; i < frames && !fiber_.IsTerminated(); ++i) {
            s_.Tick();
            fiber_.Step();
        }
        return fiber_.IsTerminated();
    }
    std::shared_ptr<LevelCheatRequester> requester = std::make_shared<LevelCheatRequester>();
    std::shared_ptr<BoardStateResult> result = std::make_shared<BoardStateResult>();
    NormalLevelAttempt& Attempt() { return attempt_; }

private:
    BoardScenario& s_;
    LevelCompletionCheckers checkers_;
    NormalLevelAttempt attempt_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

TEST(LevelCheats, AWinRequestEndsTheAttemptWonWhateverTheGoalsOnceTheBoardIsStable) {
    BoardScenario s({"RRG", "GBB"}, ScenarioOptions{.moves = 5, .goals = R"([{"id":"B","pg":9}])"});
    CheatedAttempt cheated(s);
    cheated.Start();
    s.StepUntilStable();
    s.Tap(1, 0); // a move whose cluster is still clearing when the win is asked for
    cheated.requester->RequestWin();
    ASSERT_TRUE(cheated.RunToEnd());
    EXPECT_TRUE(s.stability->IsBoardStable());
    EXPECT_EQ(cheated.result->value, BoardState::CompletedGoals);
    // The goal is still open, so the win came from the request alone.
    EXPECT_FALSE(s.goals->AreAllGoalsComplete());
}

TEST(LevelCheats, ALoseRequestRunsOutOfMovesAndAContinuePlaysOn) {
    BoardScenario s({"RRG", "GBB"}, ScenarioOptions{.moves = 5, .goals = R"([{"id":"B","pg":9}])"});
    std::vector<std::int32_t> hud;
    auto heard = s.moves->MovesAmountChanged().Subscribe([&](std::int32_t moves) { hud.push_back(moves); });
    CheatedAttempt cheated(s);
    cheated.Start();
    s.StepUntilStable();
    cheated.requester->RequestLose();
    // The moves are gone as soon as the request returns, before the attempt takes another step.
    EXPECT_EQ(hud, (std::vector<std::int32_t>{0}));
    ASSERT_TRUE(cheated.RunToEnd());
    EXPECT_EQ(cheated.result->value, BoardState::OutOfMoves);

    // Moves are added before the restart, since the failed checker would otherwise find 0 again.
    // The new result keeps the old OutOfMoves from being read as the second run's answer.
    s.moves->AddMoves(5, "continue");
    cheated.Attempt().EndAttempt(BoardState::Running);
    cheated.result = std::make_shared<BoardStateResult>();
    cheated.Start();
    EXPECT_FALSE(cheated.RunToEnd(30)) << "with moves again the level plays on";
    s.Tap(1, 1);
    // The continue took the count from 0 to 5, and the tap spends one.
    EXPECT_EQ(s.moves->CurrentMoves(), 4);
}

TEST(LevelCheats, AWinAndALossOnOneBoardEndItWon) {
    BoardScenario s({"RRG"}, ScenarioOptions{.moves = 5, .goals = R"([{"id":"B","pg":1}])"});
    CheatedAttempt cheated(s);
    cheated.Start();
    s.StepUntilStable();
    cheated.requester->RequestWin();
    cheated.requester->RequestLose();
    ASSERT_TRUE(cheated.RunToEnd());
    EXPECT_EQ(cheated.result->value, BoardState::CompletedGoals);
    // The loss did take the moves, so both conditions held and the won one took precedence.
    EXPECT_EQ(s.moves->CurrentMoves(), 0);
}

} // namespace LevelCheatsTest
