// Whole rows of a board can be portal cells, so a portal's mark must leave the piece in it as the
// first thing one reads: its shape and colour exactly as on a plain cell. An offscreen picture of
// every colour on a plain cell, an entrance and an exit goes to the build folder's "screenshots".

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICellTraitsCollection.h"
#include "board/engine/grid/ICells.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/portals/PortalsPlaceholderTemplate.h"
#include "board/visuals/portals/VisualPortalSystem.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace PortalMarksLookTest {
namespace {

using namespace ElementViewsTesting;

constexpr int Size = VisualBoardTesting::ScreenSize;
// Large enough for a piece's rim and a mark at the cell's edge to be pixels of their own.
constexpr float Cell = 40.0f;
constexpr std::int32_t PlainRow = 8, EntryRow = 7, ExitRow = 6;

Placed Coloured(MatchColors colour) {
    return {"n", R"([{"_type_":"ColorableState","hp":)" + std::to_string(static_cast<int>(colour)) + "}]"};
}

bool Near(Engine::Color32 a, Engine::Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 8;
}

struct Pixel {
    int x, y;
};

class PortalMarks : public ::testing::Test {
protected:
    // The top row plain, the next one entrances, the one below exits, a column per colour; as high
    // on the board as a level's top rows, where the pieces stand furthest back.
    PortalMarks()
        : b({"rubyko", "rubyko", "rubyko", "......", "......", "......", "......", "......", "......"},
            {{'r', {Coloured(MatchColors::Red)}},
             {'u', {Coloured(MatchColors::Purple)}},
             {'b', {Coloured(MatchColors::Blue)}},
             {'y', {Coloured(MatchColors::Yellow)}},
             {'k', {Coloured(MatchColors::Pink)}},
             {'o', {Coloured(MatchColors::Orange)}}}) {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_TRUE(b.Ready());
        for (std::int32_t x = 0; x < 6; ++x) {
            Portal({x, EntryRow}, true, false);
            Portal({x, ExitRow}, false, true);
        }
        auto* portals = b.root->GetComponent<VisualPortalSystem>();
        ASSERT_NE(portals, nullptr);
        portals->Initialize(*b.board, *b.visualBoard);
        cameraObject = Engine::GameObject::Create("BoardCamera");
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(Size / Cell / 2.0f);
        camera->SetBackgroundColor(Engine::Color(0.12f, 0.14f, 0.2f));
        cameraObject->transform()->SetPosition({2.5f, static_cast<float>(EntryRow), -10.0f});
        b.visualBoard->SetCamera(camera);
        b.Frames(5);
    }
    void TearDown() override {
        if (cameraObject != nullptr) Engine::Object::DestroyImmediate(cameraObject);
    }
    void Portal(Coord at, bool source, bool destination) {
        auto trait = std::make_shared<CellTraitPortal>();
        trait->IsSource = source;
        trait->IsDestination = destination;
        b.board->Cells().Get(at, CellsFilter::AllCells)->Traits().Add(trait);
    }
    std::shared_ptr<Engine::Texture2D> Render() {
        return Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), Size, Size, error);
    }
    // The pixels the piece's view alone accounts for.
    std::vector<Pixel> Footprint(const Engine::Texture2D& image, std::int32_t x, std::int32_t y) {
        Engine::GameObject* view = b.ViewOf(b.PieceAt(x, y, BoardLayer::Main))->gameObject();
        view->SetActive(false);
        const auto without = Render();
        view->SetActive(true);
        std::vector<Pixel> own;
        for (int py = 0; py < Size; ++py)
            for (int px = 0; px < Size; ++px)
                if (image.GetPixel32(px, py) != without->GetPixel32(px, py)) own.push_back({px, py});
        return own;
    }
    static std::pair<int, int> Centre(const std::vector<Pixel>& pixels) {
        int minX = Size, maxX = 0, minY = Size, maxY = 0;
        for (const Pixel& p : pixels) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        return {(minX + maxX) / 2, (minY + maxY) / 2};
    }

    ElementViewsBoard b;
    Engine::GameObject* cameraObject = nullptr;
    std::string error;
};

