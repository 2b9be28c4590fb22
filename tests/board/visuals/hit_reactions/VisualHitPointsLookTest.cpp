// The views of pieces of several hits on a real board show the hits they have left: the sturdy
// crate two at first, one after the group beside it is cleared; the wall its four, then three
// after a bomb beside it; the long block and the furnace, placed as the levels place them, count
// down too.

#include "board/visuals/hit_reactions/VisualHitPointsLook.h"

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "tests/board/visuals/board/VisualBoardSession.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <gtest/gtest.h>
#include <string>

namespace VisualHitPointsLookTest {
namespace {

using namespace VisualBoardTesting;

TEST(VisualHitPointsLookTest, ASturdyCrateShowsTheHitsItHasLeft) {
    VisualBoardWorld world;
    VisualSession s(world, "sturdy_crate_6x6", true);
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    VisualPiece* crate = nullptr;
    for (VisualPiece* v : s.visualBoard->IterateVisualPieces())
        if (v->Piece()->Definition().Id() == "Box2") crate = v;
    ASSERT_NE(crate, nullptr);
    auto* look = crate->GetComponent<VisualHitPointsLook>();
    ASSERT_NE(look, nullptr) << "the template carries the look";
    // The list is indexed by the hits left less one: entry 1 is the look for two hits, entry 0 the
    // look for one.
    ASSERT_EQ(look->spritesByHitPoints.size(), 2u);
    // Reads the renderer afresh on each call, so the same lambda serves before and after the hit.
    const auto shown = [&] { return look->spriteRenderer.get()->sprite(); };
    EXPECT_EQ(shown(), look->spritesByHitPoints[1]) << "two hits left";

    // Clears the group beside the crate. The board has to settle before the state and the sprite
    // are read, as the hit comes out of that clearing.
    s.ClickAt({1, 0});
    ASSERT_TRUE(s.Settle());
    ASSERT_EQ(crate->Piece()->GetState<BoardEngine::HealthState>()->HitPoints(), 1);
    EXPECT_EQ(shown(), look->spritesByHitPoints[0]) << "one hit left";
    // Were both entries the same sprite, the checks above would pass even with a look that never
    // changed.
    EXPECT_NE(look->spritesByHitPoints[0], look->spritesByHitPoints[1]);
}

TEST(VisualHitPointsLookTest, AWallShowsTheHitsItHasLeft) {
    VisualBoardWorld world;
    VisualSession s(world, "wall_bomb_one", true);
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    VisualPiece* wall = nullptr;
    for (VisualPiece* v : s.visualBoard->IterateVisualPieces())
        if (v->Piece()->Definition().Id() == "Wall") wall = v;
    ASSERT_NE(wall, nullptr);
    auto* look = wall->GetComponent<VisualHitPointsLook>();
    ASSERT_NE(look, nullptr) << "a wall of four hits looked untouched after three";
    ASSERT_EQ(look->spritesByHitPoints.size(), 4u);
    const auto shown = [&] { return look->spriteRenderer.get()->sprite(); };
    // Four hits left is entry 3; the bomb takes one, which leads to entry 2.
    EXPECT_EQ(shown(), look->spritesByHitPoints[3]) << "four hits left: the wall's own look";

    s.ClickAt({2, 2}); // the bomb beside the wall
    ASSERT_TRUE(s.Settle());
    ASSERT_EQ(wall->Piece()->GetState<BoardEngine::HealthState>()->HitPoints(), 3);
    EXPECT_EQ(shown(), look->spritesByHitPoints[2]) << "three hits left";
    // Guards against neighbouring entries sharing a sprite, which would hide a look that did not
    // change.
    EXPECT_NE(shown(), look->spritesByHitPoints[3]);
}

TEST(VisualHitPointsLookTest, ALongBlockAndAFurnaceCountDownTheHitsTheyHaveLeft) {
    const struct {
        const char* id;
        std::string states;
        // The count expected before the hit. It has to be at least 2, because the check after the
        // hit reads entry `hitPoints - 2`.
        std::int32_t hitPoints;
    } pieces[] = {
        {"rtb", R"([{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":2},"cr":2}])", 2},
        // A level's furnace may start below its full six.
        {"Furnace", R"([{"_type_":"FurnaceState","hp":3}])", 3},
    };
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.id);
        // The last string is row 0, so the piece marked P is the one found at (0, 0).
        ElementViewsTesting::ElementViewsBoard b({"...", "P.."}, {{'P', {{piece.id, piece.states}}}});
        ASSERT_TRUE(b.Ready());
        b.Frames(2);
        VisualPiece* view = b.ViewOf(b.PieceAt(0, 0, BoardEngine::BoardLayer::Main));
        ASSERT_NE(view, nullptr);
        auto* look = view->GetComponent<VisualHitPointsLook>();
        ASSERT_NE(look, nullptr) << "a hit left the look as it was";
        // A lower bound, not an exact size: a furnace placed with three hits may still carry looks
        // for its full six.
        ASSERT_GE(look->spritesByHitPoints.size(), static_cast<std::size_t>(piece.hitPoints));
        const auto shown = [&] { return look->spriteRenderer.get()->sprite(); };
        // The block starts at entry 1 and drops to 0; the furnace starts at entry 2 and drops to
        // 1, so a look that assumed full hit points would fail here.
        EXPECT_EQ(shown(), look->spritesByHitPoints[static_cast<std::size_t>(piece.hitPoints - 1)]);
        b.Hit(0, 0);
        b.Ticks(3);
        EXPECT_EQ(shown(), look->spritesByHitPoints[static_cast<std::size_t>(piece.hitPoints - 2)])
            << "one hit fewer";
    }
}

} // namespace
} // namespace VisualHitPointsLookTest
