#include "BuildPaths.h"
#include "board/engine/clusters/ClusterCalculator.h"
#include "board/engine/clusters/ClusterRewardUtility.h"
#include "board/engine/clusters/FormationChecking.h"
#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "platform/engine/storage/Resources.h"
#include "tests/board/engine/clusters/ClusterFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace ClusterSystemTest {
namespace {

using namespace BoardEngine;
using ClusterTestSupport::ClusterBoard;

class FakeShuffle final : public SystemNoStart, public IShuffleRunningState {
public:
    bool running = false;
    Engine::Signal<> ended;
    bool ShuffleRunning() const override { return running; }
    Engine::Signal<>& ShuffleEnded() override { return ended; }
};

// Ids of every kind (counted from the cells, zero, negative, past any cell count) keep the order
// they were first used in and their lists in place while many more ids are added.
TEST(ClustersMap, KeepsFirstUseOrderAndListsInPlaceForAnyId) {
    ClustersMap map;
    const std::vector<std::int32_t> ids = {5, 1, -3, 70000, 0, 2};
    std::vector<ClusterMembers*> lists;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ClusterMembers& list = map[ids[i]];
        list.assign(i + 1, nullptr);
        lists.push_back(&list);
    }
    for (std::int32_t id = 100; id < 400; ++id)
        map[id].push_back(nullptr);
    ASSERT_EQ(map.size(), ids.size() + 300);
    std::vector<std::int32_t> order;
    for (const auto& [id, members] : map)
        order.push_back(id);
    EXPECT_TRUE(std::equal(ids.begin(), ids.end(), order.begin()));
    EXPECT_EQ(order.back(), 399);
    const ClustersMap& read = map;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        ASSERT_TRUE(read.contains(ids[i]));
        EXPECT_EQ(&read.find(ids[i])->second, lists[i]);
        EXPECT_EQ(read.find(ids[i])->second.size(), i + 1);
        EXPECT_EQ(&map[ids[i]], lists[i]); // no second entry
    }
    EXPECT_EQ(map.size(), ids.size() + 300);
    for (std::int32_t absent : {3, -4, 70001, 400, 65536})
        EXPECT_TRUE(!read.contains(absent) && read.find(absent) == read.end()) << absent;
}

TEST(ClusterSystem, IdsFollowTheCellWalkAndSkipForEveryCandidate) {
    ClusterBoard b({"rrb"});
    auto& clusters = b.AddClusterSystem();
    b.board->Start();
    EXPECT_EQ(b.ClusterIdAt({0, 0}), 1);
    EXPECT_EQ(b.ClusterIdAt({1, 0}), 1);
    EXPECT_EQ(b.ClusterIdAt({2, 0}), 3); // the counter also moved on for the second red piece
    ASSERT_NE(clusters.GetCluster(3), nullptr);
    EXPECT_EQ(clusters.GetCluster(3)->size(), 1u);
    EXPECT_EQ(clusters.GetCluster(0), nullptr);
    EXPECT_EQ(clusters.GetCluster(-1), nullptr);
    EXPECT_EQ(clusters.GetCluster(2), nullptr);
    EXPECT_TRUE(clusters.HasInteractableCluster());
}

