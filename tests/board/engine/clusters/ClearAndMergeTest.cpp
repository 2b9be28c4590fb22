/*
 * Checks how a cluster is cleared, or merged into a power piece, on tiny boards drawn as text. A
 * test calls Make first, because it builds the board, the merger bound to it and the subscription
 * that counts collected pieces. It then hands a Run to the board's RunLogic, which starts the
 * work, and uses Tick to carry it on. Results are read from piece states, cells and the log;
 * refusal cases also check that no piece is left busy. The last test takes the same clear through
 * the input system, which needs a started board.
 */
#include "board/engine/clusters/ClusterInputSystem.h"
#include "board/engine/clusters/ClusterMerger.h"
#include "board/engine/clusters/HitBySameColour.h"
#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/play/BoardInput.h"
#include "tests/board/engine/clusters/ClusterFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace ClearAndMergeTest {
namespace {

using namespace BoardEngine;
using ClusterTestSupport::ClusterBoard;

class ClearAndMerge : public ::testing::Test {
protected:
    // Rows top first; X is a red-only blocker with 5 hit points, W the same taking several hits
    // per scope, o a matchable piece without colour.
    void Make(const std::vector<std::string>& rows) {
        // The fixture takes a letter it has no case for as the colour of a normal piece, so X, W
        // and o are blanked to empty cells here and filled in below.
        std::vector<std::string> plain = rows;
        for (auto& row : plain)
            for (char& c : row)
                if (c == 'X' || c == 'W' || c == 'o') c = '.';
        b = std::make_unique<ClusterBoard>(plain);
        // These types join the builder after the fixture has built its board, so they must be
        // added before the loop below puts pieces of them.
        auto addBlocker = [&](const std::string& id, bool multi) {
            auto& d = b->builder.Add(id, 1, 5, HitType::Neighbor | HitType::Power);
            d.multipleHitsPerScope = multi;
            d.AddComponent(std::make_shared<Colorable>());
            d.AddComponent(std::make_shared<HitBySameColour>());
        };
        addBlocker("X", false);
        addBlocker("W", true);
        b->builder.Add("o").AddComponent(std::make_shared<Matchable>());
        const auto height = static_cast<std::int32_t>(rows.size());
        for (std::int32_t r = 0; r < height; ++r)
            for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[static_cast<std::size_t>(r)].size());
                 ++x) {
                const char c = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
                // Row 0 is the top, while y grows upwards: in {"Xr", "rr"} the X has r = 0 and
                // height 2, so it lands on (0, 1).
                if (c == 'X' || c == 'W' || c == 'o')
                    b->Put(std::string(1, c), Coord(x, height - 1 - r), MatchColors::Red);
            }
        merger = std::make_unique<ClusterMerger>(*b->board);
        collected =
            b->board->Pieces().PieceCollectedForGoal().Subscribe([this](IPiece*) { ++collectedCount; });
    }
    // There is no null check: the cell must hold a piece that has a HealthState.
    std::int32_t HitPoints(Coord at) const { return b->At(at)->GetState<HealthState>()->HitPoints(); }
    static bool Busy(IPiece* p) { return p->IsBusy(); }

    std::unique_ptr<ClusterBoard> b;
    // Declared after the board it refers to, so it is destroyed before it.
    std::unique_ptr<ClusterMerger> merger;
    BoardInputEvents events;
    Engine::Subscription collected;
    // Make does not reset this, so a test that reads it should call Make just once.
    int collectedCount = 0;
};

TEST_F(ClearAndMerge, NeighbourHitsLandOncePerScopeUnlessTheTypeTakesMore) {
    for (const char* blocker : {"X", "W"}) {
        Make({std::string(blocker) + "r", "rr"});
        b->board->RunLogic(merger->Run({{0, 0}, {1, 0}, {1, 1}}, Coord(0, 0)));
        // Next to two cluster cells: one hit for a plain blocker, two for one that takes several.
        EXPECT_EQ(HitPoints({0, 1}), std::string(blocker) == "X" ? 4 : 3) << blocker;
        // The clear has only marked and hit pieces so far; after this tick the cells are expected
        // to be empty.
        b->board->Tick();
        EXPECT_EQ(b->At({0, 0}), nullptr);
        EXPECT_EQ(b->At({1, 1}), nullptr);
    }
}

