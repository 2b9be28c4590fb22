/*
 * Checks the clear-all goal for owls, which counts the owls on the board together with those that
 * nests still hold. Most tests build the board, fetch the goal logic and then hit a nest, remove
 * an owl or raise the spawner's end signal by hand. Releasing an owl leaves the count alone; it
 * drops when an owl is collected or when a spawn reports fewer owls than expected. Other spawners,
 * portal passages and owls that arrive late must not upset that count.
 */
#include "board/rules/owl_nest/OwlNest.h"

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/play/GoalsTracker.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace OwlNestTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

constexpr const char* kClearAll = R"([{"id":"o","pg":0,"ca":true}])";

// Two nests (the shipped nest releases 2 owls, on its second hit) and one owl.
class Board : public ElementBoard {
public:
    // Rows are listed from the top, so the nests are at (1, 2) and (2, 1) and the owl is at (3,
    // 0), the cells that the tests use.
    explicit Board(const std::string& goals = kClearAll)
        : ElementBoard({"nnnn", "nNnn", "nnNn", "nnno"}, {{'n', {"n"}}, {'N', {"on"}}, {'o', {"o"}}}, goals) {
    }

    // Returns null when there is no goal or the first one uses another logic. The goal list keeps
    // ownership, so the pointer is good only as long as the board's goal is.
    OwlNestGoalLogic* Goal() const {
        const auto& goals = board->GetSystem<GoalsTracker>()->CollectGoals();
        return goals.empty() ? nullptr : dynamic_cast<OwlNestGoalLogic*>(goals.front().get());
    }
    // The end of one spawn of the nest at `at`, as the spawner system reports it.
    void SpawnEnded(Coord at, std::int32_t actual, std::int32_t expected) {
        // The nest must still be on the board, since its definition and state are read for the
        // signal. No owl is really placed.
        IPiece* nest = At(at.x, at.y);
        board->GetSystem<HittableSpawnerSystem>()->HittableSpawnerDamaging().OnReplaceActionEnd().Raise(
            {actual, expected, nest->Definition().GetComponent<HittableSpawner>(),
             nest->GetState<HittableSpawnerState>()});
    }
};

TEST(OwlNest, AClearAllGoalCountsTheOwlsOnTheBoardAndThoseTheNestsHold) {
    Board b;
    ASSERT_TRUE(b.Ready());
    auto* goal = b.Goal();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->SpawnAmount(), 2);
    // One owl on the board plus two in each of the two nests makes 5.
    EXPECT_EQ(goal->GoalAmountLeft(), 1 + 2 * 2);
    // Each nest: its 2 owls to come and its 2 hit points; plus the owl on the board.
    EXPECT_EQ(goal->GoalDistanceLeft(), 2 * (2 + 2) + 1);
    EXPECT_FALSE(goal->IsCollectItemGoal());
    EXPECT_FALSE(goal->IsGoalComplete());
}

TEST(OwlNest, ANestReleasesItsOwlsOnTheBoardAndOnlyTheirCollectionCounts) {
    Board b;
    ASSERT_TRUE(b.Ready());
    auto* goal = b.Goal();
    ASSERT_NE(goal, nullptr);
    std::vector<IPiece*> collected;
    auto subscription = goal->PieceCollected().Subscribe([&](IPiece* p) { collected.push_back(p); });
    IPiece* nest = b.At(1, 2);
    b.HitPiece(nest);
    // The second hit is the one that releases the owls; the first just uses up a hit point.
    b.HitPiece(nest);
    b.Ticks(100);
    EXPECT_EQ(b.Count("on"), 1);
    EXPECT_EQ(b.Count("o"), 3) << "the nest's two owls replaced plain pieces";
    EXPECT_EQ(goal->GoalAmountLeft(), 5) << "released owls were counted from the start";
    // The spent nest no longer counts: the other one gives 2 + 2, and the three owls on the board
    // bring the total to 7.
    EXPECT_EQ(goal->GoalDistanceLeft(), (2 + 2) + 3);
    b.HitPiece(b.At(3, 0));
    b.Ticks(50);
    EXPECT_EQ(goal->GoalAmountLeft(), 4);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected.front()->Definition().Id(), "o");
}

TEST(OwlNest, OwlsThatFoundNoCellCountAtOnceAndPlacedOnesWhenCollected) {
    Board b;
    ASSERT_TRUE(b.Ready());
    auto* goal = b.Goal();
    ASSERT_NE(goal, nullptr);
    std::vector<IPiece*> collected;
    auto subscription = goal->PieceCollected().Subscribe([&](IPiece* p) { collected.push_back(p); });
    // One owl placed out of three leaves two missing, so the count drops from 5 to 3 at once. Each
    // missing owl is announced with a null piece, so listeners must accept null.
    b.SpawnEnded(Coord(1, 2), 1, 3);
    EXPECT_EQ(goal->GoalAmountLeft(), 3);
    EXPECT_EQ(collected, (std::vector<IPiece*>{nullptr, nullptr}));
    b.SpawnEnded(Coord(1, 2), 2, 2);
    EXPECT_EQ(goal->GoalAmountLeft(), 3) << "a full spawn counts nothing";
    // Plain removal is enough to count as collection, which brings 3 down to 2.
    b.board->Pieces().Remove(b.At(3, 0));
    EXPECT_EQ(goal->GoalAmountLeft(), 2);
}

