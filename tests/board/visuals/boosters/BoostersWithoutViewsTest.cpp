// Each booster a player uses in a level, used on the drawn board and then on the board alone at
// the same tick: the two boards stay equal tick for tick, so a bot's play keeps a player's timing.

#include "board/rules/boosters/BoosterHitLine.h"
#include "board/rules/boosters/BoosterHitSingle.h"
#include "board/rules/boosters/BoosterLightning.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "core/fibers/FiberCtrl.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace BoostersWithoutViewsTest {
namespace {

using namespace VisualBoardTesting;

struct Case {
    const char* booster;
    Coord at;
};

// Settles the board, uses the booster at the session's next tick and plays until the board has
// settled again; returns the tick the booster was used before.
std::int32_t UseAndSettle(VisualSession& s, const Case& c, std::int32_t usedAt = -1) {
    if (usedAt < 0) {
        if (!s.Settle()) return -1;
        usedAt = s.board->FrameCount();
    }
    while (s.board->FrameCount() < usedAt)
        s.Frame();
    s.board->RunLogic(s.board->GetSystem<BoosterSystem>()->CheckAndRunBooster(c.booster, c.at));
    return usedAt;
}

TEST(BoostersWithoutViews, EachBoosterPlaysTickForTickWithoutTheViews) {
    VisualBoardWorld world(
        {"BoosterSettings", "LightningSettings", "TargetEvaluatorSettings", "ShuffleSettings"});
    Fibers::FiberCtrl::AttachTo(world.player);
    const Case cases[] = {
        {BoosterLightning::ID, Coord(2, 3)},        {BoosterHitSingle::BoosterId, Coord(3, 3)},
        {BoosterHitColumn::BoosterId, Coord(3, 3)}, {BoosterHitRow::BoosterId, Coord(3, 3)},
        {BoosterShuffle::ID, Coord(3, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.booster);
        std::vector<std::uint64_t> drawn;
        std::int32_t usedAt = -1;
        {
            VisualSession played(world, "power_pieces_apart", true);
            ASSERT_TRUE(played.Ready());
            usedAt = UseAndSettle(played, c);
            ASSERT_GE(usedAt, 0);
            const std::size_t before = played.hashes.size();
            // Past the use's first frames, whatever the booster waits, then to a settled board.
            for (int i = 0; i < 20; ++i)
                played.Frame();
            ASSERT_TRUE(played.Settle());
            for (int i = 0; i < 20; ++i)
                played.Frame();
            ASSERT_NE(played.hashes[before - 1], played.hashes.back()) << "the booster changed the board";
            drawn = played.hashes;
        }
        VisualSession alone(world, "power_pieces_apart", false);
        ASSERT_TRUE(alone.Ready());
        UseAndSettle(alone, c, usedAt);
        while (alone.hashes.size() < drawn.size())
            alone.Frame();
        std::size_t same = 0;
        while (same < drawn.size() && alone.hashes[same] == drawn[same])
            ++same;
        EXPECT_EQ(same, drawn.size()) << "the bare board parts from the drawn one at tick " << same + 1;
    }
    Fibers::FiberCtrl::Detach();
}

} // namespace
} // namespace BoostersWithoutViewsTest
