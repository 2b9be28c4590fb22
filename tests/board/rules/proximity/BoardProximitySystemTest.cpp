#include "board/rules/proximity/BoardProximitySystem.h"

#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/board/rules/proximity/ProximityTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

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

TEST(BoardProximity, ATemplateWithoutCalculatorsEstimatesZero) {
    ScopedCalculatorsTemplate calculators({});
    ElementBoard board({"nn"}, {{'n', {"n"}}});
    ASSERT_TRUE(board.Ready());
    EXPECT_FLOAT_EQ(SystemOf(board)->GetFirstProximityValue(), 0.0f);
    EXPECT_FLOAT_EQ(SystemOf(board)->GetCurrentProximityValue(), 0.0f);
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

TEST_F(ProximityTiming, AMissingTemplateLogsOnceAndEstimatesZero) {
    ASSERT_TRUE(board_.Ready());
    Engine::ObjectTemplates::Clear();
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
