// A piece over several cells is drawn over all of them, in the size and the way it faces that the
// level gave it: not on the one cell that holds the piece, and not over a neighbour's cell.

#include "board/engine/grid/BoardLayers.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ShownTextures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace MultiCellPieceViewsTest {
namespace {

using namespace ElementViewsTesting;

struct Footprint {
    std::string name;
    std::string id;
    std::string states;
    int cellsWide;
    int cellsHigh;
};

void PrintTo(const Footprint& piece, std::ostream* out) {
    *out << piece.name;
}

std::string Turned(int rotation) {
    return R"([{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":2},"cr":)" + std::to_string(rotation) +
           "}]";
}

std::string Sized(int index) {
    return R"([{"_type_":"DynamicMultiCellState","i":)" + std::to_string(index) + "}]";
}

class MultiCellPieceViews : public ::testing::TestWithParam<Footprint> {};

TEST_P(MultiCellPieceViews, TheViewCoversItsCellsAndNoOthers) {
    const Footprint& piece = GetParam();
    // The piece from cell (1, 1), with a free ring of cells round it.
    ElementViewsBoard b({"......", "......", "......", ".P....", "......"},
                        {{'P', {{piece.id, piece.states}}}});
    ASSERT_TRUE(b.Ready());
    VisualPiece* view = b.ViewOf(b.PieceAt(1, 1, BoardLayer::Main));
    ASSERT_NE(view, nullptr);
    Engine::GameObject* cameraObject = Engine::GameObject::Create("BoardCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(VisualBoardTesting::ScreenSize / VisualBoardTesting::PixelsPerCell / 2.0f);
    cameraObject->transform()->SetPosition({2.5f, 2.0f, -10.0f});
    b.visualBoard->SetCamera(camera);
    b.Frames(10);

    // Where the view's own pictures are drawn, in screen pixels.
    const auto textures = TexturesOf(*view->gameObject());
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    const Engine::DrawList list = Engine::DrawList::Build();
    for (const auto& command : list.commands) {
        if (command.kind != Engine::DrawCommand::Kind::Geometry || !command.texture ||
            !textures.contains(command.texture.get()))
            continue;
        for (const Engine::DrawVertex& v : command.vertices) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
            bottom = std::min(bottom, v.position.y);
            top = std::max(top, v.position.y);
        }
    }
    // The cells the piece covers run from the lower left corner of (1, 1).
    const auto low = b.visualBoard->BoardPosToScreenPos({0.5f, 0.5f});
    const auto high = b.visualBoard->BoardPosToScreenPos(
        {0.5f + static_cast<float>(piece.cellsWide), 0.5f + static_cast<float>(piece.cellsHigh)});
    b.visualBoard->SetCamera(nullptr);
    Engine::Object::DestroyImmediate(cameraObject);
    ASSERT_LT(left, right) << "nothing drawn";
    const float cell = (high.x - low.x) / static_cast<float>(piece.cellsWide);
    ASSERT_GT(cell, 0.0f);
    // A look's border and its idle may fall short of the edge or pass it a little.
    const float slack = 0.3f * cell;
    EXPECT_NEAR(left, low.x, slack) << "left edge";
    EXPECT_NEAR(right, high.x, slack) << "right edge";
    EXPECT_NEAR(bottom, low.y, slack) << "bottom edge";
    EXPECT_NEAR(top, high.y, slack) << "top edge";
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, MultiCellPieceViews,
    ::testing::Values(Footprint{"Wall", "Wall", "[]", 2, 2}, Footprint{"IceBlock", "IceBlock", "[]", 2, 2},
                      Footprint{"Furnace", "Furnace", R"([{"_type_":"FurnaceState","hp":3}])", 2, 2},
                      Footprint{"MegaMultiColourBlocker", "mmcb",
                                R"([{"_type_":"ColoredItemsState","it":[0,0,0,0]}])", 2, 2},
                      Footprint{"MegaAcorn", "MegaAcorn", "[]", 2, 2},
                      Footprint{"FoldingBlock", "FoldingBlock", "[]", 2, 2},
                      // The big block in each of its sizes: three by two, two by two, one.
                      Footprint{"BigBlockThreeByTwo", "BigBlock", Sized(0), 3, 2},
                      Footprint{"BigBlockTwoByTwo", "BigBlock", Sized(1), 2, 2},
                      Footprint{"BigBlockOne", "BigBlock", Sized(2), 1, 1},
                      // Up, down, left, right: standing on two cells or lying across two.
                      Footprint{"LongBlockUp", "rtb", Turned(0), 1, 2},
                      Footprint{"LongBlockDown", "rtb", Turned(1), 1, 2},
                      Footprint{"LongBlockLeft", "rtb", Turned(2), 2, 1},
                      Footprint{"LongBlockRight", "rtb", Turned(3), 2, 1},
                      Footprint{"SpaceRocketUp", "srk", Turned(0), 1, 2},
                      Footprint{"SpaceRocketDown", "srk", Turned(1), 1, 2},
                      Footprint{"SpaceRocketLeft", "srk", Turned(2), 2, 1},
                      Footprint{"SpaceRocketRight", "srk", Turned(3), 2, 1},
                      Footprint{"GatheringRocketLeft", "srg", Turned(2), 2, 1}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace MultiCellPieceViewsTest
