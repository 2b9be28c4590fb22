// Offscreen pictures of the power-piece views at rest and of a combo mid-merge; the pictures go
// to the build folder's "screenshots" for a person to look at.

#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace PowerPieceScreenshotTest {
namespace {

using namespace VisualBoardTesting;

// Counts the pixels whose red, green and blue each lie within 6 of the wanted colour; alpha is not
// compared. For a fill of 200, 100, 50 a pixel of 206, 94, 50 counts and one of 207, 100, 50 does
// not.
int PixelsNear(const Engine::Texture2D& image, Engine::Color colour) {
    const Engine::Color32 c = colour;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Engine::Color32 p = image.GetPixel32(x, y);
            if (std::max({std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b)}) <= 6) ++count;
        }
    return count;
}

// Returns null, with the reason in error and no file written, when the renderer gives no image;
// otherwise the caller measures the same image that was saved.
std::shared_ptr<Engine::Texture2D> Picture(const char* name, std::string& error) {
    auto image =
        Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), ScreenSize, ScreenSize, error);
    if (!image) return nullptr;
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    std::ofstream(artefacts / name, std::ios::binary) << image->EncodeToPNG();
    return image;
}

TEST(PowerPieceScreenshotTest, EveryPowerPieceViewShowsAtRest) {
    // The last argument 0 leaves a driver already set in the environment alone, so a run can
    // choose its own.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    VisualBoardWorld world;
    VisualSession s(world, "power_pieces_apart", true);
    ASSERT_TRUE(s.Settle());
    for (int i = 0; i < 40; ++i)
        s.Frame();
    std::string error;
    auto image = Picture("power_pieces_at_rest.png", error);
    // The skip also leaves the test body, so the dereference below has an image.
    if (!image) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    for (const char* id : {"m", "h", "b", "p"})
        EXPECT_GT(PixelsNear(*image, PlaceholderArt::LookOf(id).fill), 20)
            << id << " is drawn by its skeleton";
}

TEST(PowerPieceScreenshotTest, ABombPairShowsItsMerge) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    VisualBoardWorld world;
    VisualSession s(world, "power_combo_bombs", true);
    ASSERT_TRUE(s.Settle());
    s.ClickAt({3, 3});
    // A fixed count of frames, not Settle, since settling would play past the merge this picture
    // is meant to catch.
    for (int i = 0; i < 30; ++i)
        s.Frame();
    std::string error;
    auto image = Picture("bomb_combo_merge.png", error);
    if (!image) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    EXPECT_GT(PixelsNear(*image, PlaceholderArt::LookOf("b").fill), 20) << "the merging bomb is on screen";
}

} // namespace
} // namespace PowerPieceScreenshotTest
