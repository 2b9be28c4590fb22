/*
 * Checks chains of linked blocker pieces from loading to removal, together with the goal that
 * counts them and the helpers that edit them. Each piece carries a direction, a group and a start
 * flag; loading turns these into Parent and Child links. A hit on any link travels to the outer
 * end, and that link pulls back over several ticks before it leaves the board. Goals count a chain
 * by its start, so shortening it changes the distance left but not the amount. The editing helpers
 * work on lists of coordinates and of states, which must be kept in step with the links.
 */
#include "board/rules/retractable_blocker/RetractableBlocker.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/retractable_blocker/RetractableBlockerGoalLogic.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace RetractableBlockerTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;
using D = RetractableBlockerDirection;

// A link record: direction, group and start point.
std::string Rb(int direction, int group = 0, bool start = false) {
    // In the boards below direction 0 ends a chain, 1 points up, 3 left and 4 right.
    return R"([{"_type_":"RbState","sp":)" + std::string(start ? "true" : "false") + R"(,"d":)" +
           std::to_string(direction) + R"(,"g":)" + std::to_string(group) + "}]";
}

// Gives null both for an empty cell and for a piece without this state, so a test can ask about a
// link that may have gone.
RetractableBlockerState* StateAt(const ElementBoard& b, std::int32_t x, std::int32_t y) {
    IPiece* piece = b.At(x, y);
    return piece != nullptr ? piece->States().GetState<RetractableBlockerState>() : nullptr;
}

// Hits sent through one scope count as one action. A test that needs two hits in the same action
// keeps the returned scope; the board's own Hit stands for a new action each time.
AttackScope& NewScope(ElementBoard& b) {
    return b.board->GetSystem<AttackSystem>()->CreateAttackScope(0);
}

// "ABC" in a row: A → B → C, C the end link.
ElementBoard Row(const std::string& id, const std::string& goals = R"([{"id":"n","pg":500}])") {
    // The default goal asks for a different piece, so removing links does not bring it closer to
    // completion.
    return ElementBoard({"ABC"}, {{'A', {id, Rb(4, 0, true)}}, {'B', {id, Rb(4)}}, {'C', {id, Rb(0)}}},
                        goals);
}

TEST(RetractableBlocker, ChainBuildingLinksFromTheStartAndNumbersFromTheEnd) {
    ElementBoard b = Row("Vine");
    ASSERT_TRUE(b.Ready());
    auto* a = StateAt(b, 0, 0);
    auto* c = StateAt(b, 2, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Child, StateAt(b, 1, 0));
    EXPECT_EQ(StateAt(b, 1, 0)->Child, c);
    EXPECT_EQ(c->Parent, StateAt(b, 1, 0));
    EXPECT_EQ(c->Direction, D::End);
    // Positions count from the end, so C is 0, B is 1 and A is 2. Taking off the end link
    // therefore lowers the position of each link that remains.
    EXPECT_EQ(c->PositionIndex(), 0);
    EXPECT_EQ(a->PositionIndex(), 2);
    EXPECT_EQ(a->GetLength(), 3);
    // The total is the same from whichever link it is asked, while the chain length counts only
    // from the given link to the end: 3 from C against 2 from B.
    EXPECT_EQ(c->GetTotalChainLength(), 3);
    EXPECT_EQ(RetractableBlockerUtility::GetChainLength(*StateAt(b, 1, 0)), 2);
}

