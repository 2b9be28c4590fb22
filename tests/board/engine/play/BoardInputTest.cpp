/*
 * Plays small boards written as rows of letters and checks what input, move counting, stability
 * and level attempts make of them. A tap passes through the input system, which raises events and
 * may spend a move; the board then has to settle, and an attempt turns moves, goals, time and
 * stability into a result. Time passes in steps that the tests drive themselves, so tick counts
 * can be compared exactly. Many tests let the board settle before they tap, because a started
 * board counts as unstable for its first tenth of a second. Attempts run in fibers stepped by
 * hand, apart from the board's own ticks.
 */
#include "core/fibers/Fiber.h"
#include "platform/engine/loop/Time.h"
#include "tests/support/board/BoardScenario.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace BoardInputTest {

namespace {

using namespace BoardEngine;
using BoardTest::BoardScenario;
using BoardTest::ScenarioOptions;
using Events = std::vector<std::string>;

// The flag is public and mutable so that a test can lift the block while the same object stays
// registered.
class BlockAlways final : public IInputBlockingSystem {
public:
    bool blocking = true;
    bool IsBlockingInput() const override { return blocking; }
};

// One tap and its whole outcome. In Cluster, the tap at (1,1) hits the upper R of {"GR", "RR"},
// which joins (0,0) and (1,0), hence WillClearCluster[3] and one move. In LonePiece, the G at
// (0,1) is a cluster of one, so the event is still raised with [1] but CannotMatch follows and no
// move is spent.
struct TapCase {
    const char* name;
    std::vector<std::string> rows;
    Coord at;
    // Compared as a whole list, so order matters and an extra event fails the case just as a
    // missing one does.
    Events expected;
    int movesUsed;
};

class TapRoad : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapRoad, RaisesTheEventsOfItsOutcome) {
    const auto& c = GetParam();
    BoardScenario s(c.rows);
    s.StepUntilStable();
    // Drops whatever settling raised, so the list compared below starts at the tap.
    s.events.clear();
    s.ForceTap(c.at.x, c.at.y);
    EXPECT_EQ(s.events, c.expected);
    EXPECT_EQ(s.moves->MovesUsed(), c.movesUsed);
}

// Rows are top first: y 1 is the upper row of a two-row picture.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TapRoad,
    ::testing::Values(
        TapCase{"NoCell", {"#R", "RR"}, Coord(0, 1), {"WillTryToMakeMove(0,1)"}, 0},
        TapCase{"TapBlocker", {"TT", "RR"}, Coord(0, 1), {"WillTryToMakeMove(0,1)"}, 0},
        TapCase{"EmptyCell", {".R", "RR"}, Coord(0, 1), {"WillTryToMakeMove(0,1)", "CannotMatch(0,1)"}, 0},
        TapCase{"LonePiece",
                {"GR", "RR"},
                Coord(0, 1),
                {"WillTryToMakeMove(0,1)", "WillClearCluster[1]", "CannotMatch(0,1)"},
                0},
        TapCase{"Cluster",
                {"GR", "RR"},
                Coord(1, 1),
                {"WillTryToMakeMove(1,1)", "WillClearCluster[3]", "WillMakeMove", "MadeMove(1,1)"},
                1},
        TapCase{"PowerSingle",
                {"PG", "RR"},
                Coord(0, 1),
                {"WillTryToMakeMove(0,1)", "WillMakeMove", "MadeMove(0,1)"},
                1},
        TapCase{"PowerCombo",
                {"PP", "RR"},
                Coord(1, 1),
                {"WillTryToMakeMove(1,1)", "WillMakeMove", "MadeMove(1,1)"},
                1}),
    [](const auto& info) { return std::string(info.param.name); });

