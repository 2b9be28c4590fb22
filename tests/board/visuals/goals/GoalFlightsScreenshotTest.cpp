// An offscreen picture of a 9×9 board just after a cluster was cleared: the tiled board, the goal
// panel's slot and the goal pieces in the air. The picture goes to the build folder's
// "screenshots" for a person to look at.

#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/goals/GoalVisualsSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace GoalFlightsScreenshotTest {
namespace {

using namespace GoalVisualsTesting;

int PixelsNear(const Engine::Texture2D& image, Engine::Color colour, int x0, int x1) {
    const Engine::Color32 c = colour;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            const Engine::Color32 p = image.GetPixel32(x, y);
            if (std::max({std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b)}) <= 8) ++count;
        }
    }
    return count;
}

TEST(GoalFlightsScreenshotTest, TheBoardTheSlotAndFlightsInTheAirShow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GoalVisualsWorld world;
    GoalSession s(world, "good_9x9");
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    s.ClickAt(*s.FindMove());
    for (int i = 0; i < 12; ++i)
        s.Frame();
    ASSERT_TRUE(s.visuals->IsGoalsAnimating()) << "the picture should catch goal pieces in the air";

    std::string error;
    const int width = world.shape.screenWidth, height = world.shape.screenHeight;
    auto image = Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), width, height, error);
    if (!image) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    std::ofstream(artefacts / "goal_flights_9x9.png", std::ios::binary) << image->EncodeToPNG();

    // The slot's normal-piece picture stands in the panel's column at the left edge, and the
    // board's pieces to its right.
    int panel = 0, board = 0;
    for (const auto& colour : PlaceholderArt::NormalColours()) {
        panel += PixelsNear(*image, colour.fill, 0, 110);
        board += PixelsNear(*image, colour.fill, 130, width);
    }
    EXPECT_GT(panel, 200);
    EXPECT_GT(board, 5000);
}

} // namespace
} // namespace GoalFlightsScreenshotTest
