// An offscreen picture of a 9×9 board in the middle of a cascade; the picture goes to the build
// folder's "screenshots" for a person to look at.

#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace VisualBoardScreenshotTest {
namespace {

using namespace VisualBoardTesting;

int PixelsNear(const Engine::Texture2D& image, Engine::Color colour) {
    const Engine::Color32 c = colour;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Engine::Color32 p = image.GetPixel32(x, y);
            if (std::max({std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b)}) <= 6) ++count;
        }
    }
    return count;
}

TEST(VisualBoardScreenshotTest, EveryColourAndPieceKindShowsMidCascade) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    VisualBoardWorld world;
    VisualSession s(world, "good_9x9", true);
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    s.ClickAt(*s.FindMove());
    for (int i = 0; i < 6; ++i)
        s.Frame();
    ASSERT_TRUE(s.gravity->AnyFalling()) << "the picture should catch pieces in the air";

    std::string error;
    auto image =
        Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), ScreenSize, ScreenSize, error);
    if (!image) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    std::ofstream(artefacts / "visual_board_9x9.png", std::ios::binary) << image->EncodeToPNG();

    // Each normal colour on the board and each other kind shows its own fill somewhere.
    std::map<std::string, Engine::Color> fills;
    for (IPiece* piece : s.board->Pieces().IteratePieces(CellsFilter::AllCells)) {
        const std::string& id = piece->Definition().Id();
        if (const auto* colour = piece->GetState<ColorableState>(); colour != nullptr && id == "n") {
            for (const auto& normal : PlaceholderArt::NormalColours()) {
                if (normal.colors == colour->Colors) fills[normal.name] = normal.fill;
            }
        } else {
            fills[id] = PlaceholderArt::LookOf(id).fill;
        }
    }
    ASSERT_GE(fills.size(), 5u);
    for (const auto& [kind, fill] : fills)
        EXPECT_GT(PixelsNear(*image, fill), 20) << kind;
}

} // namespace
} // namespace VisualBoardScreenshotTest