// An ordinary tap needs both enabled input and at least one move left. When either is lacking, not
// even WillTryToMakeMove is raised. A forced tap gets past the check on moves.
TEST(BoardInput, DisabledOrMovelessBoardIgnoresTapsUnlessForced) {
    BoardScenario s({"RR"}, ScenarioOptions{.moves = 0, .minimumMoves = std::nullopt});
    s.StepUntilStable();
    EXPECT_EQ(s.moves->CurrentMoves(), 12); // the minimum
    // Disabled twice on purpose: if the calls were counted, the single enable below would leave
    // the board locked.
    s.input->DisableInput();
    s.input->DisableInput();
    s.Tap(0, 0);
    EXPECT_TRUE(s.events.empty());
    s.input->EnableInput(); // one enable undoes any number of disables
    EXPECT_TRUE(s.input->IsBoardInteractable());
    // Input stays enabled here, so the refusal that follows comes from the move count alone.
    s.moves->DepleteMoves();
    s.Tap(0, 0);
    EXPECT_TRUE(s.events.empty());
    s.ForceTap(0, 0);
    EXPECT_EQ(s.moves->CurrentMoves(), -1); // forced tap at 0 goes negative
}

// Input is allowed when no registered system blocks and the white list, if it has entries, holds
// the coordinate.
TEST(BoardInput, BlockingSystemsAndWhiteList) {
    BoardScenario s({"RRG"});
    s.StepUntilStable();
    BlockAlways blocker;
    s.input->RegisterInputBlockingSystem(&blocker);
    auto list = std::make_shared<const std::vector<Coord>>(std::vector<Coord>{Coord(0, 0)});
    s.input->SetInputWhiteList(list);
    // (0,0) is on the list, so this refusal can come only from the blocking system. The same query
    // passes once the flag is cleared.
    EXPECT_FALSE(s.input->IsInputAllowed(DetectedInput(Coord(0, 0))));
    blocker.blocking = false;
    EXPECT_TRUE(s.input->IsInputAllowed(DetectedInput(Coord(0, 0))));
    EXPECT_FALSE(s.input->IsInputAllowed(DetectedInput(Coord(1, 0))));
    // An empty list lifts the restriction instead of refusing every cell, and so does null below.
    s.input->SetInputWhiteList(std::make_shared<const std::vector<Coord>>());
    EXPECT_TRUE(s.input->IsInputAllowed(DetectedInput(Coord(1, 0))));
    s.input->SetInputWhiteList(nullptr);
    EXPECT_TRUE(s.input->IsInputAllowed(DetectedInput(Coord(2, 0))));
}

// Carries no data: having a state set is enough to make a piece busy.
class BusyMarker final : public IBusyState {};

TEST(BoardInput, BusyClusterIsNotPlayedButAHoleBeforeTheBusyPieceEndsTheScan) {
    BoardScenario s({"RRR"});
    s.StepUntilStable();
    // The busy piece is the neighbour of the tapped one, so the refusal has to come from checking
    // the whole cluster and not just the tapped cell.
    s.Board().Pieces().GetMainPieceAt(Coord(1, 0))->Busyness().Set(std::make_shared<BusyMarker>());
    s.events.clear();
    s.Tap(0, 0);
    // The attempt stops after the first event, without WillClearCluster or CannotMatch, unlike a
    // lone piece or an empty cell.
    EXPECT_EQ(s.events, (Events{"WillTryToMakeMove(0,0)"}));

    BoardInputEntry entry(DetectedInput(Coord(0, 0)));
    // The order is the point. (5,5) lies outside this one-row board and yields no piece, so the
    // scan ends there and never reaches the busy piece at (1,0). The answer is therefore false
    // although the list contains a busy piece.
    entry.ClusterCoords() = std::vector<Coord>{Coord(0, 0), Coord(5, 5), Coord(1, 0)};
    EXPECT_FALSE(entry.IsClusterBusy(s.Board()));
}

TEST(BoardInput, CagedPowerPieceIsLeftOutOfTheCombo) {
    BoardScenario s({"PP"});
    s.StepUntilStable();
    // The key is x * 1000 + y, so 1000 stands for cell (1,0).
    s.clusters->caged.insert(1 * 1000 + 0);
    // The caged piece can't be fired by a tap of its own, so no move is spent. The tap on its free
    // neighbour then spends one.
    s.Tap(1, 0);
    EXPECT_EQ(s.moves->MovesUsed(), 0);
    s.Tap(0, 0);
    EXPECT_EQ(s.moves->MovesUsed(), 1);
    EXPECT_TRUE(s.clusters->combos.empty()); // fired alone, as a single click
}

