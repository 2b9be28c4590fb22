#include "tests/board/rules/power/PowerFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace RocketHeadReleaseTest {
namespace {

using namespace BoardEngine;
using PowerTestSupport::PowerBoard;

struct StopCase {
    std::string name;
    float unitsPerSec; // the fixture steps a quarter second
    std::int32_t maxDistance;
    std::int32_t columns;
    std::int32_t firstUnreached; // first cell of the right head's line that is never hit
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class RocketHeadReleaseTest : public ::testing::TestWithParam<StopCase> {};

// Every head locks its whole line when it starts and unlocks cells as it passes them; whatever it
// never reaches must be given back when it stops, however it stops.
TEST_P(RocketHeadReleaseTest, AStoppedHeadLeavesNoPieceOfItsLineLocked) {
    const StopCase& c = GetParam();
    PowerBoard f(c.columns, 1);
    f.rocket->rocketConfiguration.unitsPerSec = c.unitsPerSec;
    f.rocket->rocketConfiguration.maxDistance = c.maxDistance;
    f.FillWith("n");
    f.board->Pieces().Remove(f.board->Pieces().GetMainPieceAt(Coord(0, 0)));
    IPiece* rocket = f.Put("h", Coord(0, 0));
    rocket->GetState<LineAttackFormation::State>()->SetDirection(LineAttackFormation::Direction::Horizontal);
    IPiece* unreached = f.board->Pieces().GetMainPieceAt(Coord(c.firstUnreached, 0));
    IPiece* lastReached = f.board->Pieces().GetMainPieceAt(Coord(c.firstUnreached - 1, 0));
    ASSERT_NE(unreached, nullptr);

    rocket->Die();
    const auto heads = rocket->Busyness().Get<ActiveRocketState>()->GetHeads();
    EXPECT_TRUE(unreached->IsBusy()) << "locked when the head started";
    f.TickUntilLogicEnds();

    ASSERT_FALSE(f.board->IsLogicRunning());
    EXPECT_NE(f.HitTick(lastReached), -1);
    EXPECT_EQ(f.HitTick(unreached), -1);
    std::string stillBusy;
    for (IPiece* piece : f.board->Pieces().IteratePieces())
        if (piece->IsBusy()) stillBusy += piece->Cell()->coord().ToString() + " ";
    EXPECT_EQ(stillBusy, "") << "pieces left locked: the board would never settle";
    ASSERT_EQ(heads.size(), 2u);
    for (const auto& head : heads)
        EXPECT_TRUE(head->IsStopped);
    EXPECT_FALSE(f.moves->IsBlockingMoves());
}

INSTANTIATE_TEST_SUITE_P(
    Stops, RocketHeadReleaseTest,
    ::testing::Values(
        // A quarter cell per tick: about four cells flown when the 4.5 s cap cuts it.
        StopCase{"SlowHeadCutByTheTimeCap", 1.0f, 30, 30, 5},
        // Whole cells per tick: the distance check ends the flight before the last cells are passed.
        StopCase{"OneCellPerTick", 4.0f, 10, 12, 9}, StopCase{"FourCellsPerTick", 16.0f, 10, 12, 8}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

} // namespace
} // namespace RocketHeadReleaseTest
