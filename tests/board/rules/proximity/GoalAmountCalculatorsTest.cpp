/*
 * Checks calculators whose estimate comes from the amounts the goals have left, on boards that
 * hold only "n" pieces and none of a supported id. Both tests read GetFirstProximityValue straight
 * after the board is ready, with no UpdateProximity call of their own.
 */
#include "board/rules/proximity/GoalAmountCalculators.h"

#include "board/rules/proximity/BoardProximitySystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/board/rules/proximity/ProximityTestSupport.h"

#include <gtest/gtest.h>

namespace GoalAmountCalculatorsTest {

namespace {

using namespace ProximityTest;
using ElementBoardTest::ElementBoard;

TEST(GoalAmountCalculators, BubblesCountTheBubbleGoalsDistanceLeftWhateverWasClaimed) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        root.AddComponent<BubbleProximityCalculatorComponent>()->supportedPieceDefinitions = {{"c", 2.5f}};
    });
    // The goal has 3 left at weight 2.5, which makes 7.5; the two "n" pieces add nothing to it.
    ElementBoard board({"nn"}, {{'n', {"n"}}}, R"([{"id":"c","pg":3}])");
    ASSERT_TRUE(board.Ready());
    EXPECT_FLOAT_EQ(board.board->GetSystem<BoardProximitySystem>()->GetFirstProximityValue(), 2.5f * 3);
}

TEST(GoalAmountCalculators, CustomWeightsCountEachSupportedGoalByItsOwnWeight) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        auto* custom = root.AddComponent<CustomWeightProximityCalculatorComponent>();
        // "Box" names no weight and counts at 1, so the sum is 4 * 3 + 1 * 2 = 14. Counting the
        // "n" goal as well would raise it by its 7.
        custom->supportedPieceDefinitions = {{"Box2", 4.0f}, {"Box"}};
    });
    // The "n" goal is not the calculator's; it runs because "Box2" is a goal id.
    ElementBoard board({"nn"}, {{'n', {"n"}}},
                       R"([{"id":"Box2","pg":3},{"id":"Box","pg":2},{"id":"n","pg":7}])");
    ASSERT_TRUE(board.Ready());
    EXPECT_FLOAT_EQ(board.board->GetSystem<BoardProximitySystem>()->GetFirstProximityValue(),
                    4.0f * 3 + 1.0f * 2);
}

} // namespace

} // namespace GoalAmountCalculatorsTest
