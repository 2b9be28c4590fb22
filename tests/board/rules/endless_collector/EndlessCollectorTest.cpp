/*
 * Hits a Bell and watches the goal that collects it: each hit lowers the goal by one whatever its
 * damage, and the Bell stays on its cell. Further hits after completion leave the goal at zero.
 */
#include "board/rules/endless_collector/EndlessCollector.h"

#include "board/engine/play/GoalsTracker.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace EndlessCollectorTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

TEST(EndlessCollector, EveryHitCountsOnceAndTheCollectorStays) {
    ElementBoard b({"nB"}, {{'n', {"n"}}, {'B', {"Bell"}}}, R"([{"id":"Bell","pg":3}])");
    ASSERT_TRUE(b.Ready());
    IGoalData& goal = *b.board->GetSystem<GoalsTracker>()->CollectGoals().front();
    EXPECT_EQ(goal.GoalDistanceLeft(), 3);
    b.HitPiece(b.At(1, 0), 3);
    EXPECT_EQ(goal.GoalAmountLeft(), 2) << "a hit of 3 is one collection";
    EXPECT_EQ(goal.GoalDistanceLeft(), 2);
    b.Hit(1, 0);
    b.Hit(1, 0);
    b.Ticks(5);
    EXPECT_TRUE(goal.IsGoalComplete());
    EXPECT_EQ(b.IdAt(1, 0), "Bell");
    b.Hit(1, 0);
    EXPECT_EQ(goal.GoalAmountLeft(), 0);
    EXPECT_EQ(goal.GoalDistanceLeft(), 0);
}

TEST(EndlessCollector, AClearAllGoalCountsHitsToo) {
    // One Bell stands on the board while the goal asks for 2. A hit leaves 1, so the count follows
    // the hits and not the number of Bells present.
    ElementBoard b({"B"}, {{'B', {"Bell"}}}, R"([{"id":"Bell","pg":2,"ca":true}])");
    ASSERT_TRUE(b.Ready());
    IGoalData& goal = *b.board->GetSystem<GoalsTracker>()->CollectGoals().front();
    b.Hit(0, 0);
    EXPECT_EQ(goal.GoalAmountLeft(), 1);
}

} // namespace
} // namespace EndlessCollectorTest