// One action takes one link off, from the end; the link pulls back in 1/6 s of board time.
TEST(RetractableBlocker, AHitTakesTheOutermostLinkOnlyOncePerScope) {
    ElementBoard b = Row("Vine");
    ASSERT_TRUE(b.Ready());
    AttackScope& scope = NewScope(b);
    // The start is hit, but the link that dies is C at the far end.
    scope.DirectHitCell(Coord(0, 0), HitType::Power);
    EXPECT_FALSE(b.At(0, 0)->IsDying());
    EXPECT_TRUE(b.At(2, 0)->IsDying());
    scope.DirectHitCell(Coord(1, 0), HitType::Power);
    EXPECT_FALSE(b.At(1, 0)->IsDying()) << "the scope already took a link off this chain";

    // The first tick starts the retraction; progress is then measured as a difference, so it does
    // not matter how much that tick already added.
    b.Ticks(1);
    const auto* busy = b.At(2, 0)->Busyness().Get<RetractableBlockerBusyState>();
    ASSERT_NE(busy, nullptr);
    const float first = busy->RetractionPercent;
    EXPECT_GT(first, 0.0f);
    b.Ticks(3);
    // With a pull-back of 1/6 s, three ticks of 0.02 s add 0.36.
    EXPECT_NEAR(busy->RetractionPercent - first, 3 * 0.02f * RetractableBlocker::RETRACTION_SPEED, 1e-4f);
    // Fourteen ticks in all make 0.28 s, more than the 1/6 s needed, so C is gone. The busy state
    // belonged to C and is not read after this.
    b.Ticks(10);
    EXPECT_EQ(b.Count("Vine"), 2);
    EXPECT_EQ(StateAt(b, 1, 0)->Child, nullptr);
    EXPECT_EQ(StateAt(b, 0, 0)->PositionIndex(), 1);

    b.Hit(0, 0);
    EXPECT_TRUE(b.At(1, 0)->IsDying()) << "a new scope on the start point takes the new end link";
    EXPECT_FALSE(b.At(0, 0)->IsDying());
}

// A link whose child still waits to retract (here held by a lock) dies itself when hit, and its
// own retraction waits until the child has detached itself.
TEST(RetractableBlocker, AHitOnALinkWhoseChildIsDyingKillsThatLink) {
    ElementBoard b = Row("Vine");
    ASSERT_TRUE(b.Ready());
    // Only the address of this variable matters: it identifies the lock's owner, and the same
    // address must be given to release it.
    const int owner = 0;
    ASSERT_TRUE(b.At(2, 0)->Busyness().TryAcquireLock(LockOwner(&owner)));
    b.Hit(0, 0);
    EXPECT_TRUE(b.At(2, 0)->IsDying());
    // C is still dying, so the second hit moves on to B instead of being spent on C again.
    b.Hit(0, 0);
    EXPECT_TRUE(b.At(1, 0)->IsDying());
    EXPECT_FALSE(b.At(0, 0)->IsDying());
    b.Ticks(5);
    const auto* middle = b.At(1, 0)->Busyness().Get<RetractableBlockerBusyState>();
    ASSERT_NE(middle, nullptr);
    // B is dying but has not begun to pull back, because C is still attached to it.
    EXPECT_EQ(middle->RetractionPercent, 0.0f);
    b.At(2, 0)->Busyness().TryReleaseLock(LockOwner(&owner));
    // Forty ticks are 0.8 s, enough for C and then B to retract one after the other at 1/6 s each.
    b.Ticks(40);
    EXPECT_EQ(b.Count("Vine"), 1);
}

TEST(RetractableBlocker, DestroyingTheStartWithTheLastLink) {
    {
        // Unlike the vine, a hose start may not remain by itself, so this one goes without being
        // hit.
        ElementBoard b({"A."}, {{'A', {"Hose", Rb(0, 0, true)}}});
        ASSERT_TRUE(b.Ready());
        b.Ticks(40);
        EXPECT_EQ(b.Count("Hose"), 0) << "a lone link goes at load";
    }
    {
        ElementBoard b({"AB"}, {{'A', {"Hose", Rb(4, 0, true)}}, {'B', {"Hose", Rb(0)}}});
        ASSERT_TRUE(b.Ready());
        // Only one link hangs on the start, so a single hit takes both.
        b.Hit(0, 0);
        EXPECT_TRUE(b.At(0, 0)->IsDying());
        EXPECT_TRUE(b.At(1, 0)->IsDying());
        b.Ticks(60);
        EXPECT_EQ(b.Count("Hose"), 0);
    }
    {
        ElementBoard b = Row("Hose");
        ASSERT_TRUE(b.Ready());
        b.Hit(0, 0);
        // With three links the first hit leaves B in place, so the start still has a child and
        // stays too.
        EXPECT_FALSE(b.At(1, 0)->IsDying());
        b.Hit(0, 0);
        EXPECT_TRUE(b.At(1, 0)->IsDying());
        EXPECT_TRUE(b.At(0, 0)->IsDying()) << "the start never stays alone";
        b.Ticks(80);
        EXPECT_EQ(b.Count("Hose"), 0);
    }
}

