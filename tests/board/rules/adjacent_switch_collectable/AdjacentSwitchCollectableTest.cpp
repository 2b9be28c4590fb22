/*
 * Tests pieces that can carry a bird: how they take hits and die, how a bird hops to a
 * neighbouring piece after a move, and how a cluster depends on having a bird. Boards are written
 * as rows of letters, the last row being y = 0, and JSON records give the pieces their starting
 * state. A test hits pieces, raises moves or adds cages and nets, lets ticks pass, then reads
 * states, events, goals or a row printed as text. Deaths take several ticks to finish, so the
 * ticks before a check are part of what is tested.
 */
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectable.h"

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectableSystem.h"
#include "board/rules/cage/CageSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace AdjacentSwitchCollectableTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;
using State = AdjacentSwitchCollectableState;

// Record(true, 2) yields one state with "hc":true and "hp":2. The values go in unchecked, so a
// test can also write hit points that loading has to refuse.
std::string Record(bool bird, std::int32_t hp) {
    return R"([{"_type_":"AdjacentSwitchCollectableState","hc":)" + std::string(bird ? "true" : "false") +
           R"(,"hp":)" + std::to_string(hp) + "}]";
}

// 'b' a piece without the bird, 'X' the bird; both with 2 hit points, '3' and '1' birdless with
// 3 and 1.
class Board : public ElementBoard {
public:
    // The default goal asks for a single bird, so one collected bird completes it; a test that
    // needs another amount passes its own goals.
    explicit Board(const std::vector<std::string>& rows,
                   const std::string& goals = R"([{"id":"Bird","pg":1}])")
        : ElementBoard(rows,
                       {{'n', {"n"}},
                        {'b', {"Bird", Record(false, 2)}},
                        {'X', {"Bird", Record(true, 2)}},
                        {'3', {"Bird", Record(false, 3)}},
                        {'1', {"Bird", Record(false, 1)}}},
                       goals) {}

    // Null for a piece that lacks this state, which Birds relies on. The piece itself must not be
    // null, so StateAt may be used only on an occupied cell.
    static State* StateOf(const IPiece* piece) { return piece->GetState<State>(); }
    State* StateAt(std::int32_t x, std::int32_t y) const { return StateOf(At(x, y)); }
    // Where the birds are along row `y`: 'X' a bird, 'b' a piece without one, '.' anything else.
    std::string Birds(std::int32_t y = 0) const {
        // An empty cell and a piece without the state both print '.', so tests that must tell them
        // apart also count the pieces.
        std::string row;
        for (std::int32_t x = 0; x < board->Cells().Columns(); ++x) {
            const IPiece* piece = At(x, y);
            const State* state = piece != nullptr ? StateOf(piece) : nullptr;
            row += state == nullptr ? '.' : state->HasCollectable ? 'X' : 'b';
        }
        return row;
    }
    // Raises the move event directly instead of tapping, so no piece has to be matchable at (0,
    // 0). The moves counter still goes down by one, and the tick lets the hop happen before the
    // test looks.
    void Move() {
        board->GetSystem<BoardInput>()->Events().MadeMove().Raise(DetectedInput(Coord(0, 0)));
        Ticks(1);
    }
    MovesTracker& Moves() const { return *board->GetSystem<MovesTracker>(); }
    // Takes the first goal, so the board must have been built with at least one.
    IGoalData& Goal() const { return *board->GetSystem<GoalsTracker>()->CollectGoals().front(); }
};

TEST(AdjacentSwitchCollectable, HitsTakeHitPointsAndTheLastOneKills) {
    Board b({"nnn", "bXb"});
    ASSERT_TRUE(b.Ready());
    b.HitPiece(b.At(0, 0));
    EXPECT_EQ(b.StateAt(0, 0)->HitPoints(), 1);
    EXPECT_FALSE(b.At(0, 0)->IsDying());
    // Three damage against 2 hit points: the result must stop at 0, not reach -1.
    b.HitPiece(b.At(2, 0), 3);
    EXPECT_EQ(b.StateAt(2, 0)->HitPoints(), 0) << "clamped at 0";
    EXPECT_TRUE(b.At(2, 0)->IsDying());
}

TEST(AdjacentSwitchCollectable, ACagedPieceIgnoresHitsUntilItsCageIsGone) {
    Board b({"nnn", "bXb"});
    ASSERT_TRUE(b.Ready());
    IPiece* cage = b.Create(AdjacentSwitchCollectable::CagePieceId, Coord(0, 0));
    ASSERT_NE(cage, nullptr);
    b.HitPiece(b.At(0, 0), 1);
    EXPECT_EQ(b.StateAt(0, 0)->HitPoints(), 2);
    // Taking the cage away directly, rather than hitting it, leaves the piece's 2 hit points
    // untouched, so the next hit alone explains the drop to 1.
    b.board->Pieces().Remove(cage);
    b.HitPiece(b.At(0, 0), 1);
    EXPECT_EQ(b.StateAt(0, 0)->HitPoints(), 1);
}