// The same forced tap on the same cell is refused before the board settles and accepted after it.
// Forcing a tap therefore does not override the refusal of a settling piece.
TEST(BoardInput, SettlingPowerPieceRefusesTapsUntilStable) {
    BoardScenario s({"SG", "RR"});
    EXPECT_FALSE(s.stability->IsBoardStable());
    s.ForceTap(0, 1);
    EXPECT_EQ(s.moves->MovesUsed(), 0);
    s.StepUntilStable();
    s.ForceTap(0, 1);
    EXPECT_EQ(s.moves->MovesUsed(), 1);
}

// Subscribers to MadeMove may rely on the move having begun: the tapped piece is already gone and
// board logic is running when they are called.
TEST(BoardInput, MadeMoveFollowsTheFirstStepOfTheMove) {
    BoardScenario s({"RR"});
    s.StepUntilStable();
    bool removedBeforeMadeMove = false;
    auto sub = s.input->Events().MadeMove().Subscribe([&](const DetectedInput&) {
        removedBeforeMadeMove = s.PieceIdAt(0, 0).empty() && s.Board().IsLogicRunning();
    });
    std::vector<std::int32_t> counts;
    auto movesSub = s.moves->MovesAmountChanged().Subscribe([&](std::int32_t n) { counts.push_back(n); });
    s.Tap(0, 0);
    EXPECT_TRUE(removedBeforeMadeMove);
    // One notification per move, carrying the new count: the scenario starts with 10 moves, and 10
    // - 1 = 9.
    EXPECT_EQ(counts, (std::vector<std::int32_t>{9}));
}

TEST(BoardInput, UtilityForwardsTheMergedPiece) {
    BoardScenario s({"RR"});
    BoardInputUtility utility(*s.input);
    IPiece* heard = nullptr;
    auto sub = utility.MergeCompleted().Subscribe([&](IPiece* p) { heard = p; });
    IPiece* piece = s.Board().Pieces().GetMainPieceAt(Coord(0, 0));
    // Raises the event directly, with no merge played. The reference cast throws std::bad_cast if
    // the events object doesn't also implement the trigger interface. Listeners of the utility
    // receive the piece but not the coordinate.
    dynamic_cast<IBoardInputEventsTrigger&>(s.input->Events()).TriggerMergeCompleted(piece, Coord(1, 0));
    EXPECT_EQ(heard, piece);
}

// Two distinct classes with the same behaviour, so that boards can differ in which class stands
// before the cluster system.
class PlainSystem final : public SystemNoStart {};
class OtherPlainSystem final : public SystemNoStart {};
class ClustersA final : public SystemNoStart, public IBoardInputClusterSystem {
public:
    // The answer is irrelevant here: the look-up test compares which system is found and never
    // needs a cluster from it.
    bool GetCluster(std::int32_t, std::vector<IBoardInputMatchable*>&) const override { return false; }
};
class ClustersB final : public SystemNoStart, public IBoardInputClusterSystem {
public:
    bool GetCluster(std::int32_t, std::vector<IBoardInputMatchable*>&) const override { return false; }
};

