#include "board/engine/grid/BoardLayers.h"
#include "board/engine/play/BoardInput.h"
#include "board/rules/cage/CageSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace CageTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

class Board : public ElementBoard {
public:
    Board() : ElementBoard({"nnnnn", "nnnnn"}, {{'n', {"n"}}}) {}

    IPiece* Cage(std::int32_t x, std::int32_t y) { return Create("cg", Coord(x, y)); }
    // The tap's cluster as the cage system leaves it, and the cages hit meanwhile, in order.
    std::vector<Coord> WillClear(std::vector<Coord> coords) {
        board->GetSystem<BoardInput>()->Events().WillClearCluster().Raise(coords);
        return coords;
    }
    void RecordHits(IPiece* cage, std::vector<IPiece*>& hits) {
        cage->Own(cage->WasHit().Subscribe([cage, &hits](const HitInfo& hit) {
            EXPECT_EQ(hit.attackInfo.hitType, HitType::Power);
            EXPECT_EQ(hit.attackInfo.attacker, nullptr);
            hits.push_back(cage);
        }));
    }
};

TEST(CageSystem, TakesCagedCellsOutOfAClusterAndHitsTheCageNextToAClearedPiece) {
    Board b;
    ASSERT_TRUE(b.Ready());
    IPiece* cage = b.Cage(2, 0);
    std::vector<IPiece*> hits;
    b.RecordHits(cage, hits);
    EXPECT_TRUE(b.board->GetSystem<CageSystem>()->IsPositionBlocked(Coord(2, 0)));
    EXPECT_FALSE(b.board->GetSystem<CageSystem>()->IsPositionBlocked(Coord(1, 0)));
    EXPECT_EQ(b.WillClear({{0, 0}, {1, 0}, {2, 0}}), (std::vector<Coord>{{0, 0}, {1, 0}}));
    EXPECT_EQ(hits, std::vector<IPiece*>{cage});
}

TEST(CageSystem, AClusterLeftWithOneUncagedPieceClearsNothingAndHitsNothing) {
    Board b;
    ASSERT_TRUE(b.Ready());
    std::vector<IPiece*> hits;
    b.RecordHits(b.Cage(1, 0), hits);
    EXPECT_TRUE(b.WillClear({{0, 0}, {1, 0}}).empty());
    EXPECT_TRUE(hits.empty());
}

TEST(CageSystem, ACageTouchingNoUncagedPieceOfTheClusterIsNotHit) {
    Board b;
    ASSERT_TRUE(b.Ready());
    std::vector<IPiece*> hits;
    b.RecordHits(b.Cage(3, 0), hits);
    b.RecordHits(b.Cage(4, 0), hits);
    EXPECT_EQ(b.WillClear({{0, 0}, {1, 0}, {3, 0}, {4, 0}}), (std::vector<Coord>{{0, 0}, {1, 0}}))
        << "the caged neighbour of a cage does not count";
    EXPECT_TRUE(hits.empty());
}

TEST(CageSystem, TwoCagesNextToOneClearedPieceAreHitInTheOrderFoundFromTheEnd) {
    Board b;
    ASSERT_TRUE(b.Ready());
    IPiece* left = b.Cage(0, 1);
    IPiece* right = b.Cage(2, 1);
    std::vector<IPiece*> hits;
    b.RecordHits(left, hits);
    b.RecordHits(right, hits);
    EXPECT_EQ(b.WillClear({{0, 1}, {1, 1}, {2, 1}, {1, 0}}), (std::vector<Coord>{{1, 1}, {1, 0}}));
    EXPECT_EQ(hits, (std::vector<IPiece*>{right, left}));
}

TEST(CageSystem, AFreedPieceRestsForOneStepOnceItsCageIsGone) {
    Board b;
    ASSERT_TRUE(b.Ready());
    IPiece* cage = b.Cage(2, 0);
    IPiece* freed = b.At(2, 0);
    b.HitPiece(cage);
    EXPECT_FALSE(b.board->GetSystem<CageSystem>()->IsPositionBlocked(Coord(2, 0)));
    EXPECT_TRUE(freed->Busyness().IsBusyWith<CageSystem::BusyState>());
    b.Ticks(1);
    EXPECT_FALSE(freed->IsBusy());
}