TEST(ClusterSystem, FloodFillOrderIsDepthFirstLeftUpRightDown) {
    ClusterBoard b({"rr", "rr"});
    auto& clusters = b.AddClusterSystem();
    b.board->Start();
    const auto* cluster = clusters.GetCluster(1);
    ASSERT_NE(cluster, nullptr);
    std::vector<Coord> order;
    for (auto* s : *cluster)
        order.push_back(s->Piece->Cell()->coord());
    // From (0,0): up to (0,1), then right of it (1,1), then down (1,0).
    EXPECT_EQ(order, (std::vector<Coord>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
}

TEST(ClusterSystem, PowerPiecesClusterTogetherAndNeverWithNormalPieces) {
    ClusterBoard b({"bPPb"});
    b.At({2, 0})->GetState<ColorableState>()->Colors = MatchColors::Red;
    b.AddClusterSystem();
    b.board->Start();
    EXPECT_EQ(b.ClusterIdAt({1, 0}), b.ClusterIdAt({2, 0}));
    EXPECT_NE(b.ClusterIdAt({0, 0}), b.ClusterIdAt({1, 0}));
    EXPECT_NE(b.ClusterIdAt({3, 0}), b.ClusterIdAt({2, 0}));
}

TEST(ClusterSystem, CagesAndMatchBlockersSplitClustersAndGetNoId) {
    for (const char* row : {"rCr", "rMr"}) {
        ClusterBoard b({row});
        auto& clusters = b.AddClusterSystem();
        b.board->Start();
        EXPECT_EQ(b.ClusterIdAt({1, 0}), 0) << row;
        EXPECT_NE(b.ClusterIdAt({0, 0}), b.ClusterIdAt({2, 0})) << row;
        EXPECT_FALSE(clusters.HasInteractableCluster()) << row;
    }
}

TEST(ClusterSystem, APieceCoveredByAMatchBlockerLaterLosesItsOldId) {
    ClusterBoard b({"rrr"});
    auto& clusters = b.AddClusterSystem();
    b.board->Start();
    ASSERT_EQ(b.ClusterIdAt({1, 0}), 1);
    b.board->Pieces().CreatePieceAt("blocker", Coord(1, 0));
    b.board->Tick();
    EXPECT_EQ(b.ClusterIdAt({1, 0}), 0);
    // Id 1 now names only the left piece, which the stale id would have claimed to share.
    EXPECT_EQ(clusters.GetCluster(1)->size(), 1u);
}

// A piece may come with an id (a copy of another piece's state carries one): where it is put, it
// starts without it, and keeps none under a match blocker.
TEST(ClusterSystem, APiecePutWithAnIdStartsWithoutItsOldOne) {
    for (const bool blocked : {true, false}) {
        SCOPED_TRACE(blocked ? "under a match blocker" : "free");
        ClusterBoard b({"r.", "rb"});
        auto& clusters = b.AddClusterSystem();
        clusters.GetClusterCalculator().SetCrossCheckCandidates(true);
        b.board->Start();
        IPiece* piece = b.Put("n", Coord(1, 1), MatchColors::Red);
        ASSERT_NE(piece, nullptr);
        piece->GetState<MatchableState>()->clusterId = 42;
        if (blocked) b.Put("blocker", Coord(1, 1));
        b.board->Tick();
        EXPECT_EQ(b.ClusterIdAt({1, 1}), blocked ? 0 : b.ClusterIdAt({0, 1}));
        EXPECT_NE(b.ClusterIdAt({1, 1}), 42);
        EXPECT_EQ(clusters.GetClusterCalculator().ClustersMissed(), 0);
        EXPECT_EQ(clusters.GetClusterCalculator().CandidatesMissed(), 0);
    }
}

TEST(ClusterSystem, APieceMovingIntoAMergeSplitsItsCluster) {
    ClusterBoard b({"rrr"});
    b.AddClusterSystem();
    b.At({1, 0})->Busyness().Set(std::make_shared<MergeBusyState>(Coord(1, 0), Coord(0, 0)));
    b.board->Start();
    EXPECT_EQ(b.ClusterIdAt({1, 0}), 0);
    EXPECT_NE(b.ClusterIdAt({0, 0}), b.ClusterIdAt({2, 0}));
}

// The pass keeps what it read of each cell between calculations: a colour set in place, which
// notes no change, is still read afresh, and a cage placed later is seen in its cell.
TEST(ClusterSystem, KeptCellsStillSeeColoursSetInPlaceAndCagesPlacedLater) {
    ClusterBoard b({"rrb"});
    auto& clusters = b.AddClusterSystem();
    clusters.GetClusterCalculator().SetCrossCheckCandidates(true);
    b.board->Start();
    ASSERT_NE(b.ClusterIdAt({1, 0}), b.ClusterIdAt({2, 0}));
    b.At({2, 0})->GetState<ColorableState>()->Colors = MatchColors::Red;
    clusters.MarkDirty();
    b.board->Tick();
    EXPECT_EQ(b.ClusterIdAt({2, 0}), b.ClusterIdAt({0, 0}));
    EXPECT_EQ(clusters.GetCluster(1)->size(), 3u);
    b.board->Pieces().CreatePieceAt("cage", Coord(1, 0));
    b.board->Tick();
    EXPECT_EQ(b.ClusterIdAt({1, 0}), 0);
    EXPECT_NE(b.ClusterIdAt({0, 0}), b.ClusterIdAt({2, 0}));
    EXPECT_GT(clusters.GetClusterCalculator().PartialCandidateUpdates(), 0);
    // The blue piece, and then the red ones either side of the cage, are clusters told by their
    // neighbours alone; later passes find the lists of ids used before in the calculator's table.
    EXPECT_GT(clusters.GetClusterCalculator().LoneMembersTaken(), 0);
    EXPECT_GT(clusters.GetClusterCalculator().ListsFoundById(), 0);
    EXPECT_EQ(clusters.GetClusterCalculator().CandidatesMissed(), 0);
    EXPECT_EQ(clusters.GetClusterCalculator().ClustersMissed(), 0);
}

// A piece two cells wide is walked on from its own cell, whichever of its cells the walk meets
// first, and joins its cluster once; the plain full pass agrees before and after a change.
TEST(ClusterSystem, AWidePieceJoinsOnceFromItsOwnCell) {
    // The walk from (0, 0) goes round by the top row and meets the wide piece first at (2, 0).
    ClusterBoard b({"rrr", "r.."});
    auto& wide = b.builder.Add("wide");
    wide.AddComponent(std::make_shared<Colorable>());
    wide.AddComponent(std::make_shared<Matchable>());
    auto layout = std::make_shared<RectangularMultiCellLayout>();
    layout->width = 2;
    wide.AddComponent(layout);
    IPiece* piece = b.Put("wide", Coord(1, 0), MatchColors::Red);
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->Cell()->coord(), Coord(1, 0));
    ASSERT_EQ(b.At({2, 0}), piece);
    auto& clusters = b.AddClusterSystem();
    clusters.GetClusterCalculator().SetCrossCheckCandidates(true);
    b.board->Start();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::int32_t id = b.ClusterIdAt({1, 0});
        EXPECT_NE(id, 0);
        EXPECT_EQ(b.ClusterIdAt({0, 0}), id); // the own cell's neighbour
        const ClusterMembers* members = clusters.GetCluster(id);
        ASSERT_NE(members, nullptr);
        EXPECT_EQ(std::count(members->begin(), members->end(), piece->GetState<MatchableState>()), 1);
        EXPECT_EQ(clusters.GetClusterCalculator().ClustersMissed(), 0);
        EXPECT_EQ(clusters.GetClusterCalculator().CandidatesMissed(), 0);
        if (round > 0) break;
        b.board->Pieces().Remove(b.At({1, 1})); // above the own cell
        b.board->Tick();
    }
    EXPECT_GT(clusters.GetClusterCalculator().PartialCandidateUpdates(), 0);
}