TEST(AdjacentSwitchCollectable, ABusyPieceKeepsItsLastHitPoint) {
    Board b({"nnn", "3X1"});
    ASSERT_TRUE(b.Ready());
    // The address of this variable identifies the lock's owner, so it has to outlive the locks.
    // One owner can serve both pieces because each has a lock of its own.
    const int owner = 0;
    for (std::int32_t x : {0, 2})
        ASSERT_TRUE(b.At(x, 0)->Busyness().TryAcquireLock(LockOwner(&owner)));
    // Five damage on 3 hit points would kill a free piece; while the lock is held it stops at 1.
    b.HitPiece(b.At(0, 0), 5);
    EXPECT_EQ(b.StateAt(0, 0)->HitPoints(), 1);
    EXPECT_FALSE(b.At(0, 0)->IsDying());
    b.HitPiece(b.At(2, 0), 1);
    EXPECT_EQ(b.StateAt(2, 0)->HitPoints(), 1) << "no damage at 1 hit point";
}

TEST(AdjacentSwitchCollectable, TheBirdCountsAndItsClusterGoesWithoutCounting) {
    // In the middle row, x = 0 to 2 form the cluster under test. The piece at (4, 1) belongs to a
    // second cluster whose bird is below it at (4, 0); without that bird it would be removed at
    // the start and could not show that other clusters survive.
    Board b({"nnnnn", "bXbnb", "nnnnX"});
    ASSERT_TRUE(b.Ready());
    std::vector<State*> destroyed, collected;
    // The birdless members are also watched for Collected, so a wrongly counted one would appear
    // in the list beside the bird.
    for (std::int32_t x : {0, 2}) {
        b.StateAt(x, 1)->ClusterDestroyed().Subscribe([&](State* s) { destroyed.push_back(s); }).Detach();
        b.StateAt(x, 1)->Collected().Subscribe([&](State* s) { collected.push_back(s); }).Detach();
    }
    State* left = b.StateAt(0, 1);
    State* right = b.StateAt(2, 1);
    State* bird = b.StateAt(1, 1);
    bird->Collected().Subscribe([&](State* s) { collected.push_back(s); }).Detach();
    b.HitPiece(b.At(1, 1), 2);
    b.Ticks(1);
    EXPECT_EQ(collected, std::vector<State*>{bird});
    EXPECT_EQ(destroyed, (std::vector<State*>{left, right})) << "at once, on the remaining members";
    // The bird's own piece is still printed because it is dying and has not left the board after
    // one tick.
    EXPECT_EQ(b.Birds(1), ".X..b") << "the other pieces left without dying; the other cluster stays";
    b.Ticks(30);
    EXPECT_EQ(b.Goal().GoalAmountLeft(), 0) << "only the bird counted";
}

TEST(AdjacentSwitchCollectable, APieceWithoutTheBirdDiesWithoutCounting) {
    // Two birds are asked for, so the goal stays open and a piece wrongly counted would lower the
    // amount left.
    Board b({"nnn", "bXb"}, R"([{"id":"Bird","pg":2}])");
    ASSERT_TRUE(b.Ready());
    b.HitPiece(b.At(0, 0), 2);
    b.Ticks(30);
    EXPECT_EQ(b.Count("Bird"), 2);
    EXPECT_EQ(b.Goal().GoalAmountLeft(), 2);
    // Two pieces remain with 2 hit points each, hence 2 + 2 = 4; the dead one no longer adds to
    // the distance.
    EXPECT_EQ(b.Goal().GoalDistanceLeft(), 4) << "the hit points of the remaining pieces";
}

TEST(AdjacentSwitchCollectable, ADyingPieceUnderACagePopsItAfterItsDelay) {
    Board b({"nnn", "bXb"});
    ASSERT_TRUE(b.Ready());
    IPiece* piece = b.At(0, 0);
    // The hit has to come before the cage, since a caged piece ignores hits and would not start
    // dying.
    b.HitPiece(piece, 2);
    ASSERT_TRUE(piece->IsDying());
    IPiece* cage = b.Create(AdjacentSwitchCollectable::CagePieceId, Coord(0, 0));
    ASSERT_EQ(b.PieceAt(0, 0, BoardLayer::Top), cage);
    std::vector<HitInfo> hits;
    cage->WasHit().Subscribe([&](const HitInfo& hit) { hits.push_back(hit); }).Detach();
    b.Ticks(5);
    EXPECT_TRUE(hits.empty()) << "not before the death delay";
    // 25 ticks have passed in all. Exactly one hit is expected, so the dying piece must not strike
    // the cage again on later ticks.
    b.Ticks(20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].attackInfo.hitType, HitType::Power);
    EXPECT_EQ(hits[0].attackInfo.attacker, piece);
}

