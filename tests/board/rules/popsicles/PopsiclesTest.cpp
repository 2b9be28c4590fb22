/*
 * Plays two popsicles, a closed one with 3 items and an open one with 2, against a goal that
 * counts items instead of pieces. Hits go through attack scopes, and repeated neighbour hits
 * within one scope take only one item. Tests that want to take several items therefore open a new
 * scope for each hit. One test sends a real tap through the input system, and the last one swaps
 * the goal for a fixed amount.
 */
#include "board/rules/popsicles/Popsicles.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalsTracker.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace PopsiclesTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// With ca set, the amount comes from what is on the board; the fixed-amount test below leaves ca
// out and gives pg a number.
constexpr const char* kClearAll = R"([{"id":"pop","pg":0,"ca":true}])";
std::string Items(int items) {
    return R"([{"_type_":"TwoStageItemsContainerState","hp":)" + std::to_string(items) + "}]";
}
// The key is the same hp as in Items, but for a ColorableState it carries the colour number.
std::string Colour(int colour) {
    return R"([{"_type_":"ColorableState","hp":)" + std::to_string(colour) + "}]";
}

// Popsicles of 3 and 2 items among plain pieces: reds on the left half, blues on the right.
class Board : public ElementBoard {
public:
    explicit Board(const std::string& goals = kClearAll)
        : ElementBoard({"rrbbb", "rPbQb", "rrbbb"},
                       {{'r', {"n", Colour(1)}},
                        {'b', {"n", Colour(2)}},
                        {'P', {"pop", Items(3)}},
                        {'Q', {"pop", Items(2)}}},
                       goals) {}

    // Null means either that there are no goals or that the first one uses another logic class, so
    // callers that care must check the list as well.
    PopsiclesGoalLogic* Goal() const {
        const auto& goals = board->GetSystem<GoalsTracker>()->CollectGoals();
        return goals.empty() ? nullptr : dynamic_cast<PopsiclesGoalLogic*>(goals.front().get());
    }
    // Each call starts a new attack. Keep the reference to land several hits in the same one.
    AttackScope& Scope() { return board->GetSystem<AttackSystem>()->CreateAttackScope(0); }
    // Dereferences without a check, so use it only while a popsicle stands on the cell.
    TwoStageItemsContainerState& State(std::int32_t x, std::int32_t y) const {
        return *At(x, y)->GetState<TwoStageItemsContainerState>();
    }
};

TEST(Popsicles, AClearAllGoalCountsTheItemsInsideAndEachPointOfDamageOnAnOpenOne) {
    Board b;
    ASSERT_TRUE(b.Ready());
    auto* goal = b.Goal();
    ASSERT_NE(goal, nullptr);
    // The items add up to 3 + 2 = 5, although there are only two pieces.
    EXPECT_EQ(goal->GoalAmountLeft(), 5);
    EXPECT_EQ(goal->GoalDistanceLeft(), 5);
    EXPECT_FALSE(b.State(1, 1).IsOpen());
    EXPECT_TRUE(b.State(3, 1).IsOpen()) << "fewer items than it holds: open from the start";
    int collected = 0;
    auto subscription = goal->PieceCollected().Subscribe([&](IPiece*) { ++collected; });

    b.Scope().DirectHitCell(Coord(1, 1), HitType::Power);
    EXPECT_TRUE(b.State(1, 1).IsOpen());
    EXPECT_EQ(goal->GoalAmountLeft(), 5) << "opening takes no item";
    // The hit that opened it took nothing, so three more are needed for its three items, each in
    // its own scope.
    for (int i = 0; i < 3; ++i)
        b.Scope().DirectHitCell(Coord(1, 1), HitType::Power);
    // Once a popsicle is open, neighbour hits are enough to take its items.
    for (int i = 0; i < 2; ++i)
        b.Scope().DirectHitCell(Coord(3, 1), HitType::Neighbor);
    EXPECT_EQ(collected, 5);
    EXPECT_EQ(goal->GoalAmountLeft(), 0);
    EXPECT_TRUE(goal->IsGoalComplete());
    EXPECT_FALSE(goal->CellContributesTowardsActiveGoal(b.board->Cells().Get(1, 1)));
    // The goal reached 0 before any tick ran; the emptied pieces are only expected to be gone
    // after these.
    b.Ticks(50);
    EXPECT_EQ(b.Count("pop"), 0);
}

TEST(Popsicles, NeighbourHitsNeverOpenOneAndEachAttackTakesOnlyOneItem) {
    Board b;
    ASSERT_TRUE(b.Ready());
    auto* goal = b.Goal();
    ASSERT_NE(goal, nullptr);
    AttackScope& closed = b.Scope();
    closed.DirectHitCell(Coord(1, 1), HitType::Neighbor);
    EXPECT_FALSE(b.State(1, 1).IsOpen());
    // The neighbour hit is not even counted as progress towards opening.
    EXPECT_EQ(b.State(1, 1).CurrentOpenHits, 0);

    AttackScope& group = b.Scope();
    group.DirectHitCell(Coord(3, 1), HitType::Neighbor);
    group.DirectHitCell(Coord(3, 1), HitType::Neighbor);
    // Two hits in one scope take a single item: 2 becomes 1, and the goal goes from 5 to 4.
    EXPECT_EQ(b.State(3, 1).HitPoints(), 1);
    EXPECT_EQ(goal->GoalAmountLeft(), 4);

    // The attack that opened it does not reach it again as a neighbour.
    AttackScope& blast = b.Scope();
    blast.DirectHitCell(Coord(1, 1), HitType::Power);
    ASSERT_TRUE(b.State(1, 1).IsOpen());
    blast.DirectHitCell(Coord(1, 1), HitType::Neighbor);
    EXPECT_EQ(b.State(1, 1).HitPoints(), 3);
    EXPECT_EQ(goal->GoalAmountLeft(), 4);
}

TEST(Popsicles, ATappedGroupTouchingAnOpenPopsicleTwiceTakesOneItem) {
    Board b;
    ASSERT_TRUE(b.Ready());
    auto* goal = b.Goal();
    ASSERT_NE(goal, nullptr);
    auto* input = b.board->GetSystem<BoardInput>();
    ASSERT_NE(input, nullptr);
    // The blues touch the open popsicle on three sides.
    input->HandleInput(DetectedInput(Coord(4, 1)), false);
    b.Ticks(100);
    EXPECT_EQ(goal->GoalAmountLeft(), 4);
    // The closed popsicle also touches the group but loses nothing, and the open one still has an
    // item, so both remain.
    ASSERT_EQ(b.Count("pop"), 2);
}

TEST(Popsicles, AFixedAmountGoalUsesTheDefaultLogic) {
    Board b(R"([{"id":"pop","pg":4}])");
    ASSERT_TRUE(b.Ready());
    const auto& goals = b.board->GetSystem<GoalsTracker>()->CollectGoals();
    // This check comes first because Goal() would return null for an empty list too.
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(b.Goal(), nullptr);
    EXPECT_NE(dynamic_cast<DefaultGoalLogicFixedAmount*>(goals.front().get()), nullptr);
}

} // namespace
} // namespace PopsiclesTest