// A grid that grows gets a wider table; the lists the calculator found for its ids stay with them.
TEST(ClusterSystem, AGrownGridKeepsTheListsOfItsIds) {
    ClusterBoard b({"rb"});
    ClusterCalculator calculator;
    calculator.SetCrossCheckCandidates(true);
    calculator.UpdateClusterInformation(b.board->Cells()); // ids 1 and 2
    const ClusterMembers* first = &calculator.ClustersPerGroup().find(1)->second;
    b.board->Cells().Resize(3, 2);
    for (Coord at : {Coord(2, 0), Coord(0, 1), Coord(1, 1), Coord(2, 1)})
        b.board->Cells().CreateCell(at);
    b.Put("n", Coord(2, 0), MatchColors::Red);
    b.Put("n", Coord(0, 1), MatchColors::Red);
    b.Put("n", Coord(1, 1), MatchColors::Red);
    b.Put("n", Coord(2, 1), MatchColors::Red);
    const std::int64_t foundBefore = calculator.ListsFoundById();
    calculator.UpdateClusterInformation(b.board->Cells());
    // The reds round the blue piece are one cluster, walked from (0, 0) into id 1's same list.
    EXPECT_EQ(b.ClusterIdAt({0, 0}), 1);
    EXPECT_EQ(b.ClusterIdAt({2, 0}), 1);
    EXPECT_EQ(b.ClusterIdAt({1, 1}), 1);
    EXPECT_EQ(b.ClusterIdAt({1, 0}), 2);
    EXPECT_EQ(&calculator.ClustersPerGroup().find(1)->second, first);
    EXPECT_EQ(first->size(), 5u);
    EXPECT_GT(calculator.ListsFoundById(), foundBefore);
    EXPECT_EQ(calculator.ClustersMissed(), 0);
    EXPECT_EQ(calculator.CandidatesMissed(), 0);
}