// Boards asked in turn on one thread: the look-up remembers where the last board's cluster system
// stood, and must still answer each board's own first one in registration order.
TEST(BoardInput, ClusterSystemLookUpFindsEachBoardsOwnFirstOne) {
    enum Kind { Plain, OtherPlain, A, B };
    // The order of the boards matters, since each case is judged against the position left by the
    // one before it. Reordering or removing entries changes what the later ones exercise.
    const std::vector<std::vector<Kind>> boards = {
        {Plain, A},    {Plain, A}, // the same classes: the new board's own system
        {B, A},                    // an earlier one, where the last board's stood a match too
        {B, Plain, A}, {Plain, B, A}, {Plain, OtherPlain, A}, // other classes before it
        {Plain},                                              // fewer systems than it stood at
        {Plain, A},
    };
    BoardTest::DefinitionsBuilder builder;
    builder.Add("Normal");
    for (std::size_t n = 0; n < boards.size(); ++n) {
        SCOPED_TRACE("board " + std::to_string(n));
        auto board = BoardTest::MakeBoard(builder.Build(), 1, 1);
        // A cluster system present from the start would precede those added below, so it would be
        // the expected answer.
        IBoardInputClusterSystem* first = board->GetSystem<IBoardInputClusterSystem>();
        for (Kind kind : boards[n]) {
            // Stays null for the plain kinds, so they never become the expected system.
            IBoardInputClusterSystem* added = nullptr;
            switch (kind) {
            case Plain:
                board->AddSystem(std::make_shared<PlainSystem>());
                break;
            case OtherPlain:
                board->AddSystem(std::make_shared<OtherPlainSystem>());
                break;
            case A:
                added = board->AddSystem(std::make_shared<ClustersA>());
                break;
            case B:
                added = board->AddSystem(std::make_shared<ClustersB>());
                break;
            }
            // Keeps the earliest match: for {B, A} the expected system remains B after A is added.
            if (first == nullptr) first = added;
        }
        BoardInputClusterSystemGetter getter(*board);
        EXPECT_EQ(getter.Get(), first);
        // Asked twice, because the second answer may take a different path from the first and must
        // still agree.
        EXPECT_EQ(getter.Get(), first);
        // Only a board without any cluster system goes on. Its two null answers must not be
        // remembered as final, or the late system would be missed.
        if (first != nullptr) continue;
        // A system registered after the look-up is found by the next one.
        IBoardInputClusterSystem* late = board->AddSystem(std::make_shared<ClustersA>());
        EXPECT_EQ(getter.Get(), late);
    }
}

// ---- moves ----

class FixedMinimum final : public IMinimumMovesProvider {
public:
    std::int32_t GetMinimumMoves() const override { return 12; }
};

// The starting count is level moves plus adjustments plus offset, raised to the minimum if it
// falls below. 20 + 3 - 5 gives 18, while 20 + 3 - 15 gives 8 and becomes 12.
TEST(MovesTracker, StartingCountAddsAdjustmentsAndOffsetWithAMinimum) {
    BoardScenario s({"RR"}, ScenarioOptions{.moves = 20});
    MovesTracker tracker(*s.input, std::make_shared<FixedMinimum>());
    auto adjustment = std::make_shared<MovesAdjustmentResult>();
    adjustment->TotalMovesAdjustment = 3;
    adjustment->Adjustments.push_back({"booster", 3});
    tracker.AddMovesAdjustmentResult(adjustment);
    tracker.SetSmfMovesOffset(-5); // before loading: only stored
    EXPECT_EQ(tracker.CurrentMoves(), 0);
    tracker.LoadLevelData(*s.level);
    EXPECT_EQ(tracker.CurrentMoves(), 18);
    // Once the level is loaded, a new offset replaces the old one and the count is worked out
    // again at once. Were the two added together, the sum would be -20.
    tracker.SetSmfMovesOffset(-15);
    EXPECT_EQ(tracker.CurrentMoves(), 12);
    EXPECT_TRUE(tracker.HasMovesAdjustmentById("booster"));
    // The offset changes the count without being listed as an adjustment.
    EXPECT_FALSE(tracker.HasMovesAdjustmentById("smf"));
    // The scenario's own tracker is a separate object and must not see adjustments given to this
    // one.
    EXPECT_FALSE(s.moves->HasMovesAdjustmentById("booster"));
}

// Negative amounts count too: 5 + 5 - 1 = 9 extra moves, and 10 + 9 = 19 in hand. A source that
// was never used reports 0.
TEST(MovesTracker, ExtraMovesAreSummedBySource) {
    BoardScenario s({"RR"});
    s.moves->AddMoves(5, "ads");
    s.moves->AddMoves(5, "ads");
    s.moves->AddMoves(-1, "");
    EXPECT_EQ(s.moves->GetExtraMovesAddedBySource("ads"), 10);
    EXPECT_EQ(s.moves->GetExtraMovesAddedBySource(""), -1);
    EXPECT_EQ(s.moves->GetExtraMovesAddedBySource("coins"), 0);
    EXPECT_EQ(s.moves->GetAllExtraMovesAdded(), 9);
    EXPECT_EQ(s.moves->CurrentMoves(), 19);
}