TEST_F(ClearAndMerge, ASameColourBlockerRefusesAnotherColoursClear) {
    // The X at (0, 1) touches the blue piece at (1, 1), so only the difference in colour can keep
    // it at 5 hit points.
    Make({"Xb", ".b"});
    b->board->RunLogic(merger->Run({{1, 0}, {1, 1}}, Coord(1, 0)));
    EXPECT_EQ(HitPoints({0, 1}), 5);
}

TEST_F(ClearAndMerge, TheTappedPieceKeepsTheClusterCoordinates) {
    Make({"rr#"});
    IPiece* tapped = b->At({1, 0});
    IPiece* other = b->At({0, 0});
    const std::vector<Coord> cluster{{0, 0}, {1, 0}};
    b->board->RunLogic(merger->Run(cluster, Coord(1, 0)));
    EXPECT_EQ(tapped->GetState<MatchableState>()->clusterCoords, cluster);
    EXPECT_TRUE(other->GetState<MatchableState>()->clusterCoords.empty());
    EXPECT_TRUE(tapped->IsDying());
}

TEST_F(ClearAndMerge, AClusterWithoutColourOrWithAHoleIsLeftAlone) {
    Make({"X.", "oo"});
    // Both o pieces are matchable but have no Colorable, so the cluster has no colour. The X above
    // (0, 0) would show a stray neighbour hit.
    b->board->RunLogic(merger->Run({{0, 0}, {1, 0}}, Coord(0, 0)));
    EXPECT_FALSE(Busy(b->At({0, 0})));
    EXPECT_FALSE(b->At({0, 0})->IsDying());
    EXPECT_EQ(HitPoints({0, 1}), 5);

    Make({"X.", "rr"});
    b->board->RunLogic(merger->Run({{0, 0}, {1, 0}, {1, 1}}, Coord(0, 0)));
    // The hole comes last: the members before it are not left marked either.
    EXPECT_FALSE(Busy(b->At({0, 0})));
    EXPECT_FALSE(Busy(b->At({1, 0})));
    EXPECT_FALSE(b->At({0, 0})->IsDying());
    EXPECT_EQ(HitPoints({0, 1}), 5);
}