// A change walks again only the clusters it touches or lies beside; the others keep their lists
// and members, under the id the count of candidate cells before their first cell now gives them.
// Most cells changed at once make the whole partition afresh. The plain full pass agrees each time.
TEST(ClusterSystem, ClustersAwayFromAChangeAreKeptUnderTheirNewIds) {
    struct Case {
        const char* name;
        std::string row;
        std::function<void(ClusterBoard&)> change;
        std::vector<std::int32_t> ids; // -1: no piece
        std::int64_t kept;             // clusters kept whole, or -1: the partition made afresh
    };
    auto recolour = [](std::vector<std::int32_t> columns, MatchColors colours) {
        return [columns, colours](ClusterBoard& b) {
            for (std::int32_t x : columns)
                b.At({x, 0})->GetState<ColorableState>()->Colors = colours;
            b.clusters->MarkDirty();
        };
    };
    const std::vector<Case> cases = {
        // The reds walk again; blue and green move down by the candidate gone before them.
        {"a piece removed before them",
         "rr.bbgg",
         [](ClusterBoard& b) {
             b.board->Pieces().Remove(b.At({0, 0}));
         },
         {-1, 1, -1, 2, 2, 4, 4},
         2},
        // The new red joins the reds; the blues it touches, of another colour, and the greens are
        // kept, moved up by one.
        {"a piece put between two clusters",
         "rr.bbgg",
         [](ClusterBoard& b) { b.Put("n", Coord(2, 0), MatchColors::Red); },
         {1, 1, 1, 4, 4, 6, 6},
         2},
        // A neighbour's cluster walks again only when the changed cell takes its colour.
        {"a cluster beside a colour it does not share",
         "brr",
         recolour({0}, MatchColors::Yellow),
         {1, 2, 2},
         1},
        {"a cluster beside a colour it shares", "brr", recolour({0}, MatchColors::Red), {1, 1, 1}, 0},
        // The blues split and the greens grow; the reds keep their id.
        {"a colour set in place",
         "rr.bbgg",
         recolour({4}, BoardTest::ColourOfLetter('g')),
         {1, 1, -1, 3, 4, 4, 4},
         1},
        // Blue and green keep their ids past a change that adds no candidate before them.
        {"a colour set in place before them",
         "rr.bbgg",
         recolour({0}, MatchColors::Yellow),
         {1, 2, -1, 3, 3, 5, 5},
         2},
        // Each cluster moves up into the id the next one leaves.
        {"a piece put before them",
         "..bgr",
         [](ClusterBoard& b) { b.Put("n", Coord(0, 0), MatchColors::Red); },
         {1, -1, 2, 3, 4},
         3},
        {"most cells recoloured",
         "rr.bbgg",
         recolour({0, 1, 3, 4}, MatchColors::Yellow),
         {1, 1, -1, 3, 3, 5, 5},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClusterBoard b({c.row});
        auto& clusters = b.AddClusterSystem();
        const ClusterCalculator& calculator = clusters.GetClusterCalculator();
        clusters.GetClusterCalculator().SetCrossCheckCandidates(true);
        b.board->Start();
        const std::int64_t incrementalBefore = calculator.IncrementalPartitions();
        c.change(b);
        b.board->Tick();
        std::vector<std::int32_t> ids;
        const auto columns = static_cast<std::int32_t>(c.row.size());
        for (std::int32_t x = 0; x < columns; ++x)
            ids.push_back(b.At({x, 0}) != nullptr ? b.ClusterIdAt({x, 0}) : -1);
        EXPECT_EQ(ids, c.ids);
        for (std::int32_t x = 0; x < columns; ++x) {
            if (ids[static_cast<std::size_t>(x)] <= 0) continue;
            const ClusterMembers* members = clusters.GetCluster(ids[static_cast<std::size_t>(x)]);
            ASSERT_NE(members, nullptr) << x;
            EXPECT_EQ(std::count(members->begin(), members->end(), b.At({x, 0})->GetState<MatchableState>()),
                      1)
                << x;
        }
        EXPECT_EQ(calculator.IncrementalPartitions(), incrementalBefore + (c.kept >= 0 ? 1 : 0));
        EXPECT_EQ(calculator.ClustersKeptWhole(), std::max<std::int64_t>(c.kept, 0));
        EXPECT_EQ(calculator.ClustersMissed(), 0);
        EXPECT_EQ(calculator.CandidatesMissed(), 0);
    }
}

// The auto-player's list: every candidate in the cells' order, but lone normal pieces, the same
// after a calculation that keeps the clusters before a change near the end.
TEST(ClusterSystem, MatchablePiecesListEveryCandidateInOrderAfterAKeepingCalculation) {
    ClusterBoard b({"rrbPggMC.b"});
    auto& clusters = b.AddClusterSystem();
    ClusterCalculator& calculator = clusters.GetClusterCalculator();
    calculator.updateMatchablePieces = true;
    calculator.SetCrossCheckCandidates(true);
    b.board->Start();
    auto pieces = [&b](std::vector<std::int32_t> columns) {
        std::vector<IPiece*> result;
        for (std::int32_t x : columns)
            result.push_back(b.At({x, 0}));
        return result;
    };
    // The red under a blocker is no candidate; the caged red (in no cluster) and the lone blues
    // are left out, the lone power piece is not.
    EXPECT_EQ(calculator.MatchablePieces(), pieces({0, 1, 3, 4, 5}));
    const std::int64_t incrementalBefore = calculator.IncrementalPartitions();
    b.Put("n", Coord(8, 0), MatchColors::Blue);
    clusters.MarkDirty();
    b.board->Tick();
    EXPECT_EQ(calculator.IncrementalPartitions(), incrementalBefore + 1);
    EXPECT_EQ(calculator.MatchablePieces(), pieces({0, 1, 3, 4, 5, 8, 9}));
    EXPECT_EQ(calculator.ClustersMissed(), 0);
}

TEST(ClusterSystem, ChangesWaitForTheTickAndForTheShuffleToEnd) {
    ClusterBoard b({"rrb"});
    auto shuffle = b.board->AddSystem(std::make_shared<FakeShuffle>());
    auto& clusters = b.AddClusterSystem();
    int changes = 0;
    auto sub = clusters.ClustersChanged.Subscribe([&] { ++changes; });
    b.board->Start();
    EXPECT_EQ(changes, 1);
    shuffle->running = true;
    b.board->Pieces().Remove(b.At({0, 0}));
    b.board->Tick();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(b.ClusterIdAt({1, 0}), 1) << "the partition stays while the shuffle runs";
    shuffle->running = false;
    shuffle->ended.Raise();
    b.board->Tick();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clusters.GetCluster(1)->size(), 1u);
    EXPECT_EQ(b.ClusterIdAt({2, 0}), 2);
    ASSERT_NE(clusters.GetCluster(3), nullptr) << "an id no longer used keeps an empty list";
    EXPECT_TRUE(clusters.GetCluster(3)->empty());
    b.board->Tick();
    EXPECT_EQ(changes, 2);
}