TEST(RetractableBlocker, StartPointRaisesChainClearedLast) {
    ElementBoard b({"AB"}, {{'A', {"Vine", Rb(4, 0, true)}}, {'B', {"Vine", Rb(0)}}});
    ASSERT_TRUE(b.Ready());
    int retracted = 0, cleared = 0;
    auto* start = StateAt(b, 0, 0);
    // Both subscriptions are declared after the board and the counters they write to, so they end
    // before either is destroyed.
    auto r = start->ChainRetracted().Subscribe([&] { ++retracted; });
    auto c = start->ChainCleared().Subscribe([&] { ++cleared; });
    b.Hit(0, 0);
    b.Ticks(20);
    b.Hit(0, 0);
    b.Ticks(1);
    // The second count arrives within one tick of the hit, long before the 1/6 s pull-back is
    // over, so this event marks the start of a retraction and is raised once per link. The cleared
    // event comes once for the whole chain.
    EXPECT_EQ(retracted, 2);
    b.Ticks(20);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(b.Count("Vine"), 0);
}

// Links join only within one group, one piece type, and for a turn only when both types allow it.
TEST(RetractableBlocker, JoiningRules) {
    // The field joined tells whether A gets B as its child; the link from B to C is not looked at.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::map<char, ElementBoard::Placed> legend;
        bool joined;
    };
    const std::vector<std::string> row = {"ABC"};
    // A enters B going right and B leaves upwards, so the turn lies in B and decides whether A may
    // join it. A target that ends the chain has no way out and so no turn to forbid.
    const std::vector<std::string> turn = {".C", "AB"}; // B points up at C
    const std::vector<Case> cases = {
        {"other group", row, {{'A', {"Vine", Rb(4, 0, true)}}, {'B', {"Vine", Rb(0, 1)}}}, false},
        {"other piece type",
         row,
         {{'A', {"Vine", Rb(4, 0, true)}}, {'B', {"Hose", Rb(4)}}, {'C', {"Hose", Rb(0)}}},
         false},
        {"turn, both allow",
         turn,
         {{'A', {"Hose", Rb(4, 0, true)}}, {'B', {"Hose", Rb(1)}}, {'C', {"Hose", Rb(0)}}},
         true},
        {"turn, neither allows",
         turn,
         {{'A', {"Vine", Rb(4, 0, true)}}, {'B', {"Vine", Rb(1)}}, {'C', {"Vine", Rb(0)}}},
         false},
        {"end target always joins", row, {{'A', {"Vine", Rb(4, 0, true)}}, {'B', {"Vine", Rb(0)}}}, true},
    };
    for (const Case& c : cases) {
        ElementBoard b(c.rows, c.legend);
        ASSERT_TRUE(b.Ready()) << c.name;
        const auto* a = StateAt(b, 0, 0);
        EXPECT_EQ(a->Child != nullptr, c.joined) << c.name;
        // A link that could not join is turned into an end link, so its direction no longer points
        // at the neighbour.
        if (!c.joined) EXPECT_EQ(a->Direction, D::End) << c.name;
    }
}

TEST(RetractableBlocker, TwoLinksOnOneTargetKeepTheFirstAndLog) {
    // The capture is created before the board because the message is logged while the chains are
    // being built.
    TestSupport::LogCapture log;
    ElementBoard b(
        {"ABC"}, {{'A', {"Vine", Rb(4, 0, true)}}, {'B', {"Vine", Rb(0)}}, {'C', {"Vine", Rb(3, 0, true)}}});
    ASSERT_TRUE(b.Ready());
    // A points right at B and C points left at it. B can have one parent, so C is left without a
    // child.
    EXPECT_EQ(StateAt(b, 0, 0)->Child, StateAt(b, 1, 0));
    EXPECT_EQ(StateAt(b, 2, 0)->Child, nullptr);
    EXPECT_TRUE(log.Contains("Multiple Retractable blockers are pointing to the same child --> pos: "));
}