TEST(AdjacentSwitchCollectable, ADeathWaitsForABusyPieceToBeFree) {
    Board b({"nnn", "bXb"});
    ASSERT_TRUE(b.Ready());
    IPiece* piece = b.At(0, 0);
    const int owner = 0;
    ASSERT_TRUE(piece->Busyness().TryAcquireLock(LockOwner(&owner)));
    // Calling Die directly avoids the hit rule that would leave a busy piece at 1 hit point and so
    // never start its death.
    piece->Die();
    b.Ticks(40);
    EXPECT_EQ(b.Count("Bird"), 3) << "still busy with the lock";
    ASSERT_TRUE(piece->Busyness().TryReleaseLock(LockOwner(&owner)));
    b.Ticks(40);
    EXPECT_EQ(b.Count("Bird"), 2);
}

TEST(AdjacentSwitchCollectableState, NeighboursAreTheSameCellAndTheFourBesideIt) {
    Board b({"bbb", "bXb", "bbb"});
    ASSERT_TRUE(b.Ready());
    const State& centre = *b.StateAt(1, 1);
    // A state counts as its own neighbour, so code that walks neighbours has to exclude the piece
    // itself where that matters.
    EXPECT_TRUE(centre.IsNeighbour(centre));
    for (const Coord at : {Coord(1, 2), Coord(1, 0), Coord(0, 1), Coord(2, 1)})
        EXPECT_TRUE(centre.IsNeighbour(*b.StateAt(at.x, at.y))) << at.ToString();
    for (const Coord at : {Coord(0, 0), Coord(2, 2), Coord(0, 2), Coord(2, 0)})
        EXPECT_FALSE(centre.IsNeighbour(*b.StateAt(at.x, at.y))) << at.ToString();
}

TEST(AdjacentSwitchCollectableState, CopiesItsValuesAndCountsItsBird) {
    State state;
    state.HasCollectable = true;
    state.Hp = 3;
    EXPECT_EQ(state.GoalItems(), 1);
    // The copy must hold its own values: after the bird is taken from the original, the two have
    // to compare as different.
    const auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    state.SetCollectable(false);
    EXPECT_EQ(state.GoalItems(), 0);
    EXPECT_FALSE(state.CompareValues(copy.get()));
}

TEST(AdjacentSwitchCollectableState, HostileRecordsAreRefused) {
    for (const std::string& record :
         {Record(true, -1), Record(true, 5000),
          std::string(R"([{"_type_":"AdjacentSwitchCollectableState","hc":2}])"),
          std::string(R"([{"_type_":"AdjacentSwitchCollectableState","hp":"x"}])")}) {
        // The capture must exist before the board is built, because the errors are logged while
        // the records load. A plain ElementBoard is used since Board's letters have fixed records.
        TestSupport::LogCapture log;
        ElementBoard b({"a"}, {{'a', {"Bird", record}}});
        EXPECT_FALSE(b.Ready()) << record;
        EXPECT_FALSE(log.Errors().empty()) << record;
    }
}

// ---- clusters and hopping ----------------------------------------------------------------------

TEST(AdjacentSwitchCollectableSystem, TheBirdHopsToAnOuterPieceChosenByTheSeed) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Board b({"nnn", "bXb"});
        ASSERT_TRUE(b.Ready());
        b.Move();
        const std::string birds = b.Birds();
        EXPECT_TRUE(birds == "Xbb" || birds == "bbX") << birds;
        // The first run only records the outcome; the comparison gains meaning in the second, on a
        // newly built board.
        if (run == 0) first = birds;
        EXPECT_EQ(birds, first) << "the same seed, the same hop";
    }
}

TEST(AdjacentSwitchCollectableSystem, ABirdWithNoFreeNeighbourStays) {
    Board b({"nnn", "nXn", "nnn"});
    ASSERT_TRUE(b.Ready());
    b.Move();
    EXPECT_TRUE(b.StateAt(1, 1)->HasCollectable);

    // The left piece is the only possible target, as the right one cannot carry a bird. It still
    // prints 'b' while dying, so the bird stays although a birdless piece is beside it.
    Board dying({"nnn", "bXn"});
    ASSERT_TRUE(dying.Ready());
    dying.HitPiece(dying.At(0, 0), 2);
    dying.Move();
    EXPECT_EQ(dying.Birds(), "bX.") << "a dying neighbour takes no bird";
}

