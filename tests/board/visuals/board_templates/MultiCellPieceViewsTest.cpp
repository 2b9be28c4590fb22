// The pieces that stand on two by two cells and are drawn by sprites are drawn over all four
// cells, not on the one cell that holds the piece.

#include "board/engine/grid/BoardLayers.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace MultiCellPieceViewsTest {
namespace {

using namespace ElementViewsTesting;

struct TwoByTwo {
    std::string id;
    std::string states = "[]";
};

void PrintTo(const TwoByTwo& piece, std::ostream* out) {
    *out << piece.id;
}

class MultiCellPieceViews : public ::testing::TestWithParam<TwoByTwo> {};

TEST_P(MultiCellPieceViews, TheViewCoversItsFourCells) {
    // The piece from its bottom left cell, two rows up.
    ElementViewsBoard b({"...", "P..", "...", "..."}, {{'P', {{GetParam().id, GetParam().states}}}});
    ASSERT_TRUE(b.Ready());
    b.Frames(2);
    VisualPiece* view = b.ViewOf(b.PieceAt(0, 2, BoardLayer::Main));
    ASSERT_NE(view, nullptr);
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (auto* sprite : view->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>()) {
        if (!sprite->isActiveAndEnabled() || !sprite->sprite()) continue;
        const auto bounds = sprite->bounds();
        left = std::min(left, bounds.min().x);
        bottom = std::min(bottom, bounds.min().y);
        right = std::max(right, bounds.max().x);
        top = std::max(top, bounds.max().y);
    }
    ASSERT_LT(left, right) << "nothing drawn";
    // In cells from the middle of the piece's own: its four cells run from -0.5 to 1.5 each way,
    // and a little inset for the look's border is fine; one cell alone ends at 0.5.
    const auto origin = view->transform()->position();
    const float cell = b.visualBoard->transform()->lossyScale().x;
    EXPECT_LT((left - origin.x) / cell, -0.25f);
    EXPECT_LT((bottom - origin.y) / cell, -0.25f);
    EXPECT_GT((right - origin.x) / cell, 1.25f);
    EXPECT_GT((top - origin.y) / cell, 1.25f);
}

INSTANTIATE_TEST_SUITE_P(TwoByTwo, MultiCellPieceViews,
                         ::testing::Values(TwoByTwo{"Wall"}, TwoByTwo{"IceBlock"},
                                           TwoByTwo{"Furnace", R"([{"_type_":"FurnaceState","hp":3}])"},
                                           TwoByTwo{"mmcb",
                                                    R"([{"_type_":"ColoredItemsState","it":[0,0,0,0]}])"}),
                         [](const auto& info) { return info.param.id; });

} // namespace
} // namespace MultiCellPieceViewsTest