TEST_F(PortalMarks, APieceOnAPortalIsDrawnAsOnAPlainCellAndTheMarksShowAroundIt) {
    auto image = Render();
    if (!image) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    std::ofstream(artefacts / "portal_marks.png", std::ios::binary) << image->EncodeToPNG();

    const auto& colours = PlaceholderArt::NormalColours();
    for (std::int32_t x = 0; x < 6; ++x) {
        SCOPED_TRACE(colours[static_cast<std::size_t>(x)].name);
        const std::vector<Pixel> plain = Footprint(*image, x, PlainRow);
        ASSERT_GT(plain.size(), 200u);
        const auto [plainX, plainY] = Centre(plain);
        // The same piece one and two cells down, found where its own pixels lie.
        const struct {
            const char* mark;
            std::int32_t y;
        } portals[] = {{"entrance", EntryRow}, {"exit", ExitRow}};
        std::vector<std::pair<int, int>> centres;
        for (const auto& portal : portals) {
            SCOPED_TRACE(portal.mark);
            const auto [cx, cy] = Centre(Footprint(*image, x, portal.y));
            const int dx = static_cast<int>(std::lround((cx - plainX) / Cell) * Cell);
            const int dy = static_cast<int>(std::lround((cy - plainY) / Cell) * Cell);
            ASSERT_EQ(dx, 0);
            ASSERT_EQ(std::abs(dy), static_cast<int>(Cell * static_cast<float>(PlainRow - portal.y)));
            std::size_t changed = 0;
            for (const Pixel& p : plain)
                if (!Near(image->GetPixel32(p.x, p.y), image->GetPixel32(p.x + dx, p.y + dy))) ++changed;
            EXPECT_LE(changed, plain.size() / 50) << "of the piece's " << plain.size() << " pixels";
            centres.emplace_back(plainX + dx, plainY + dy);
        }
        // Around the piece each portal cell shows its mark, and the two marks differ.
        const int half = static_cast<int>(Cell / 2) - 1;
        const auto cellDiffers = [&](std::pair<int, int> a, std::pair<int, int> c) {
            int count = 0;
            for (int oy = -half; oy <= half; ++oy)
                for (int ox = -half; ox <= half; ++ox)
                    if (!Near(image->GetPixel32(a.first + ox, a.second + oy),
                              image->GetPixel32(c.first + ox, c.second + oy)))
                        ++count;
            return count;
        };
        EXPECT_GT(cellDiffers({plainX, plainY}, centres[0]), 60) << "the entrance's mark";
        EXPECT_GT(cellDiffers({plainX, plainY}, centres[1]), 60) << "the exit's mark";
        EXPECT_GT(cellDiffers(centres[0], centres[1]), 60) << "an entrance against an exit";
    }
}

// An exit on a cell inside a piece of several cells (a wall's, between its bricks) read as a crack
// in it: the mark is drawn only while no such piece covers its cell, and shows once it is gone.
TEST(PortalMarksUnderBlocks, AMarkInsideAPieceOfSeveralCellsShowsOnlyOnceThePieceIsGone) {
    // The wall stands on (0,1) to (1,2).
    ElementViewsBoard b({"....", "....", "w...", "...."}, {{'w', {{"Wall"}}}});
    ASSERT_TRUE(b.Ready());
    const Coord inside{0, 1}, top{1, 2}, beside{2, 1};
    for (const Coord at : {inside, top, beside}) {
        auto trait = std::make_shared<CellTraitPortal>();
        trait->IsDestination = true;
        b.board->Cells().Get(at, CellsFilter::AllCells)->Traits().Add(trait);
    }
    auto* portals = b.root->GetComponent<VisualPortalSystem>();
    ASSERT_NE(portals, nullptr);
    portals->Initialize(*b.board, *b.visualBoard);
    b.Frames(2);
    const auto shown = [&](Coord at) {
        return portals->ExitPortalAnimators().at(at)->gameObject()->activeSelf();
    };
    EXPECT_FALSE(shown(inside));
    EXPECT_FALSE(shown(top));
    EXPECT_TRUE(shown(beside)) << "a mark beside the wall";
    for (int hit = 0; hit < 4 && b.PieceAt(0, 1, BoardLayer::Main) != nullptr; ++hit) {
        b.Hit(0, 1);
        b.Ticks(50);
    }
    ASSERT_EQ(b.PieceAt(0, 1, BoardLayer::Main), nullptr) << "the wall still stands";
    b.Frames(2);
    EXPECT_TRUE(shown(inside));
    EXPECT_TRUE(shown(top));
}

TEST(PortalMarkColours, NoPieceHasThemAndTheyDifferFromEachOther) {
    const auto apart = [](Engine::Color a, Engine::Color c) {
        return std::max({std::abs(a.r - c.r), std::abs(a.g - c.g), std::abs(a.b - c.b)});
    };
    using PortalsPlaceholderTemplate::EntryTint, PortalsPlaceholderTemplate::ExitTint;
    for (const PlaceholderArt::NormalColour& colour : PlaceholderArt::NormalColours()) {
        EXPECT_GT(apart(EntryTint, colour.fill), 0.3f) << colour.name;
        EXPECT_GT(apart(ExitTint, colour.fill), 0.3f) << colour.name;
    }
    EXPECT_GT(apart(EntryTint, ExitTint), 0.3f);
}

} // namespace
} // namespace PortalMarksLookTest