// ---- stability ----

class StabilityTimings : public ::testing::TestWithParam<std::pair<float, int>> {};

// Each pair holds the tick length in seconds and the expected number of ticks. Both counts equal
// 0.3 seconds of ticks plus one more: 0.3 / 0.02 + 1 = 16 and 0.3 / 0.1 + 1 = 4.
TEST_P(StabilityTimings, QuietTicksAfterAChange) {
    BoardScenario s({"RR"},
                    ScenarioOptions{.clock = std::make_shared<FixedStepBoardClock>(GetParam().first)});
    // Gets the start-up period out of the way, so the count below measures the change alone.
    s.StepUntilStable();
    s.stability->BecomeUnstable();
    EXPECT_EQ(s.StepUntilStable(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Steps, StabilityTimings,
                         ::testing::Values(std::pair{0.02f, 16}, std::pair{0.1f, 4}));

TEST(Stability, StableBeforeStartUnstableForATenthAfter) {
    // The step is shared static state, so it is set here instead of relying on what an earlier
    // test left behind. The count of 5 below depends on it: 5 * 0.02 = 0.1 seconds.
    Engine::Time::SetFixedDeltaTime(0.02f);
    BoardTest::DefinitionsBuilder defs;
    auto board = BoardTest::MakeBoard(defs.Build(), 1, 1);
    auto* stability = board->AddSystem(std::make_shared<StabilityMonitoringSystem>(*board));
    EXPECT_TRUE(stability->IsBoardStable());
    board->Start(); // no gravity and no shuffle system: nothing to hear, nothing fails
    EXPECT_FALSE(stability->IsBoardStable());
    int ticks = 0;
    while (!stability->IsBoardStable()) {
        board->Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 5);
}

TEST(Stability, RunningLogicAndFallsHoldTheBoardUnstable) {
    BoardScenario s({"RR"});
    s.StepUntilStable();
    s.Tap(0, 0);
    // Logic runs for 3 ticks and pieces fall for 4 (the rules tick before the monitor): the fourth
    // tick is the last unstable one, then 16 quiet ticks.
    EXPECT_EQ(s.StepUntilStable(), 4 + 16);
}

// ---- attempts ----

struct AttemptRun {
    // Held as a shared pointer so that one attempt can be run again by a second AttemptRun with
    // its own fiber and result.
    std::shared_ptr<ILevelAttempt> attempt;
    std::shared_ptr<BoardStateResult> result = std::make_shared<BoardStateResult>();
    // Manual, so the attempt advances only when a test steps it. Ticking the board alone, as
    // StepUntilStable does, leaves it where it was.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    void Start() { fiber.Start(attempt->RunAttempt(result)); }
    // One board tick and one attempt step per frame.
    bool Frame(BoardScenario& s) {
        // The board ticks first, so the attempt judges the state this frame produced and not that
        // of the frame before.
        s.Tick();
        fiber.Step();
        return fiber.IsTerminated();
    }
    // Returns the frame, counted from 1, on which the attempt ended, or -1 if it was still running
    // after maxFrames. The limit keeps an attempt that never ends from hanging the test.
    int RunToEnd(BoardScenario& s, int maxFrames = 500) {
        for (int i = 1; i <= maxFrames; ++i)
            if (Frame(s)) return i;
        return -1;
    }
};

// Met by clearing the two R pieces of an "RRG" board in one tap.
const char* kRedGoal = R"([{"id":"R","pg":2}])";

// The last move both empties the count and meets the goals, and the win takes precedence. The
// result is held back until the board is stable, and taps are blocked in the meantime.
TEST(LevelAttempt, NormalLastMoveCompletingGoalsWinsAndTapsAreRefusedWhileSettling) {
    BoardScenario s({"RRG"}, ScenarioOptions{.moves = 1, .goals = kRedGoal});
    AttemptRun run{LevelAttemptFactory(s.Board()).Create(*s.level)};
    run.Start();
    s.StepUntilStable();
    s.Tap(0, 0);
    EXPECT_EQ(s.moves->CurrentMoves(), 0);
    run.Frame(s);
    EXPECT_FALSE(s.input->IsBoardInteractable());
    EXPECT_FALSE(s.stability->IsBoardStable());
    run.RunToEnd(s);
    EXPECT_TRUE(s.stability->IsBoardStable());
    EXPECT_EQ(run.result->value, BoardState::CompletedGoals);
    EXPECT_EQ(run.attempt->Get<LevelAttemptTimer>(), nullptr);
    ASSERT_NE(run.attempt->Get<IAttemptCompletedSkipping>(), nullptr);
}

TEST(LevelAttempt, NormalOutOfMovesThenContinueUnblocksTaps) {
    // No B is on the board, so the single move runs out with the goal unmet.
    BoardScenario s({"RRGG"}, ScenarioOptions{.moves = 1, .goals = R"([{"id":"B","pg":1}])"});
    auto attempt = LevelAttemptFactory(s.Board()).Create(*s.level);
    AttemptRun run{attempt};
    run.Start();
    s.StepUntilStable();
    s.Tap(0, 0);
    run.RunToEnd(s);
    EXPECT_EQ(run.result->value, BoardState::OutOfMoves);
    s.moves->AddMoves(5, "continue");
    EXPECT_FALSE(s.input->IsBoardInteractable()); // still blocked until the next run's first pass
    // The same attempt is started again in a new fiber. Its block on input is lifted by the first
    // step, not by adding moves, so a continue must both add moves and run the attempt again.
    AttemptRun again{attempt};
    again.Start();
    again.fiber.Step();
    EXPECT_TRUE(s.input->IsBoardInteractable());
    EXPECT_TRUE(attempt->IsRunning());
}

TEST(LevelAttempt, CheatWonCheckerStillWaitsForAStableBoard) {
    BoardScenario s({"RR"}, ScenarioOptions{.goals = R"([{"id":"B","pg":1}])"});
    // The wrapped checker can't report a win here, since the goal names a piece the board lacks.
    // The win below therefore comes from the cheat.
    auto cheat = std::make_shared<CheatLevelWonChecker>(std::make_shared<GoalsCompleteWonChecker>(*s.goals));
    OutOfMovesFailedChecker failed(*s.moves);
    NormalLevelAttempt attempt(*cheat, failed, *s.stability);
    auto result = std::make_shared<BoardStateResult>();
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(attempt.RunAttempt(result));
    fiber.Step();
    EXPECT_FALSE(fiber.IsTerminated());
    cheat->Enable();
    fiber.Step();
    // The win has been noticed and input is blocked, but the result still waits for stability. No
    // board tick has been made yet, so the start-up period hasn't moved on.
    EXPECT_TRUE(attempt.IsBlockingInput());
    EXPECT_FALSE(fiber.IsTerminated()); // the board is still in its first tenth of a second
    for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i) {
        s.Tick();
        fiber.Step();
    }
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result->value, BoardState::CompletedGoals);
}

