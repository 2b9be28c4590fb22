/*
 * Checks a watering can piece on a board one cell wide and three high: how hits wear it down, when
 * it starts to fall and how it dies. While it has more than one hit point it is held by a
 * gravity-blocking state, and losing the second-to-last one releases it after a short pause. Each
 * test builds its own board, hits the can and lets ticks of 0.02 s pass before looking at where it
 * is.
 */
#include "board/rules/watering_can/WateringCan.h"

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace WateringCanTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// Builds the state list that replaces the shipped hit points: 2 gives
// [{"_type_":"WateringCanState","hp":2}].
std::string HitPoints(int hitPoints) {
    return R"([{"_type_":"WateringCanState","hp":)" + std::to_string(hitPoints) + "}]";
}

// A can over two empty cells; the shipped can starts with 3 hit points and pauses 0.3 s.
class Board : public ElementBoard {
public:
    // Rows are written from the top, so the can starts at (0,2) and the floor is (0,0). The
    // default "[]" keeps the shipped state.
    explicit Board(const std::string& states = "[]")
        : ElementBoard({"W", ".", "."}, {{'W', {"wc", states}}}) {}
    // Returns null once the can has left the board.
    IPiece* Can() const {
        for (IPiece* piece : board->Pieces().IteratePieces())
            if (piece->Definition().Id() == "wc") return piece;
        return nullptr;
    }
    static bool Fixed(const IPiece* can) { return can->States().HasState<PieceGravityBlockingState>(); }
};

TEST(WateringCan, StaysFixedUntilItsLastHitPointThenPausesTheCellBelowAndFalls) {
    Board b;
    ASSERT_TRUE(b.Ready());
    IPiece* can = b.Can();
    const auto* targeted =
        can->States().GetStateImplementing<TargetValueEvaluation::Elements::IWateringCanState>();
    ASSERT_NE(targeted, nullptr) << "auto-targeting reads the can's hit points";
    EXPECT_EQ(targeted->HitPoints(), 3);
    b.Ticks(20);
    EXPECT_EQ(b.At(0, 2), can);
    EXPECT_TRUE(b.Fixed(can));

    b.HitPiece(can);
    b.Ticks(20);
    EXPECT_EQ(can->GetState<WateringCanState>()->HitPoints(), 2);
    EXPECT_EQ(b.At(0, 2), can);

    // Takes the can from 2 to 1. The release and the block on the cell below are both checked
    // before any tick, so they must happen within the hit itself.
    b.HitPiece(can);
    EXPECT_FALSE(b.Fixed(can));
    EXPECT_TRUE(b.board->GetSystem<IGravitySystem>()->IsCellGravityBlocked(b.board->Cells().Get(0, 1)));
    b.Ticks(10); // 0.2 s of the 0.3 s pause
    EXPECT_EQ(b.At(0, 2), can);
    // Brings the total to 70 ticks, or 1.4 s, enough for the rest of the pause and a fall of two
    // cells.
    b.Ticks(60);
    EXPECT_EQ(b.At(0, 0), can);

    b.HitPiece(can);
    EXPECT_TRUE(can->IsDying());
    b.Ticks(20);
    EXPECT_EQ(b.Count("wc"), 0);
}

TEST(WateringCan, EachPointOfDamageIsOneHitAndADyingCanIsNotKilledAgain) {
    Board b(HitPoints(2));
    ASSERT_TRUE(b.Ready());
    IPiece* can = b.Can();
    EXPECT_TRUE(b.Fixed(can));
    int hits = 0, deaths = 0;
    auto hit = can->GetState<WateringCanState>()->HitTaken().Subscribe([&] { ++hits; });
    auto death = can->DeathSequenceStarted().Subscribe([&] { ++deaths; });
    // Two damage in one call goes from 2 through 1 to 0, and HitTaken must fire for each point.
    b.HitPiece(can, 2);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(can->GetState<WateringCanState>()->HitPoints(), 0);
    EXPECT_TRUE(can->IsDying());
    b.HitPiece(can);
    EXPECT_EQ(deaths, 1);
}

TEST(WateringCan, ACanWithOneHitPointFallsFromTheStart) {
    Board b(HitPoints(1));
    ASSERT_TRUE(b.Ready());
    IPiece* can = b.Can();
    EXPECT_FALSE(b.Fixed(can));
    // The pause belongs to the moment of release, so a can that starts free has no blocked cell
    // below it.
    EXPECT_FALSE(b.board->GetSystem<IGravitySystem>()->IsCellGravityBlocked(b.board->Cells().Get(0, 1)));
    b.Ticks(40);
    EXPECT_EQ(b.At(0, 0), can);
}

TEST(WateringCan, ACopyKeepsTheHitPoints) {
    WateringCanState state;
    // 4 differs from the shipped 3, so a copy that fell back to that number would not compare
    // equal.
    state.SetHitPoints(4);
    const auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    // Only the original drops to 3; the comparison fails because the copy holds its own count.
    state.TakeHit();
    EXPECT_FALSE(state.CompareValues(copy.get()));
}

} // namespace
} // namespace WateringCanTest