TEST(OwlNest, OnlySpawnsOfOwlsReportFailures) {
    // The launcher spawns boxes: its misses are not owls.
    ElementBoard b({"nL", "no"}, {{'n', {"n"}}, {'L', {"Launcher"}}, {'o', {"o"}}}, kClearAll);
    ASSERT_TRUE(b.Ready());
    const auto& goals = b.board->GetSystem<GoalsTracker>()->CollectGoals();
    ASSERT_EQ(goals.size(), 1u);
    auto* goal = dynamic_cast<OwlNestGoalLogic*>(goals.front().get());
    ASSERT_NE(goal, nullptr);
    IPiece* launcher = b.At(1, 1);
    // Reports three missed boxes. If they were taken for owls, the goal of 1 would drop to 0.
    b.board->GetSystem<HittableSpawnerSystem>()->HittableSpawnerDamaging().OnReplaceActionEnd().Raise(
        {0, 3, launcher->Definition().GetComponent<HittableSpawner>(),
         launcher->GetState<HittableSpawnerState>()});
    EXPECT_EQ(goal->GoalAmountLeft(), 1);
}

TEST(OwlNest, AReleaseWithoutTargetsIsCountedThroughTheSpawnerSystem) {
    // Boxes only around the nest: no plain piece to replace.
    ElementBoard b({"XXX", "XNX", "XXX"}, {{'X', {"Box"}}, {'N', {"on"}}}, kClearAll);
    ASSERT_TRUE(b.Ready());
    const auto& goals = b.board->GetSystem<GoalsTracker>()->CollectGoals();
    auto* goal = dynamic_cast<OwlNestGoalLogic*>(goals.front().get());
    ASSERT_NE(goal, nullptr);
    // No owl is on the board, so the 2 are those held by the nest.
    EXPECT_EQ(goal->GoalAmountLeft(), 2);
    b.HitPiece(b.At(1, 1));
    b.HitPiece(b.At(1, 1));
    b.Ticks(200);
    EXPECT_EQ(b.Count("o"), 0);
    // Neither owl found a plain piece to replace, so both are counted as failures and the goal can
    // still end.
    EXPECT_EQ(goal->GoalAmountLeft(), 0);
    EXPECT_TRUE(goal->IsGoalComplete());
}

TEST(OwlNest, AnOwlPassingThroughAPortalIsNotCounted) {
    Board b;
    ASSERT_TRUE(b.Ready());
    auto* goal = b.Goal();
    ASSERT_NE(goal, nullptr);
    IPiece* owl = b.At(3, 0);
    // The state must be on the owl before it is removed: it is what tells a portal passage from a
    // collection, and without it the count would drop to 4.
    owl->States().AddState(std::make_shared<PortalEntryState>());
    b.board->Pieces().Remove(owl);
    EXPECT_EQ(goal->GoalAmountLeft(), 5);
}

TEST(OwlNest, TheCountStopsAtZeroWhereTheGoalIsCompleteAndNoCellContributesAnyMore) {
    ElementBoard b({"nno"}, {{'n', {"n"}}, {'o', {"o"}}}, kClearAll);
    ASSERT_TRUE(b.Ready());
    auto* goal =
        dynamic_cast<OwlNestGoalLogic*>(b.board->GetSystem<GoalsTracker>()->CollectGoals().front().get());
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->CellContributesTowardsActiveGoal(b.board->Cells().Get(2, 0)));
    EXPECT_FALSE(goal->CellContributesTowardsActiveGoal(b.board->Cells().Get(0, 0)));
    // An owl that arrives later was never counted in.
    b.board->Pieces().Remove(b.At(1, 0));
    IPiece* late = b.Create("o", Coord(1, 0));
    EXPECT_EQ(goal->GoalAmountLeft(), 1);
    b.board->Pieces().Remove(b.At(2, 0));
    // Two owls are removed against a count that started at 1, so this second removal must stop at
    // 0 and not reach -1.
    b.board->Pieces().Remove(late);
    EXPECT_EQ(goal->GoalAmountLeft(), 0);
    EXPECT_TRUE(goal->IsGoalComplete());
    EXPECT_FALSE(goal->CellContributesTowardsActiveGoal(b.board->Cells().Get(1, 0)));
}

TEST(OwlNest, AFixedAmountGoalUsesTheDefaultLogic) {
    Board b(R"([{"id":"o","pg":4}])");
    ASSERT_TRUE(b.Ready());
    const auto& goals = b.board->GetSystem<GoalsTracker>()->CollectGoals();
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(dynamic_cast<OwlNestGoalLogic*>(goals.front().get()), nullptr);
    EXPECT_NE(dynamic_cast<DefaultGoalLogicFixedAmount*>(goals.front().get()), nullptr);
    // The amount is the stored 4, not the 5 that a clear-all goal would count on this board.
    EXPECT_EQ(goals.front()->GoalAmountLeft(), 4);
}

} // namespace
} // namespace OwlNestTest