// The first failing check decides, even when the goals are met: running out of moves outranks
// them, and running out of time outranks both.
TEST(LevelAttempt, TimedGoalsChecksTimeThenMovesThenGoals) {
    {
        BoardScenario s({"RRG"},
                        ScenarioOptions{.moves = 1, .type = LevelType::TimedGoals, .goals = kRedGoal});
        AttemptRun run{LevelAttemptFactory(s.Board()).Create(*s.level)};
        ASSERT_NE(run.attempt->Get<LevelAttemptTimer>(), nullptr);
        EXPECT_EQ(run.attempt->Get<LevelAttemptTimer>()->TimeLeft(), 99.0f);
        EXPECT_EQ(run.attempt->Get<IAttemptCompletedSkipping>(), nullptr);
        run.Start();
        s.StepUntilStable();
        s.Tap(0, 0); // completes the goals with the last move
        run.RunToEnd(s);
        EXPECT_EQ(run.result->value, BoardState::OutOfMoves);
    }
    {
        BoardScenario s({"RRG"},
                        ScenarioOptions{.moves = 3, .type = LevelType::TimedGoals, .goals = kRedGoal});
        AttemptRun run{LevelAttemptFactory(s.Board()).Create(*s.level)};
        // Uses up the full 99 seconds before the run starts. With 3 moves, one tap can't exhaust
        // the count, so Failed can come only from the clock.
        run.attempt->Get<LevelAttemptTimer>()->SubtractTime(99.0f);
        run.Start();
        s.Tap(0, 0);
        run.RunToEnd(s);
        EXPECT_EQ(run.result->value, BoardState::Failed);
    }
}