TEST(RetractableBlocker, ALinkWhoseTargetArrivesLaterStaysUnlinked) {
    ElementBoard b({"A."}, {{'A', {"Vine", Rb(4, 0, true)}}});
    ASSERT_TRUE(b.Ready());
    // The neighbouring cell is empty at load, so the direction is overwritten with End. The vine
    // created there afterwards finds nothing pointing at it, and chains are not built again.
    EXPECT_EQ(StateAt(b, 0, 0)->Direction, D::End);
    b.Create("Vine", Coord(1, 0));
    b.Ticks(1);
    EXPECT_EQ(StateAt(b, 0, 0)->Child, nullptr);
}

TEST(RetractableBlocker, HostileRecordsAreRefused) {
    // Directions outside the known range and a group that is not a number make the whole board
    // fail to load; they are not replaced by a default.
    for (const char* record : {R"([{"_type_":"RbState","d":9}])", R"([{"_type_":"RbState","d":-1}])",
                               R"([{"_type_":"RbState","g":"x"}])"}) {
        TestSupport::LogCapture log;
        ElementBoard b({"A"}, {{'A', {"Vine", record}}});
        EXPECT_FALSE(b.Ready()) << record;
        EXPECT_FALSE(log.Errors().empty()) << record;
    }
}

TEST(RetractableBlocker, RecordRoundTripsThroughCopies) {
    RetractableBlockerState state;
    state.Direction = D::DownLeft;
    state.GroupId = 7;
    state.SetIsStartPoint(false);
    auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    // Changing the original must leave the copy at 7, so the comparison also shows that the two do
    // not share their values.
    state.GroupId = 8;
    EXPECT_FALSE(state.CompareValues(copy.get()));
}

// ---- goal --------------------------------------------------------------------------------------

IGoalData& Goal(const ElementBoard& b) {
    // Takes the first goal without checking that there is one, so the board must have been given a
    // goal and be ready.
    return *b.board->GetSystem<GoalsTracker>()->CollectGoals().front();
}

// Two chains of three in rows 0 and 1.
ElementBoard TwoChains(const std::string& id, const std::string& goals) {
    // The last text row is row 0, so A, B and C lie at the bottom in group 0 and D, E and F above
    // them in group 1.
    return ElementBoard({"DEF", "ABC"},
                        {{'A', {id, Rb(4, 0, true)}},
                         {'B', {id, Rb(4)}},
                         {'C', {id, Rb(0)}},
                         {'D', {id, Rb(4, 1, true)}},
                         {'E', {id, Rb(4, 1)}},
                         {'F', {id, Rb(0, 1)}}},
                        goals);
}

TEST(RetractableBlockerGoal, AClearAllGoalCountsChainsByTheirRoots) {
    ElementBoard b = TwoChains("Vine", R"([{"id":"Vine","pg":0,"ca":true}])");
    ASSERT_TRUE(b.Ready());
    // The written amount of 0 is not used by a clear-all goal: the two starts on the board give 2,
    // and the six links give the distance of 6.
    EXPECT_EQ(Goal(b).GoalAmountLeft(), 2);
    EXPECT_EQ(Goal(b).GoalDistanceLeft(), 6);
    // Only a start cell counts towards the goal; the cell of a middle link does not, although
    // hitting it would shorten the chain too.
    EXPECT_TRUE(Goal(b).CellContributesTowardsActiveGoal(b.board->Cells().Get(0, 0)));
    EXPECT_FALSE(Goal(b).CellContributesTowardsActiveGoal(b.board->Cells().Get(1, 0)));
    b.Hit(0, 0);
    b.Ticks(20);
    b.Hit(0, 0);
    b.Ticks(20);
    // Two hits have removed C and B, but the start is still there. The third hit takes it, and
    // only then does the amount drop.
    EXPECT_EQ(Goal(b).GoalAmountLeft(), 2);
    b.Hit(0, 0);
    b.Ticks(20);
    EXPECT_EQ(Goal(b).GoalAmountLeft(), 1);
}