TEST(ClusterSystem, FindClusterWalksColourGroupsAndIgnoresPiecesWithoutColour) {
    ClusterBoard b({"rrb", "#rr"});
    b.AddClusterSystem();
    b.board->Start();
    const auto group = b.clusters->GetClusterCalculator().FindCluster(b.At({1, 1}), CellsFilter::AllCells);
    EXPECT_EQ(group.size(), 4u);
    b.builder.Add("plain");
    auto* plain = b.board->Pieces().CreatePieceWithNoPosition("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(b.clusters->GetClusterCalculator().FindCluster(plain, CellsFilter::AllCells).empty());
}

TEST(ClusterRewards, LastQualifyingRowWins) {
    ClusterBoard b({"r"});
    const auto* h = b.definitions->Get("h");
    const auto* bomb = b.definitions->Get("b");
    const auto* power = b.definitions->Get("P");
    struct Case {
        std::vector<ClusterReward> table;
        std::size_t size;
        const IPieceDefinition* expected;
    };
    const std::vector<ClusterReward> ascending{{5, bomb}, {7, power}, {9, h}};
    const std::vector<ClusterReward> shuffled{{9, h}, {5, bomb}, {7, power}};
    const std::vector<Case> cases{{ascending, 4, nullptr}, {ascending, 5, bomb}, {ascending, 8, power},
                                  {ascending, 12, h},      {shuffled, 9, power}, {shuffled, 6, bomb}};
    ClusterTestSupport::ScriptedRandom random;
    for (const Case& c : cases) {
        FormationSettings settings;
        settings.clusterRewards = c.table;
        std::vector<MatchableState> states(c.size);
        std::vector<MatchableState*> cluster;
        for (auto& s : states)
            cluster.push_back(&s);
        const ClusterRewardSpawnInfo reward =
            settings.CalculateRewardPowerPieceIdFromCluster(cluster, random);
        EXPECT_EQ(reward.pieceToSpawn, c.expected) << c.size;
    }
}

// A pass passes over the lists the last pass reset and no calculation changed since; a list that
// shrank below every row loses its reward, though calculations that changed nothing came between.
TEST(ClusterRewards, AClusterThatShrankLosesItsRewardAfterCalculationsThatKeptIt) {
    ClusterBoard b({"ggrrr"});
    b.settings->clusterRewards = {{3, b.definitions->Get("b")}};
    ClusterCalculator calculator;
    ClusterTestSupport::ScriptedRandom random;
    auto reward = [&](Coord at) { return b.At(at)->GetState<MatchableState>()->rewardSpawnInfo; };
    calculator.UpdateClusterInformation(b.board->Cells());
    ClusterRewardUtility::SetClusterRewards(*b.settings, false, random, calculator);
    ASSERT_TRUE(reward({2, 0}).Earns());
    ASSERT_FALSE(reward({0, 0}).Earns());

    b.At({4, 0})->GetState<ColorableState>()->Colors = MatchColors::Blue;
    calculator.UpdateClusterInformation(b.board->Cells());
    calculator.UpdateClusterInformation(b.board->Cells());
    EXPECT_GT(calculator.IncrementalPartitions(), 0);
    ClusterRewardUtility::SetClusterRewards(*b.settings, false, random, calculator);
    for (Coord at : {Coord{0, 0}, Coord{1, 0}, Coord{2, 0}, Coord{3, 0}, Coord{4, 0}})
        EXPECT_FALSE(reward(at).Earns()) << at.x;

    // The reds grow to three again: the list changed, so it earns.
    b.At({4, 0})->GetState<ColorableState>()->Colors = MatchColors::Red;
    calculator.UpdateClusterInformation(b.board->Cells());
    ClusterRewardUtility::SetClusterRewards(*b.settings, false, random, calculator);
    EXPECT_TRUE(reward({4, 0}).Earns());
    EXPECT_EQ(reward({2, 0}), reward({4, 0}));
    EXPECT_FALSE(reward({0, 0}).Earns());
}

// Each pass given the calculation after the last one's passes over the lists kept since: those
// that earned draw again, in their turn, and a list that changed and shrank loses its reward.
TEST(ClusterRewards, PassesAfterEachCalculationKeepEarningListsAndResetChangedOnes) {
    ClusterBoard b({"rrrggbb"});
    b.settings->clusterRewards = {{3, b.definitions->Get("h")}};
    ClusterCalculator calculator;
    ClusterTestSupport::ScriptedRandom random;
    auto reward = [&](Coord at) { return b.At(at)->GetState<MatchableState>()->rewardSpawnInfo; };
    auto pass = [&] {
        calculator.UpdateClusterInformation(b.board->Cells());
        ClusterRewardUtility::SetClusterRewards(*b.settings, false, random, calculator);
    };
    random.floats = {0.2f, 0.9f};
    pass();
    ASSERT_EQ(random.floatDraws, 1);
    const ClusterRewardSpawnInfo first = reward({0, 0});
    ASSERT_TRUE(first.Earns());

    // Past the reds: they stay the first list, kept, and draw again.
    b.At({6, 0})->GetState<ColorableState>()->Colors = BoardTest::ColourOfLetter('g');
    pass();
    EXPECT_EQ(calculator.rewardNotes.followed, 1);
    EXPECT_GT(calculator.KeptFilled(), 0u);
    EXPECT_EQ(random.floatDraws, 2);
    ASSERT_TRUE(reward({0, 0}).Earns());
    EXPECT_TRUE(reward({0, 0}).isHorizontal);
    EXPECT_FALSE(first.isHorizontal);
    EXPECT_EQ(reward({2, 0}), reward({0, 0}));
    EXPECT_FALSE(reward({6, 0}).Earns());

    // The greens grow to three and earn; then the reds shrink to two and lose theirs.
    b.At({5, 0})->GetState<ColorableState>()->Colors = BoardTest::ColourOfLetter('g');
    pass();
    EXPECT_EQ(random.floatDraws, 4);
    EXPECT_TRUE(reward({4, 0}).Earns());
    b.At({2, 0})->GetState<ColorableState>()->Colors = MatchColors::Blue;
    pass();
    EXPECT_EQ(calculator.rewardNotes.followed, 3);
    EXPECT_EQ(random.floatDraws, 5);
    for (Coord at : {Coord{0, 0}, Coord{1, 0}, Coord{2, 0}})
        EXPECT_FALSE(reward(at).Earns()) << at.x;
    EXPECT_TRUE(reward({3, 0}).Earns());
    EXPECT_EQ(reward({3, 0}), reward({6, 0}));
}

// A kept list draws again at each pass and every state of it takes the draw: an equal one leaves
// them as they were, one that differs reaches all of them, a state changed from outside included.
// "rrr" and a last piece recoloured before each pass, so the red cluster's list is kept between
// passes; a reward for clusters of three, its direction drawn from `floats`.
struct KeptRedCluster {
    explicit KeptRedCluster(std::initializer_list<float> floats) {
        b.settings->clusterRewards = {{3, b.definitions->Get("h")}};
        random.floats = floats;
    }
    ClusterRewardSpawnInfo& Reward(std::int32_t x) {
        return b.At({x, 0})->GetState<MatchableState>()->rewardSpawnInfo;
    }
    // One pass of the rewards; the cluster's three states hold one reward after it.
    void PassAfterRecolouringTheLast(char letter) {
        b.At({4, 0})->GetState<ColorableState>()->Colors = BoardTest::ColourOfLetter(letter);
        calculator.UpdateClusterInformation(b.board->Cells());
        ClusterRewardUtility::SetClusterRewards(*b.settings, false, random, calculator);
        EXPECT_EQ(Reward(0), Reward(1));
        EXPECT_EQ(Reward(0), Reward(2));
    }
    ClusterBoard b{{"rrrgb"}};
    ClusterCalculator calculator;
    ClusterTestSupport::ScriptedRandom random;
};

TEST(ClusterRewards, EveryStateOfAKeptListTakesEachDraw) {
    KeptRedCluster kept({0.9f, 0.9f, 0.9f, 0.1f});
    auto& calculator = kept.calculator;
    auto& random = kept.random;
    auto reward = [&](std::int32_t x) { return kept.Reward(x); };
    auto passAfterRecolouringTheLast = [&](char letter) { kept.PassAfterRecolouringTheLast(letter); };
    passAfterRecolouringTheLast('b');
    const ClusterRewardSpawnInfo drawn = reward(0);
    ASSERT_TRUE(drawn.Earns());
    EXPECT_TRUE(drawn.isHorizontal);

    passAfterRecolouringTheLast('g');
    EXPECT_GT(calculator.KeptFilled(), 0u);
    EXPECT_EQ(random.floatDraws, 2);
    EXPECT_EQ(reward(0), drawn);

    // A state of the list changed from outside takes the equal draw again with the others.
    kept.Reward(1) = ClusterRewardSpawnInfo{};
    passAfterRecolouringTheLast('b');
    EXPECT_EQ(random.floatDraws, 3);
    EXPECT_EQ(reward(1), drawn);

    passAfterRecolouringTheLast('g');
    EXPECT_EQ(random.floatDraws, 4);
    EXPECT_TRUE(reward(0).Earns());
    EXPECT_FALSE(reward(0).isHorizontal);
    EXPECT_FALSE(reward(3).Earns());
}

TEST(ClusterRewards, OnlyLineRewardsDrawAndTheDirectionNeedsMoreThanAHalf) {
    ClusterBoard b({"rrbb"});
    b.settings->clusterRewards = {{2, b.definitions->Get("b")}};
    ClusterCalculator calculator;
    calculator.UpdateClusterInformation(b.board->Cells());
    ClusterTestSupport::ScriptedRandom random;
    ClusterRewardUtility::SetClusterRewards(*b.settings, false, random, calculator);
    EXPECT_EQ(random.floatDraws, 0);
    EXPECT_TRUE(b.At({0, 0})->GetState<MatchableState>()->rewardSpawnInfo.Earns());
    EXPECT_EQ(b.At({0, 0})->GetState<MatchableState>()->rewardSpawnInfo,
              b.At({1, 0})->GetState<MatchableState>()->rewardSpawnInfo);

    b.settings->clusterRewards = {{2, b.definitions->Get("h")}};
    random.floats = {0.5f, 0.51f};
    ClusterRewardUtility::SetClusterRewards(*b.settings, false, random, calculator);
    EXPECT_EQ(random.floatDraws, 2);
    EXPECT_FALSE(b.At({0, 0})->GetState<MatchableState>()->rewardSpawnInfo.isHorizontal);
    EXPECT_TRUE(b.At({2, 0})->GetState<MatchableState>()->rewardSpawnInfo.isHorizontal);

    ClusterRewardUtility::SetClusterRewards(*b.settings, true, random, calculator);
    EXPECT_FALSE(b.At({0, 0})->GetState<MatchableState>()->rewardSpawnInfo.Earns());
}

// Rewards draw in the order ids were first used, which a later calculation may make differ from
// the order of the ids.
TEST(ClusterRewards, DrawsFollowTheOrderIdsWereFirstUsedIn) {
    ClusterBoard b({"rrbr"});
    b.settings->clusterRewards = {{1, b.definitions->Get("h")}};
    ClusterCalculator calculator;
    ClusterTestSupport::ScriptedRandom random;
    calculator.UpdateClusterInformation(b.board->Cells()); // ids 1, 3 and 4
    ClusterRewardUtility::SetClusterRewards(*b.settings, false, random, calculator);
    ASSERT_EQ(random.floatDraws, 3);
    // Set in place: the next calculation still reads it. Ids 1, 2 and 4, 2 first used last.
    b.At({1, 0})->GetState<ColorableState>()->Colors = MatchColors::Blue;
    calculator.UpdateClusterInformation(b.board->Cells());
    ASSERT_EQ(b.ClusterIdAt({2, 0}), 2);
    ASSERT_EQ(b.ClusterIdAt({3, 0}), 4);
    random.floats = {0.9f, 0.2f, 0.8f};
    ClusterRewardUtility::SetClusterRewards(*b.settings, false, random, calculator);
    EXPECT_EQ(random.floatDraws, 6);
    auto horizontal = [&](Coord at) {
        const auto& reward = b.At(at)->GetState<MatchableState>()->rewardSpawnInfo;
        return reward.Earns() && reward.isHorizontal;
    };
    EXPECT_TRUE(horizontal({0, 0}));
    EXPECT_FALSE(horizontal({3, 0}));
    EXPECT_TRUE(horizontal({1, 0}));
    EXPECT_TRUE(horizontal({2, 0}));
    EXPECT_EQ(b.At({1, 0})->GetState<MatchableState>()->rewardSpawnInfo,
              b.At({2, 0})->GetState<MatchableState>()->rewardSpawnInfo);
    // A row even an empty list meets draws for each id, the one left empty (3) in its place.
    b.settings->clusterRewards = {{0, b.definitions->Get("h")}};
    random.floats = {0.9f, 0.9f, 0.2f, 0.8f};
    ClusterRewardUtility::SetClusterRewards(*b.settings, false, random, calculator);
    EXPECT_EQ(random.floatDraws, 10);
    EXPECT_FALSE(horizontal({3, 0}));
    EXPECT_TRUE(horizontal({2, 0}));
}

TEST(MergeFormations, ShapesFoundInTheirTurns) {
    const auto formations = FormationSettings::BuiltInFormations();
    auto only = [&](const char* name) {
        for (const auto& f : formations)
            if (f.description == name) return std::vector<MergeFormation>{f};
        return std::vector<MergeFormation>{};
    };
    struct Case {
        std::vector<Coord> cluster;
        const char* formation;
        bool expected;
    };
    const std::vector<Case> cases{
        {{{0, 0}, {1, 0}, {2, 0}}, nullptr, true},
        {{{5, 2}, {5, 3}, {5, 4}}, nullptr, true},
        {{{0, 0}, {1, 0}}, nullptr, false},
        {{{0, 0}, {1, 0}, {0, 1}}, nullptr, false},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, "Square", true},
        {{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}, "Big L", true},
        {{{0, 0}, {-1, 0}, {-2, 0}, {0, 1}, {0, 2}}, "Big L", true},
        {{{0, 0}, {-1, 0}, {-2, 0}, {0, -1}, {0, -2}}, "Big L", true},
        {{{0, 0}, {1, 0}, {2, 0}, {0, -1}, {0, -2}}, "Big L", true},
        {{{0, 0}, {1, 0}, {2, 0}, {0, 1}}, "Big L", false},
    };
    for (const Case& c : cases) {
        const auto list = c.formation ? only(c.formation) : formations;
        EXPECT_EQ(FormationChecking::ClusterContainsFormation(c.cluster, list), c.expected)
            << (c.formation ? c.formation : "any");
    }
    EXPECT_EQ(formations.front().GetRotationFormation(CoordAngle::Angle90),
              (std::vector<Coord>{{0, -1}, {0, -2}, {0, -3}, {0, -4}}));
}