// Running out of time ends this type with CompletedGoals, where TimedGoals gives Failed. It ends
// on the first frame without waiting for the board to settle.
TEST(LevelAttempt, TimedBonusEndsAtTimeOutEvenWhileMoving) {
    BoardScenario s({"RR"}, ScenarioOptions{.type = LevelType::TimedBonus});
    AttemptRun run{LevelAttemptFactory(s.Board()).Create(*s.level)};
    run.attempt->Get<LevelAttemptTimer>()->SubtractTime(99.0f);
    run.Start();
    s.stability->BecomeUnstable();
    EXPECT_TRUE(run.Frame(s));
    EXPECT_EQ(run.result->value, BoardState::CompletedGoals);
}

TEST(LevelAttempt, BonusEndsOnlyWithNoMovesOnAStableBoard) {
    BoardScenario s({"RRG"}, ScenarioOptions{.moves = 1, .type = LevelType::Bonus});
    AttemptRun run{LevelAttemptFactory(s.Board()).Create(*s.level)};
    run.Start();
    // Thirty frames with a move still in hand: a quiet board alone doesn't end the attempt.
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(run.Frame(s));
    s.Tap(0, 0);
    EXPECT_TRUE(s.goals->AreAllGoalsComplete()); // the bonus checker: no moves left counts as complete
    // The goals already count as complete, yet the attempt goes on because the tap has left the
    // board unsettled.
    run.Frame(s);
    EXPECT_FALSE(run.fiber.IsTerminated());
    run.RunToEnd(s);
    EXPECT_TRUE(s.stability->IsBoardStable());
    EXPECT_EQ(run.result->value, BoardState::CompletedGoals);
    EXPECT_TRUE(run.attempt->IsRunning()); // its own state is left alone
}

TEST(LevelAttempt, ChallengeAndScrollingPlayTheNormalAttempt) {
    for (LevelType type : {LevelType::Challenge, LevelType::Scrolling}) {
        BoardScenario s({"RR"}, ScenarioOptions{.type = type});
        auto attempt = LevelAttemptFactory(s.Board()).Create(*s.level);
        EXPECT_NE(dynamic_cast<NormalLevelAttempt*>(attempt.get()), nullptr);
    }
}

// ---- replay ----

TEST(BoardReplay, SameLevelSeedAndTapsGiveTheSameBoardTickByTick) {
    // Each call builds a new scenario, so the two runs share no board state and can agree only if
    // play is repeatable.
    auto play = [] {
        BoardScenario s({"RRGB", "GRBB", "PPGR"});
        s.StepUntilStable();
        // Rows are top first, so (0,2) is the upper left R of the three-row picture. Later taps
        // hit whatever has landed on their cells, so a difference early in a run carries on into
        // the later hashes.
        for (Coord tap : {Coord(0, 2), Coord(2, 1), Coord(0, 0), Coord(3, 0)}) {
            s.Tap(tap.x, tap.y);
            s.StepUntilStable();
        }
        return s.hashes;
    };
    const auto first = play();
    const auto second = play();
    // Two empty or very short histories would be equal without proving much, and front() and
    // back() need a non-empty list. The last check shows that the hash does change as the board is
    // played.
    ASSERT_GT(first.size(), 40u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.front(), first.back());
}

} // namespace

} // namespace BoardInputTest