TEST(RetractableBlockerGoal, DistanceLeavesOutStartsThatGoWithTheLastLink) {
    ElementBoard b = TwoChains("Hose", R"([{"id":"Hose","pg":0,"ca":true}])");
    ASSERT_TRUE(b.Ready());
    // Each hose chain of three takes two hits, because its start goes along with the last link: 2
    // * 2 = 4, against 6 for vines.
    EXPECT_EQ(Goal(b).GoalDistanceLeft(), 4);
}

TEST(RetractableBlockerGoal, AFixedAmountCountsOnlyRoots) {
    ElementBoard b = Row("Vine", R"([{"id":"Vine","pg":1}])");
    ASSERT_TRUE(b.Ready());
    // Pieces are handed to the goal directly, with no hits or ticks between. The cast to a
    // reference throws if the goal cannot consume pieces, which fails the test.
    auto& consumer = dynamic_cast<IGoalConsumer&>(Goal(b));
    consumer.ConsumePieceToGoal(b.At(2, 0));
    // C is an end link and leaves the amount at 1; the start then completes the goal by itself.
    // From then on its cell no longer counts as contributing.
    EXPECT_EQ(Goal(b).GoalAmountLeft(), 1);
    EXPECT_FALSE(Goal(b).IsGoalComplete());
    consumer.ConsumePieceToGoal(b.At(0, 0));
    EXPECT_TRUE(Goal(b).IsGoalComplete());
    EXPECT_FALSE(Goal(b).CellContributesTowardsActiveGoal(b.board->Cells().Get(0, 0)));
}

// ---- editing utilities -------------------------------------------------------------------------

struct EditedChain {
    // The board comes first because the states below point into its pieces: it is built before
    // they are collected and destroyed after them.
    ElementBoard board = Row("Vine");
    RetractableChainStates states;
    RetractableChains chains;
    EditedChain() {
        RetractableChain chain;
        // The chain is listed from the start to the end link, the order the helpers below are
        // given.
        for (std::int32_t x = 0; x < 3; ++x) {
            states.emplace_back(Coord(x, 0), StateAt(board, x, 0));
            chain.push_back(Coord(x, 0));
        }
        chains.push_back(chain);
    }
};

TEST(RetractableChainEditing, ReverseFlipsEachLinkInPlace) {
    EditedChain e;
    ASSERT_TRUE(e.board.Ready());
    RetractableBlockerUtility::ReverseChain(e.chains[0], e.states);
    EXPECT_EQ(e.chains[0], (RetractableChain{Coord(2, 0), Coord(1, 0), Coord(0, 0)}));
    // Right, Right, End: each link flips its own direction.
    EXPECT_EQ(StateAt(e.board, 2, 0)->Direction, D::End);
    // Directions are flipped link by link and not worked out again from the new order. C keeps
    // End, which has no opposite, and A gets Left although it now has no child.
    EXPECT_EQ(StateAt(e.board, 1, 0)->Direction, D::Left);
    EXPECT_EQ(StateAt(e.board, 0, 0)->Direction, D::Left);
    EXPECT_EQ(StateAt(e.board, 2, 0)->Parent, nullptr);
    EXPECT_EQ(StateAt(e.board, 2, 0)->Child, StateAt(e.board, 1, 0));
    EXPECT_EQ(StateAt(e.board, 0, 0)->Parent, StateAt(e.board, 1, 0));
    EXPECT_EQ(StateAt(e.board, 0, 0)->Child, nullptr);
    // The old start gives up its flag because it is now the last link.
    EXPECT_FALSE(StateAt(e.board, 0, 0)->IsStartPoint());
}

