#include "board/rules/proximity/BoardProximitySystem.h"

#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/board/rules/proximity/ProximityTestSupport.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace BoardProximitySystemTest {

namespace {

using namespace ProximityTest;
using ElementBoardTest::ElementBoard;
namespace Engine_ = BoardEngine;

class SwitchedStability final : public Engine_::IBoardStability {
public:
    bool stable = true;
    bool IsBoardStable() const override { return stable; }
};

BoardProximitySystem* SystemOf(ElementBoard& board) {
    return board.board->GetSystem<BoardProximitySystem>();
}

TEST(BoardProximity, EachPieceCountsForTheFirstCalculatorInProcessingOrder) {
    // Equal orders keep their template order: the first of the two order-1 calculators claims "n".
    ScopedCalculatorsTemplate calculators({{5, {{"n"}}}, {1, {{"n", 2.0f}}}, {1, {{"n"}, {"h", 3.0f}}}});
    ElementBoard board({"nnh", "hnn"}, {{'n', {"n"}}, {'h', {"h"}}});
    ASSERT_TRUE(board.Ready());
    const auto counting = ScopedCalculatorsTemplate::Calculators(SystemOf(board)->Calculators());
    // 4 "n" weighing 2 for the second calculator, 2 "h" weighing 3 for the third; the first gets
    // nothing but still runs, as "n" is a goal of this level.
    EXPECT_FLOAT_EQ(SystemOf(board)->GetFirstProximityValue(), 4 * 2.0f + 2 * 3.0f);
    EXPECT_TRUE(counting[0]->claimed.empty());
    EXPECT_EQ(counting[0]->calls, 1);
    EXPECT_EQ(counting[1]->claimed.size(), 4u);
    EXPECT_EQ(counting[2]->claimed.size(), 2u);
    EXPECT_EQ(board.board->GetSystemFromInterfaceType<Engine_::IBoardProximity>(), SystemOf(board));
}

// A calculator that only has an order.
class Ordered final : public IBoardProximityCalculator {
public:
    explicit Ordered(std::int32_t order) : order(order) {}
    std::int32_t ProcessingOrder() const override { return order; }
    bool HasPiecesToIterateOn() const override { return false; }
    bool AlwaysRun() const override { return false; }
    void Initialize() override {}
    float CalculateProximityValue(IGameBoard&, ProximityMap&, const IProximityGoalPieces&) override {
        return 0;
    }
    void ResetCalculator(ProximityMap&, const IProximityGoalPieces&) override {}
    std::int32_t order;
};

// Ascending by order, and equal orders in the order they were given.
TEST(BoardProximity, TheSorterOrdersByProcessingOrderAndKeepsTiesInListOrder) {
    const std::vector<std::vector<std::int32_t>> cases = {
        {}, {7}, {3, 1, 2}, {1, 1, 0, 1, 0}, {5, 4, 3, 2, 1}, {2, 2, 2}, {10, 20, 80, 85, 80, 1000, 20}};
    for (const auto& orders : cases) {
        std::vector<Ordered> held;
        held.reserve(orders.size());
        for (const std::int32_t order : orders)
            held.emplace_back(order);
        std::vector<IBoardProximityCalculator*> given;
        for (Ordered& calculator : held)
            given.push_back(&calculator);
        std::vector<IBoardProximityCalculator*> expected = given;
        std::stable_sort(expected.begin(), expected.end(), [](const auto* a, const auto* b) {
            return a->ProcessingOrder() < b->ProcessingOrder();
        });
        EXPECT_EQ(BoardProximityCalculatorSorter{}.SortCalculators(given), expected)
            << ::testing::PrintToString(orders);
    }
}

TEST(BoardProximity, CalculatorsThatClaimNothingRunOnlyForAGoalIdOrWhenAlwaysRun) {
    ScopedCalculatorsTemplate calculators({
        {1, {{"n"}}},
        {2, {{"n"}}, false, 10.0f},  // claims nothing, but "n" is a goal
        {3, {{"h"}}, false, 100.0f}, // claims nothing, "h" is no goal
        {4, {}, true, 1000.0f},      // always runs
    });
    ElementBoard board({"nnn"}, {{'n', {"n"}}});
    ASSERT_TRUE(board.Ready());
    const auto counting = ScopedCalculatorsTemplate::Calculators(SystemOf(board)->Calculators());
    EXPECT_FLOAT_EQ(SystemOf(board)->GetFirstProximityValue(), 3.0f + 10.0f + 1000.0f);
    EXPECT_EQ(counting[1]->calls, 1);
    EXPECT_EQ(counting[2]->calls, 0);
    EXPECT_EQ(counting[3]->calls, 1);
}

TEST(BoardProximity, AnIdListedTwiceLogsOnceAndKeepsItsFirstWeight) {
    TestSupport::LogCapture log;
    ScopedCalculatorsTemplate calculators({{0, {{"n", 3.0f}, {"n", 7.0f}}}});
    ElementBoard board({"nn"}, {{'n', {"n"}}});
    ASSERT_TRUE(board.Ready());
    auto* system = SystemOf(board);
    system->UpdateProximity();
    EXPECT_FLOAT_EQ(system->GetFirstProximityValue(), 2 * 3.0f);
    const auto counting = ScopedCalculatorsTemplate::Calculators(SystemOf(board)->Calculators());
    EXPECT_FLOAT_EQ(counting[0]->GetIdWeight("n"), 3.0f);
    EXPECT_FLOAT_EQ(counting[0]->GetIdWeight("h"), 1.0f); // unlisted ids weigh 1
    EXPECT_EQ(
        log.LinesOf("Proximity"),
        (std::vector<std::string>{"Proximity: Already added piece id: n in calculator: CountingCalculator"}));
}

// The tables of settings that list an id twice are not shared: every board made from them says so.
TEST(BoardProximity, EveryBoardWithAnIdListedTwiceLogsIt) {
    TestSupport::LogCapture log;
    ScopedCalculatorsTemplate calculators({{0, {{"n", 3.0f}, {"n", 7.0f}}}});
    for (int board = 0; board < 2; ++board) {
        ElementBoard one({"nn"}, {{'n', {"n"}}});
        ASSERT_TRUE(one.Ready());
        EXPECT_FLOAT_EQ(SystemOf(one)->GetFirstProximityValue(), 2 * 3.0f);
    }
    const std::string line = "Proximity: Already added piece id: n in calculator: CountingCalculator";
    EXPECT_EQ(log.LinesOf("Proximity"), (std::vector<std::string>{line, line}));
}

TEST(BoardProximity, ATemplateWithoutCalculatorsEstimatesZero) {
    ScopedCalculatorsTemplate calculators({});
    ElementBoard board({"nn"}, {{'n', {"n"}}});
    ASSERT_TRUE(board.Ready());
    EXPECT_FLOAT_EQ(SystemOf(board)->GetFirstProximityValue(), 0.0f);
    EXPECT_FLOAT_EQ(SystemOf(board)->GetCurrentProximityValue(), 0.0f);
}

// What each calculator was given in one estimate, and the estimate.
struct HandOut {
    float value = 0.0f;
    std::vector<std::vector<IPiece*>> claimed;
    std::vector<int> calls;
    std::int32_t skippedWalks = 0;
    bool byType = false;
};

HandOut Estimate(BoardProximityToCompletion& estimate, ElementBoard& board,
                 const std::vector<CountingCalculator*>& counting, bool eachWalksWhatIsLeft) {
    ProximityMap map(board.board->Pieces());
    map.SetSkipsByDefinition(!eachWalksWhatIsLeft);
    HandOut out;
    std::vector<int> before;
    for (CountingCalculator* calculator : counting) {
        before.push_back(calculator->calls);
        calculator->claimed.clear();
    }
    out.value = estimate.CalculateProximityToCompletion(*board.board, map);
    for (std::size_t i = 0; i < counting.size(); ++i) {
        out.claimed.push_back(counting[i]->claimed);
        out.calls.push_back(counting[i]->calls - before[i]);
    }
    out.skippedWalks = map.SkippedWalks();
    out.byType = map.HandedOutByType();
    return out;
}

// Every piece goes to the first calculator in processing order that claims its type, in the
// board's order, whether the pieces are handed straight to their types' owners or each calculator
// walks what the ones before it left; a type first seen later and a goal answer that changes count.
TEST(BoardProximity, PiecesGoToTheirTypesOwnerInBoardOrderAsEachWalkOfWhatIsLeftWouldTakeThem) {
    ScopedCalculatorsTemplate calculators({
        {2, {{"Box"}, {"n"}}},                  // owns Box: n goes to the order-1 one first
        {1, {{"n", 2.0f}, {"h", 3.0f}}},        // owns n and h, interleaved on the board
        {1, {{"Vase", 5.0f}}},                  // owns Vase until the vases go
        {3, {{"h"}, {"Box"}, {"Acorn", 7.0f}}}, // owns Acorn only
        {4, {}, true, 100.0f},                  // owns nothing, always runs
        {0, {{"Zzz"}}, false, 1000.0f},         // owns nothing on the board, runs while "Zzz" is a goal
    });
    ElementBoard board({"nhBnV", "BAnhn", "hVBAn"},
                       {{'n', {"n"}}, {'h', {"h"}}, {'B', {"Box"}}, {'V', {"Vase"}}, {'A', {"Acorn"}}});
    ASSERT_TRUE(board.Ready());
    const auto counting = ScopedCalculatorsTemplate::Calculators(SystemOf(board)->Calculators());
    ASSERT_EQ(counting.size(), 6u);
    FixedGoals goals;
    goals.ids = {"Zzz"};
    BoardProximityToCompletion estimate(*SystemOf(board)->Calculators(), goals);
    const auto piecesOf = [&](std::vector<std::string> ids) {
        std::vector<IPiece*> pieces;
        for (IPiece* piece : board.board->Pieces().IteratePieces(Engine_::CellsFilter::AllCells))
            if (std::ranges::find(ids, piece->Definition().Id()) != ids.end()) pieces.push_back(piece);
        return pieces;
    };

    const HandOut first = Estimate(estimate, board, counting, false);
    const HandOut firstWalked = Estimate(estimate, board, counting, true);
    EXPECT_EQ(first.value, firstWalked.value);
    EXPECT_EQ(first.claimed, firstWalked.claimed);
    EXPECT_EQ(first.calls, firstWalked.calls);
    EXPECT_EQ(first.claimed[0], piecesOf({"Box"}));
    EXPECT_EQ(first.claimed[1], piecesOf({"n", "h"}));
    EXPECT_EQ(first.claimed[2], piecesOf({"Vase"}));
    EXPECT_EQ(first.claimed[3], piecesOf({"Acorn"}));
    EXPECT_EQ(first.calls, (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(first.skippedWalks, 2);
    EXPECT_FLOAT_EQ(first.value, 3 * 1.0f + 5 * 2.0f + 3 * 3.0f + 2 * 5.0f + 2 * 7.0f + 100.0f + 1000.0f);

    // The vases go, a type no calculator claims and one more Acorn come, and "Zzz" is no goal now.
    for (IPiece* vase : piecesOf({"Vase"}))
        board.board->Pieces().Remove(vase);
    ASSERT_NE(board.Create("Diamond", Engine_::Coord(4, 2)), nullptr);
    ASSERT_NE(board.Create("Acorn", Engine_::Coord(1, 0)), nullptr);
    goals.ids.clear();
    const HandOut later = Estimate(estimate, board, counting, false);
    const HandOut walked = Estimate(estimate, board, counting, true);
    EXPECT_EQ(later.value, walked.value);
    EXPECT_EQ(later.claimed, walked.claimed);
    EXPECT_EQ(later.calls, walked.calls);
    EXPECT_TRUE(later.claimed[2].empty());
    EXPECT_EQ(later.claimed[3], piecesOf({"Acorn"}));
    EXPECT_EQ(later.claimed[3].size(), 3u);
    EXPECT_EQ(later.calls, (std::vector<int>{1, 1, 0, 1, 1, 0}));
    EXPECT_EQ(later.skippedWalks, 3);
    EXPECT_EQ(walked.skippedWalks, 0); // walking what is left passes no calculator over
    // One owner takes both n and h, whose pieces take turns on the board: the pieces are walked.
    EXPECT_FALSE(first.byType);
    EXPECT_FALSE(later.byType);

    // Without the h's each owner takes one type: its pieces come from the board's list of the type
    // once an estimate has met every type on the board (Box2 is new, then an Acorn more is not).
    for (IPiece* h : piecesOf({"h"}))
        board.board->Pieces().Remove(h);
    ASSERT_NE(board.Create("Box2", Engine_::Coord(3, 1)), nullptr);
    ASSERT_NE(board.Create("Box", Engine_::Coord(1, 2)), nullptr);
    for (const bool byType : {false, true}) {
        SCOPED_TRACE(byType);
        const HandOut typed = Estimate(estimate, board, counting, false);
        const HandOut each = Estimate(estimate, board, counting, true);
        EXPECT_EQ(typed.byType, byType);
        EXPECT_EQ(typed.value, each.value);
        EXPECT_EQ(typed.claimed, each.claimed);
        EXPECT_EQ(typed.calls, each.calls);
        EXPECT_EQ(typed.claimed[0], piecesOf({"Box"}));
        EXPECT_EQ(typed.claimed[1], piecesOf({"n"}));
        EXPECT_EQ(typed.claimed[3], piecesOf({"Acorn"}));
        if (!byType) ASSERT_NE(board.Create("Acorn", Engine_::Coord(0, 0)), nullptr);
    }
}

// Under a goals tracker, a calculator given nothing at two hand-outs in a row is left as the first
// left it, its goal's answer standing; one that held pieces and holds none now is handed out again,
// and so is one given pieces again.
TEST(BoardProximity, CalculatorsGivenNothingAgainKeepWhatTheLastHandOutLeft) {
    ScopedCalculatorsTemplate calculators({
        {0, {{"n"}}},
        {1, {{"Box2"}}, false, 1000.0f}, // owns nothing on the board, runs for its goal
        {2, {{"Box"}}, false, 10.0f},    // owns the box until it goes
    });
    ElementBoard board({"nBn"}, {{'n', {"n"}}, {'B', {"Box"}}}, R"([{"id":"Box2","pg":3}])");
    ASSERT_TRUE(board.Ready());
    const auto counting = ScopedCalculatorsTemplate::Calculators(SystemOf(board)->Calculators());
    ASSERT_EQ(counting.size(), 3u);
    const auto* goals = board.board->GetSystem<Engine_::GoalsTracker>();
    ASSERT_NE(goals, nullptr);
    BoardProximityToCompletion estimate(*SystemOf(board)->Calculators(), *goals);

    const HandOut walkedFirst = Estimate(estimate, board, counting, false);
    const HandOut again = Estimate(estimate, board, counting, false);
    EXPECT_TRUE(again.byType);
    EXPECT_FLOAT_EQ(walkedFirst.value, 2 * 1.0f + 1000.0f + 1.0f + 10.0f);
    EXPECT_EQ(again.value, walkedFirst.value);
    EXPECT_EQ(again.claimed, walkedFirst.claimed);
    EXPECT_EQ(again.calls, (std::vector<int>{1, 1, 1}));

    board.board->Pieces().Remove(board.At(1, 0));
    const HandOut boxGone = Estimate(estimate, board, counting, false);
    const HandOut each = Estimate(estimate, board, counting, true);
    EXPECT_TRUE(boxGone.byType);
    EXPECT_FLOAT_EQ(boxGone.value, 2 * 1.0f + 1000.0f);
    EXPECT_EQ(boxGone.value, each.value);
    EXPECT_EQ(boxGone.claimed, each.claimed);
    EXPECT_EQ(boxGone.calls, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(boxGone.calls, each.calls);

    // A box comes back between two hand-outs by type under the same goals: its owner, given
    // nothing at the last one, takes the board's list again and runs again.
    EXPECT_EQ(Estimate(estimate, board, counting, false).calls, (std::vector<int>{1, 1, 0}));
    IPiece* box = board.Create("Box", Engine_::Coord(1, 0));
    ASSERT_NE(box, nullptr);
    const HandOut boxBack = Estimate(estimate, board, counting, false);
    EXPECT_TRUE(boxBack.byType);
    EXPECT_EQ(boxBack.calls, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(boxBack.claimed[2], (std::vector<IPiece*>{box}));
    EXPECT_FLOAT_EQ(boxBack.value, 2 * 1.0f + 1000.0f + 1.0f + 10.0f);
}

// The estimate's timing, on a system fed by a stability switch and the board's own events.
class ProximityTiming : public ::testing::Test {
protected:
    ProximityTiming() : calculators_({{0, {{"n"}}}}), board_({"nnnn"}, {{'n', {"n"}}}) {}

    std::unique_ptr<BoardProximitySystem> MakeSystem() {
        const IProximityGoalPieces* goals = board_.board->GetSystem<Engine_::GoalsTracker>();
        return std::make_unique<BoardProximitySystem>(*board_.board, &stability_, input(), *goals,
                                                      BoardProximityToCompletionFactory{}, &damaging(),
                                                      *moves());
    }
    Engine_::BoardInput* input() const { return board_.board->GetSystem<Engine_::BoardInput>(); }
    Engine_::MovesTracker* moves() const { return board_.board->GetSystem<Engine_::MovesTracker>(); }
    Engine_::HittableSpawnerDamaging& damaging() const {
        return board_.board->GetSystem<Engine_::HittableSpawnerSystem>()->HittableSpawnerDamaging();
    }
    void RemoveOne() { board_.board->Pieces().Remove(board_.At(board_.Count("n") - 1, 0)); }

    ScopedCalculatorsTemplate calculators_;
    ElementBoard board_;
    SwitchedStability stability_;
};

TEST_F(ProximityTiming, TakenAtStartThenOnTheFirstStableTickAfterAMove) {
    ASSERT_TRUE(board_.Ready());
    auto system = MakeSystem();
    EXPECT_FLOAT_EQ(system->GetFirstProximityValue(), -1.0f);
    system->Start();
    EXPECT_FLOAT_EQ(system->GetFirstProximityValue(), 4.0f);

    moves()->SetMovesUsed(1);
    input()->Events().MadeMove().Raise(Engine_::DetectedInput{});
    RemoveOne();
    stability_.stable = false;
    system->Tick();
    // Not settled: a fresh value, nothing stored.
    EXPECT_FLOAT_EQ(system->GetCurrentProximityValue(), 3.0f);
    EXPECT_EQ(system->GetProximityValues(), (std::vector<float>{4.0f}));
    EXPECT_TRUE(system->ShouldUpdateProximity());

    stability_.stable = true;
    system->Tick();
    EXPECT_EQ(system->GetProximityValues(), (std::vector<float>{4.0f, 3.0f}));
    EXPECT_FALSE(system->ShouldUpdateProximity());
    RemoveOne();
    system->Tick(); // no move since: nothing taken
    EXPECT_EQ(system->GetProximityValues(), (std::vector<float>{4.0f, 3.0f}));
    EXPECT_FLOAT_EQ(system->GetFirstProximityValue(), 4.0f);
}

TEST_F(ProximityTiming, AReplacementBeforeTheNextMoveReplacesTheValueForItsMovesCount) {
    ASSERT_TRUE(board_.Ready());
    auto system = MakeSystem();
    system->Start();
    moves()->SetMovesUsed(1);
    input()->Events().MadeMove().Raise(Engine_::DetectedInput{});
    system->Tick();
    RemoveOne();
    damaging().OnReplaceActionEnd().Raise({});
    stability_.stable = false;
    system->Tick();
    // The next move begins before the board settled: the value is taken first.
    input()->Events().WillMakeMove().Raise();
    EXPECT_EQ(system->GetProximityValues(), (std::vector<float>{4.0f, 3.0f}));
    RemoveOne();
    input()->Events().WillMakeMove().Raise(); // nothing pending
    EXPECT_EQ(system->GetProximityValues(), (std::vector<float>{4.0f, 3.0f}));
}

TEST_F(ProximityTiming, ATemplateWithoutCalculatorsLogsOnceAndEstimatesZero) {
    ASSERT_TRUE(board_.Ready());
    // The board's assembly registers the shipped calculators whenever none are: a set goes
    // missing only as a template that builds none.
    Engine::ObjectTemplates::Register(BoardProximityComponentCalculatorsLoader::PATH,
                                      [](Engine::GameObject&) {});
    TestSupport::LogCapture log;
    auto system = MakeSystem();
    system->Start();
    moves()->SetMovesUsed(1);
    input()->Events().MadeMove().Raise(Engine_::DetectedInput{});
    system->Tick();
    EXPECT_EQ(system->GetProximityValues(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 1);
}

class OtherBoardType {};

TEST(ProximityFactories, TheCompositeAsksItsFactoriesInOrderAndFallsBackToZero) {
    ScopedCalculatorsTemplate calculators({});
    FixedGoals goals;
    const auto calculatorSet = BoardProximityComponentCalculatorsLoader::Load();
    ASSERT_NE(calculatorSet, nullptr);
    auto& loaded = *calculatorSet;
    CompositeProximityToCompletionFactory composite;
    EXPECT_TRUE(composite.SupportsBoardType(typeid(OtherBoardType)));
    EXPECT_NE(dynamic_cast<ZeroValueProximityToCompletionMock*>(
                  composite.CreateProximityToCompletion(typeid(Engine_::LevelAsset), loaded, goals).get()),
              nullptr);
    composite.Register(std::make_shared<BoardProximityToCompletionFactory>());
    EXPECT_NE(dynamic_cast<BoardProximityToCompletion*>(
                  composite.CreateProximityToCompletion(typeid(Engine_::LevelAsset), loaded, goals).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<ZeroValueProximityToCompletionMock*>(
                  composite.CreateProximityToCompletion(typeid(OtherBoardType), loaded, goals).get()),
              nullptr);
    EXPECT_FALSE(BoardProximityToCompletionFactory{}.SupportsBoardType(typeid(OtherBoardType)));
}

} // namespace

} // namespace BoardProximitySystemTest