TEST(MergeFormations, APieceCountsWhenItsGroupHoldsAShapeAnywhere) {
    ClusterBoard b({"rr..", "rrrr", "b..."});
    b.AddClusterSystem();
    b.board->Start();
    const auto& formations = b.settings->formations;
    // The far end of the group is two cells from the square.
    EXPECT_TRUE(FormationChecking::IsPiecePartOfFormation(*b.clusters, b.At({3, 1}), formations,
                                                          CellsFilter::AllCells));
    EXPECT_FALSE(FormationChecking::IsPiecePartOfFormation(*b.clusters, b.At({0, 0}), formations,
                                                           CellsFilter::AllCells));
}

TEST(MergeFormations, StoredRewardTableLoadsAndBadRowsAreLoggedNotFatal) {
    ClusterBoard b({"r"});
    TestSupport::LogCapture log;
    auto settings = FormationSettings::FromJson(
        R"({"clusterRewards":[{"sizeRequired":5,"pieceToSpawn":"h"},{"sizeRequired":"x","pieceToSpawn":"b"},{"sizeRequired":7,"pieceToSpawn":"zz"}],
            "waitForGravityBeforeUpdatingClusterIcon":false})",
        *b.definitions);
    ASSERT_EQ(settings->clusterRewards.size(), 1u);
    EXPECT_EQ(settings->clusterRewards[0].pieceToSpawn, b.definitions->Get("h"));
    EXPECT_FALSE(settings->waitForGravityBeforeUpdatingClusterIcon);
    EXPECT_EQ(settings->formations.size(), 8u);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(FormationSettings::FromJson("[1,", *b.definitions)->clusterRewards.empty());
}

} // namespace
} // namespace ClusterSystemTest

namespace ClusterSystemTest {
namespace {

TEST(MergeFormations, TheShippedRewardTableLoadsInAscendingOrder) {
    ClusterTestSupport::ClusterBoard b({"r"});
    b.builder.Add("m");
    const std::string previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    TestSupport::LogCapture log;
    auto settings = BoardEngine::FormationSettings::Load(*b.definitions);
    Engine::Resources::SetRoot(previous);
    EXPECT_TRUE(log.Errors().empty());
    ASSERT_EQ(settings->clusterRewards.size(), 3u);
    for (std::size_t i = 1; i < settings->clusterRewards.size(); ++i)
        EXPECT_LT(settings->clusterRewards[i - 1].sizeRequired, settings->clusterRewards[i].sizeRequired);
}

} // namespace
} // namespace ClusterSystemTest