TEST(AdjacentSwitchCollectableSystem, BirdsNeverShareAPieceNorTakeACellJustLeft) {
    // The bird at x = 1 can only go to x = 0, as x = 2 already holds a bird. That frees x = 1, the
    // sole neighbour of the other bird, which must still stay put.
    Board b({"nnn", "bXX"});
    ASSERT_TRUE(b.Ready());
    b.Move();
    EXPECT_EQ(b.Birds(), "XbX") << "the second bird may not follow into the cell the first left";
}

TEST(AdjacentSwitchCollectableSystem, OnlyTheCageBusyStateLetsABirdHop) {
    Board b({"nnn", "bXb"});
    ASSERT_TRUE(b.Ready());
    IPiece* bird = b.At(1, 0);
    bird->Busyness().Set(std::make_shared<AdjacentSwitchCollectable::BusyState>());
    b.Move();
    EXPECT_EQ(b.Birds(), "bXb");
    // The first state is cleared before the cage's is set, so the second move tests the cage's
    // state alone.
    bird->Busyness().Clear<AdjacentSwitchCollectable::BusyState>();
    bird->Busyness().Set(std::make_shared<CageSystem::BusyState>());
    b.Move();
    EXPECT_NE(b.Birds(), "bXb");
}

TEST(AdjacentSwitchCollectableSystem, ABirdNetHoldsTheBirdInItsCell) {
    Board b({"nnn", "bXb"});
    ASSERT_TRUE(b.Ready());
    IPiece* net = b.Create("BirdNet", Coord(1, 0));
    ASSERT_NE(net, nullptr);
    b.Move();
    EXPECT_EQ(b.Birds(), "bXb");
    b.board->Pieces().Remove(net);
    // With the left cell netted, the right end is the only way out, so the result does not depend
    // on the random draw.
    b.Create("BirdNet", Coord(0, 0));
    b.Move();
    EXPECT_EQ(b.Birds(), "bbX") << "nor does it enter a netted cell";
}

TEST(AdjacentSwitchCollectableSystem, ClustersWithoutALiveBirdAreRemovedAtTheStart) {
    // The plain piece at x = 2 splits the row: the pair on the left has no bird and goes, the pair
    // on the right stays with its one bird.
    Board b({"nnnnn", "bbnXb"});
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.Birds(), "...Xb");
    EXPECT_EQ(b.Count("Bird"), 2);
    const auto& clusters = b.board->GetSystem<AdjacentSwitchCollectableSystem>()->Clusters().GetClusters();
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(clusters[0]->ClusterSize(), 2);
    EXPECT_EQ(clusters[0]->GetBirdCount(), 1);

    ElementBoard dead({"nn", "XX"}, {{'n', {"n"}}, {'X', {"Bird", Record(true, 0)}}});
    ASSERT_TRUE(dead.Ready());
    EXPECT_EQ(dead.Count("Bird"), 0) << "birds on pieces with no hit points are no live birds";
}

TEST(AdjacentSwitchCollectableSystem, AddedMovesDelayTheHopsAndBoughtMovesResumeThem) {
    Board b({"nnn", "bXb"});
    ASSERT_TRUE(b.Ready());
    // Adding HasCollectable counts only states that now hold the bird, so one hop adds 1 even if
    // the piece it left also reports a change.
    int hops = 0;
    for (std::int32_t x = 0; x < 3; ++x)
        b.StateAt(x, 0)
            ->CollectableStateChanged()
            .Subscribe([&](State* s) { hops += s->HasCollectable; })
            .Detach();
    const std::int32_t start = b.Moves().CurrentMoves();
    b.Moves().AddMoves(5, "test");
    // Five moves use up the five added ones and bring the count back to start. The sixth takes it
    // to start - 1, the first value below the old count, and the bird hops.
    for (int i = 0; i < 5; ++i)
        b.Move();
    EXPECT_EQ(b.Moves().CurrentMoves(), start);
    EXPECT_EQ(hops, 0) << "no hop until the moves fall below the count before the addition";
    b.Move();
    EXPECT_EQ(hops, 1);

    // Moves added after running out set no such delay: the very next move must bring a hop. The
    // count is read a tick after the depletion, so anything that sets off is left out.
    b.Moves().DepleteMoves();
    b.Ticks(1);
    const int afterOut = hops;
    b.Moves().AddMoves(5, "test");
    b.Ticks(1);
    EXPECT_EQ(hops, afterOut) << "bought moves are no move";
    b.Move();
    EXPECT_EQ(hops, afterOut + 1);
}

} // namespace
} // namespace AdjacentSwitchCollectableTest