TEST_F(ClearAndMerge, AMergeSlidesThenSwapsTheClusterForItsPowerPiece) {
    Make({"X..", "rrr"});
    // With the fixture clock's step of 0.02, a merge of 0.1 spans about five ticks. That gives the
    // four or more progress samples asked for below, and the loop's limit of 20 only stops a merge
    // that never completes.
    ClusterPowerPieceMerger power(*merger, *b->board, events, 0.1f);
    std::vector<IPiece*> pieces{b->At({0, 0}), b->At({1, 0}), b->At({2, 0})};
    // The false asks for a line piece that is not horizontal, which the direction check at the end
    // reads back as Vertical.
    const ClusterRewardSpawnInfo reward{b->definitions->Get("h"), false};
    IPiece* completed = nullptr;
    auto sub = events.MergeCompleted().Subscribe([&](IPiece* p, Coord at) {
        completed = p;
        EXPECT_EQ(at, Coord(0, 0));
    });
    b->board->RunLogic(power.Run({{0, 0}, {1, 0}, {2, 0}}, Coord(0, 0), reward, Coord(0, 0)));
    EXPECT_EQ(HitPoints({0, 1}), 4) << "neighbours are hit when the merge starts";
    std::vector<float> progress;
    for (int tick = 0; tick < 20 && completed == nullptr; ++tick) {
        // Samples the piece farthest from the target, before each tick, so the first value is the
        // untouched 0. The state may be absent, hence the test for null.
        if (auto* busy = pieces[2]->Busyness().Get<MergeBusyState>()) progress.push_back(busy->progress);
        b->board->Tick();
    }
    ASSERT_GE(progress.size(), 4u);
    EXPECT_FLOAT_EQ(progress.front(), 0.0f);
    for (float p : progress)
        EXPECT_LT(p, 1.0f);
    // Merged pieces count towards goals though they are never hit: three pieces, three notices.
    EXPECT_EQ(collectedCount, 3);
    for (IPiece* p : pieces) {
        EXPECT_FALSE(p->IsDying()) << "merged pieces are never hit";
        EXPECT_EQ(p->Cell(), nullptr);
    }
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed, b->At({0, 0}));
    EXPECT_EQ(completed->Definition().Id(), "h");
    EXPECT_EQ(completed->GetState<ColorableState>()->Colors, MatchColors::Red);
    EXPECT_EQ(completed->GetState<LineAttackFormation::State>()->GetDirection(),
              LineAttackFormation::Direction::Vertical);
    // The loop stops as soon as MergeCompleted hands over the piece, so it must already be free in
    // that same tick.
    EXPECT_FALSE(completed->IsBusy());
}

TEST_F(ClearAndMerge, AMergeChecksItsCellsAndRewardBeforeTouchingAnything) {
    Make({"rr."});
    ClusterPowerPieceMerger power(*merger, *b->board, events, 0.1f);
    const ClusterRewardSpawnInfo reward{b->definitions->Get("h")};
    TestSupport::LogCapture log;
    // Cell (2, 0) exists but is empty, so this run is refused for its cells; the next has sound
    // cells but a reward without a piece. Each refusal logs one error, which makes the two counted
    // at the end.
    b->board->RunLogic(power.Run({{0, 0}, {1, 0}, {2, 0}}, Coord(0, 0), reward, Coord(0, 0)));
    b->board->RunLogic(power.Run({{0, 0}, {1, 0}}, Coord(0, 0), ClusterRewardSpawnInfo{}, Coord(0, 0)));
    // Ten ticks outlast a merge of about five, so one that had wrongly started would show in the
    // checks below.
    for (int i = 0; i < 10; ++i)
        b->board->Tick();
    EXPECT_EQ(collectedCount, 0);
    EXPECT_FALSE(Busy(b->At({0, 0})));
    EXPECT_EQ(b->At({0, 0})->Definition().Id(), "n");
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(ClearAndMerge, TheInputSystemServesTheTapPath) {
    Make({"rrb"});
    auto& clusters = b->AddClusterSystem();
    auto* input =
        b->board->AddSystem(std::make_shared<ClusterInputSystem>(*b->board, clusters, 0.0f, &events));
    // Cluster ids are given out when the board starts, so both systems are added before this.
    b->board->Start();
    std::vector<IBoardInputMatchable*> cluster{nullptr}; // what an earlier tap left goes
    ASSERT_TRUE(input->GetCluster(1, cluster));
    ASSERT_EQ(cluster.size(), 2u);
    EXPECT_EQ(cluster[1]->OwnerPiece(), b->At({1, 0}));
    // The ids here are 1 for the reds and 3 for the blue piece; 2 names no cluster, so the call
    // fails and also empties the list filled above.
    EXPECT_FALSE(input->GetCluster(2, cluster));
    EXPECT_TRUE(cluster.empty());
    EXPECT_EQ(b->board->GetSystem<IBoardInputClusterSystem>(), input);
    IPiece* first = b->At({0, 0});
    b->board->RunLogic(input->ClearCluster({{0, 0}, {1, 0}}, Coord(0, 0)));
    EXPECT_TRUE(first->IsDying());
}

} // namespace
} // namespace ClearAndMergeTest