// Two touching rockets, one caged: the caged one is out of the combo and cannot be tapped.
TEST(CageSystem, LeavesCagedCellsOutOfPowerTaps) {
    ElementBoard b({"hhn"}, {{'h', {"h"}}, {'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    b.Ticks(5);
    ASSERT_NE(b.Create("cg", Coord(1, 0)), nullptr);
    auto* input = b.board->GetSystem<BoardInput>();
    input->HandleInput(DetectedInput(Coord(1, 0)), false);
    b.Ticks(1);
    EXPECT_FALSE(b.At(1, 0)->IsDying()) << "a caged rocket does nothing";
    input->HandleInput(DetectedInput(Coord(0, 0)), false);
    b.Ticks(1);
    EXPECT_TRUE(b.At(0, 0) == nullptr || b.At(0, 0)->IsDying()) << "the free one fires on its own";
}

// What a player sees of a cage over a red: two reds on its left, a lone red on its right, a blue pair
// above it. The board ticks once the cage stands, so every tap meets the groups as they are then.
class CagedRed : public ::testing::Test {
protected:
    static ElementBoard::Placed Piece(int colour) {
        return {"n", R"([{"_type_":"ColorableState","hp":)" + std::to_string(colour) + "}]"};
    }
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        b.Ticks(5);
        ASSERT_NE(b.Create("cg", Coord(1, 0)), nullptr);
        caged = b.At(1, 0);
        b.Ticks(5);
    }
    void Tap(std::int32_t x, std::int32_t y) {
        b.board->GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(x, y)), false);
        b.Ticks(5);
    }
    void ExpectBrokenAndFree() {
        EXPECT_EQ(b.Count("cg"), 0);
        EXPECT_EQ(b.At(1, 0), caged);
        EXPECT_FALSE(caged->IsDying());
    }
    ElementBoard b{{"rbbp", "rrrp"}, {{'r', Piece(1)}, {'p', Piece(2)}, {'b', Piece(4)}}};
    IPiece* caged = nullptr;
};

TEST_F(CagedRed, ItJoinsNoGroup) {
    Tap(2, 0);
    EXPECT_EQ(b.Count("n"), 8)
        << "the red beside it is alone: the caged red does not join it to the left pair";
    Tap(1, 0);
    EXPECT_EQ(b.Count("n"), 8) << "the caged red takes no tap";
    EXPECT_EQ(b.Count("cg"), 1);
}

TEST_F(CagedRed, ItsGroupClearsAroundItAndBreaksTheCage) {
    Tap(0, 0);
    EXPECT_EQ(b.Count("n"), 6) << "the red pair beside it is cleared";
    EXPECT_NE(b.At(2, 0), nullptr) << "the red beyond it was never in that group";
    ExpectBrokenAndFree();
}

TEST_F(CagedRed, AGroupOfAnotherColourClearedNextToItBreaksTheCage) {
    Tap(1, 1);
    EXPECT_EQ(b.Count("n"), 6) << "the blue pair is cleared";
    ExpectBrokenAndFree();
}

// A cage holds its cell: when the cell below it empties, by a tap or a blast, the caged piece stays
// under the bars and nothing from above takes its place; once the cage breaks, the piece falls.
class CageOverAnEmptiedCell : public ::testing::TestWithParam<const char*> {
protected:
    static ElementBoard::Placed Piece(int colour) {
        return {"n", R"([{"_type_":"ColorableState","hp":)" + std::to_string(colour) + "}]"};
    }
    // The cage over the blue at (1,2); the bottom row is a blue pair, or a lying rocket, that clears
    // the cell under the yellow below the cage without touching the cage.
    ElementBoard b{{"ypy", "rbr", "pyp", GetParam()},
                   {{'r', Piece(1)},
                    {'p', Piece(2)},
                    {'b', Piece(4)},
                    {'y', Piece(8)},
                    {'H', {"h", R"([{"_type_":"LineAttackFormationState","d":0}])"}}}};
};

TEST_P(CageOverAnEmptiedCell, KeepsItsPieceWhereItWas) {
    ASSERT_TRUE(b.Ready());
    b.Ticks(5);
    IPiece* cage = b.Create("cg", Coord(1, 2));
    ASSERT_NE(cage, nullptr);
    IPiece* caged = b.At(1, 2);
    IPiece* above = b.At(1, 3);
    IPiece* below = b.At(1, 1);
    b.Ticks(5);
    b.board->GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(0, 0)), false);
    b.Ticks(150);
    ASSERT_EQ(b.At(1, 0), below) << "the piece under the cage fell into the cleared cell";
    EXPECT_EQ(b.PieceAt(1, 2, BoardLayer::Top), cage);
    EXPECT_EQ(b.At(1, 2), caged) << "the caged piece left its cage";
    EXPECT_EQ(b.At(1, 1), nullptr) << "a piece slid in under the cage";
    EXPECT_EQ(b.At(1, 3), above);

    b.HitPiece(cage);
    b.Ticks(150);
    EXPECT_EQ(b.Count("cg"), 0);
    EXPECT_EQ(b.At(1, 1), caged) << "the freed piece falls";
    EXPECT_EQ(b.At(1, 2), above);
}

INSTANTIATE_TEST_SUITE_P(ATapAndABlast, CageOverAnEmptiedCell, ::testing::Values("bbr", "Hpr"));

} // namespace
} // namespace CageTest