TEST(RetractableChainEditing, FindAddRemoveAndSplit) {
    EditedChain e;
    ASSERT_TRUE(e.board.Ready());
    // The result points at the entry in the list itself, not at a copy.
    EXPECT_EQ(RetractableBlockerUtility::FindActiveChainForBlocker(Coord(1, 0), e.chains), &e.chains[0]);
    EXPECT_EQ(RetractableBlockerUtility::FindActiveChainForBlocker(Coord(5, 5), e.chains), nullptr);
    Coord at;
    EXPECT_TRUE(RetractableBlockerUtility::FindBlockerPosition(e.states, StateAt(e.board, 2, 0), at));
    EXPECT_EQ(at, Coord(2, 0));
    RetractableBlockerState stranger;
    EXPECT_FALSE(RetractableBlockerUtility::FindBlockerPosition(e.states, &stranger, at));
    // A failed search clears the output to zero, so the position found before does not linger.
    EXPECT_EQ(at, Coord::Zero);

    // A state that is not in the list gives -1 and leaves the chain alone. A null chain gives the
    // same answer.
    EXPECT_EQ(RetractableBlockerUtility::RemoveFromChain(stranger, &e.chains[0], e.states), -1);
    EXPECT_EQ(e.chains[0].size(), 3u);
    EXPECT_EQ(RetractableBlockerUtility::RemoveFromChain(*StateAt(e.board, 1, 0), nullptr, e.states), -1);

    // Same group id, still a chain list of its own.
    RetractableBlockerUtility::AddToChains(*StateAt(e.board, 2, 0), nullptr, e.chains, 0);
    ASSERT_EQ(e.chains.size(), 2u);
    EXPECT_EQ(e.chains[1], RetractableChain{Coord(2, 0)});

    const RetractableChain split =
        RetractableBlockerUtility::SplitChain(*StateAt(e.board, 1, 0), e.chains[0], e.states, e.chains, 5);
    EXPECT_EQ(split, (RetractableChain{Coord(1, 0), Coord(2, 0)}));
    EXPECT_EQ(e.chains[0], RetractableChain{Coord(0, 0)});
    EXPECT_EQ(StateAt(e.board, 2, 0)->GroupId, 5);
    EXPECT_EQ(StateAt(e.board, 0, 0)->Child, StateAt(e.board, 1, 0)) << "the link to the parent stays";

    // Returns the index the link had in its own list, where B came first. Removal cuts the links
    // on both sides and drops the state entry, which the split had left alone.
    EXPECT_EQ(RetractableBlockerUtility::RemoveFromChain(*StateAt(e.board, 1, 0), &e.chains[2], e.states), 0);
    EXPECT_EQ(StateAt(e.board, 0, 0)->Child, nullptr);
    EXPECT_EQ(StateAt(e.board, 2, 0)->Parent, nullptr);
    EXPECT_EQ(e.states.size(), 2u);
}

TEST(RetractableChainEditing, ClearingABrokenChainRemovesTheEndFirst) {
    EditedChain e;
    ASSERT_TRUE(e.board.Ready());
    std::vector<IPiece*> removed;
    // The expected pieces are noted beforehand because their cells can no longer be asked once the
    // chain is cleared. The order is C, B, A, so no link goes while it still has a child on the
    // board.
    std::vector<IPiece*> expected = {e.board.At(2, 0), e.board.At(1, 0), e.board.At(0, 0)};
    auto s = e.board.board->Pieces().PieceRemoved().Subscribe([&](IPiece* p) { removed.push_back(p); });
    RetractableBlockerUtility::ClearBrokenChain(nullptr, 0, e.states, *e.board.board);
    // A null chain does nothing, so no removal has been reported yet.
    EXPECT_TRUE(removed.empty());
    RetractableBlockerUtility::ClearBrokenChain(&e.chains[0], 0, e.states, *e.board.board);
    EXPECT_EQ(removed, expected);
    EXPECT_EQ(e.board.Count("Vine"), 0);
}

} // namespace
} // namespace RetractableBlockerTest
