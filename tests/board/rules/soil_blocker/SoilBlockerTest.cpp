/*
 * Hits soil pieces on small boards and checks which pieces of a group start dying, with what
 * delay, and when they leave the board. Soil writes the level record that puts a piece into a
 * group, ElementBoard loads it, and a hit on one piece takes its whole group along. The delays are
 * worked out during the hit, so the tests read them before any tick; the ticks that follow, 0.02 s
 * each, let them run out.
 */
#include "board/rules/soil_blocker/SoilBlocker.h"

#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace SoilBlockerTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// The shipped soil: initial delay 0.1 s, 0.1 s a ring, speed modifier 0.5, final wait 0.1 s.
std::string Soil(int group, const std::string& delay = "") {
    // The delay is pasted in as raw text, so a test can also write a value the loader has to
    // refuse; when empty, the field is left out. Soil(3, "0.3") gives group 3 with a dd of 0.3.
    return R"([{"_type_":"SoilBlockerState","sbid":)" + std::to_string(group) +
           (delay.empty() ? "" : ",\"dd\":" + delay) + "}]";
}

// Call it only for a cell that holds a soil piece, as neither lookup is checked for null.
float DelayAt(const ElementBoard& b, std::int32_t x, std::int32_t y) {
    return b.At(x, y)->States().GetState<SoilBlockerState>()->DeathDelay();
}

TEST(SoilBlocker, TheWaveSpreadsInRingsDiagonalsIncluded) {
    // The first string is the top row, so the hit at (0, 0) lands on the bottom left piece.
    ElementBoard b({"..bb", ".b..", "a..."}, {{'a', {"csb", Soil(0)}}, {'b', {"csb", Soil(0)}}});
    ASSERT_TRUE(b.Ready());
    b.Hit(0, 0);
    EXPECT_FLOAT_EQ(DelayAt(b, 0, 0), 0.1f);
    EXPECT_FLOAT_EQ(DelayAt(b, 1, 1), 0.1f + 0.1f) << "a diagonal is ring 1";
    // Ring n adds 0.1 * n / (1 + 0.5 * (n - 1)): ring 2 comes to 0.233 s and ring 3 to 0.25 s, so
    // the wave speeds up on its way out.
    EXPECT_FLOAT_EQ(DelayAt(b, 2, 2), 0.1f + 0.1f / 1.5f * 2.0f);
    EXPECT_FLOAT_EQ(DelayAt(b, 3, 2), 0.1f + 0.1f / 2.0f * 3.0f);
    for (std::int32_t x : {1, 2, 3})
        EXPECT_TRUE(b.At(x, x == 1 ? 1 : 2)->IsDying());
    b.Ticks(9);
    EXPECT_EQ(b.Count("csb"), 4) << "each piece waits its delay, then the final wait";
    // 13 ticks are 0.26 s, past the hit piece's 0.1 + 0.1 s but short of ring 1's 0.2 + 0.1 s.
    b.Ticks(4);
    EXPECT_EQ(b.Count("csb"), 3) << "the hit piece goes first";
    b.Ticks(11);
    EXPECT_EQ(b.Count("csb"), 0);
}

// The hit piece starts dying before the wave is worked out, so it keeps the delay the level gave
// it; the wave still writes its own value for it.
TEST(SoilBlocker, AOnePieceGroupWaitsItsDelaysAndSignalsRemovalOnce) {
    ElementBoard b({"a"}, {{'a', {"csb", Soil(3, "0.3")}}});
    ASSERT_TRUE(b.Ready());
    int removing = 0;
    auto s =
        b.At(0, 0)->States().GetState<SoilBlockerState>()->IsBeingRemoved().Subscribe([&] { ++removing; });
    b.Hit(0, 0);
    EXPECT_FLOAT_EQ(DelayAt(b, 0, 0), 0.1f);
    EXPECT_TRUE(b.At(0, 0)->Busyness().IsBusyWith<SoilBlocker::SoilBusyState>());
    // 10 ticks are 0.2 s: had the piece waited the 0.1 s the wave wrote, it would have signalled
    // by now.
    b.Ticks(10);
    EXPECT_EQ(removing, 0);
    b.Ticks(6);
    EXPECT_EQ(removing, 1) << "one step before the delay ends";
    EXPECT_EQ(b.Count("csb"), 1) << "the final wait is still to come";
    b.Ticks(10);
    EXPECT_EQ(b.Count("csb"), 0);
    EXPECT_EQ(removing, 1);
}

TEST(SoilBlocker, NeighbouringGroupsStaySeparate) {
    ElementBoard b({"ab"}, {{'a', {"csb", Soil(0)}}, {'b', {"csb", Soil(1)}}});
    ASSERT_TRUE(b.Ready());
    b.Hit(0, 0);
    EXPECT_TRUE(b.At(0, 0)->IsDying());
    EXPECT_FALSE(b.At(1, 0)->IsDying());
    EXPECT_TRUE(b.board->GetSystem<SoilBlockerSystem>()->Groups().IsGroupAlive(1));
    // The group counts as dead from the hit on, before its piece has left the board.
    EXPECT_FALSE(b.board->GetSystem<SoilBlockerSystem>()->Groups().IsGroupAlive(0));
}

// The wave ends where it reaches nothing: a split group, or an id used again after its group
// broke, whose counter still holds the broken pieces.
TEST(SoilBlocker, UnreachedPiecesGoWithTheGroupAtTheInitialDelay) {
    ElementBoard b({"a.a", "..."}, {{'a', {"csb", Soil(0)}}});
    ASSERT_TRUE(b.Ready());
    b.Hit(0, 1);
    EXPECT_TRUE(b.At(2, 1)->IsDying());
    EXPECT_FLOAT_EQ(DelayAt(b, 2, 1), 0.1f);
    b.Ticks(20);
    EXPECT_EQ(b.Count("csb"), 0);

    // Created without a level record, the piece lands in group 0, where two broken pieces and this
    // one make a size of 3.
    IPiece* again = b.Create("csb", Coord(1, 0));
    ASSERT_NE(again, nullptr);
    auto& groups = b.board->GetSystem<SoilBlockerSystem>()->Groups();
    EXPECT_TRUE(groups.IsGroupAlive(0));
    EXPECT_EQ(groups.GetGroupSize(0), 3);
    b.Hit(1, 0);
    EXPECT_TRUE(again->IsDying());
    EXPECT_FALSE(groups.IsGroupAlive(0));
}

TEST(SoilBlocker, HostileRecordsAreRefused) {
    for (const std::string& record :
         {Soil(0, "-1"), Soil(0, "1e9"), std::string(R"([{"_type_":"SoilBlockerState","sbid":"x"}])")}) {
        // Has to exist before the board, which loads the record while it is being constructed.
        TestSupport::LogCapture log;
        ElementBoard b({"a"}, {{'a', {"csb", record}}});
        EXPECT_FALSE(b.Ready()) << record;
        EXPECT_FALSE(log.Errors().empty()) << record;
    }
}

TEST(SoilBlocker, GetGroupOfAnUnknownIdIsEmptyAndUnstored) {
    SoilBlockerGroups groups;
    EXPECT_EQ(groups.GetGroup(9).Count(), 0);
    EXPECT_FALSE(groups.IsGroupAlive(9));
}

} // namespace
} // namespace SoilBlockerTest
