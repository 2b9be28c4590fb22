// An offscreen picture of the home screen as the home tab shows it, compared with its fixture
// within a tolerance; the actual picture goes to the build folder's "screenshots".

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/home_screen/MainView.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace HomeScreenScreenshotTest {

using namespace Client::MainFlow;
using Client::MapElementsVisuals::MapLevelDifficulty;

constexpr int kWidth = 180;
constexpr int kHeight = 390;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void ExpectScreen(const std::string& name) {
    const Engine::DrawList list = Engine::DrawList::Build();
    std::string error;
    auto actual = Engine::SdlSceneRenderer::RenderToTexture(list, kWidth, kHeight, error);
    if (!actual) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    std::ofstream(artefacts / name, std::ios::binary) << actual->EncodeToPNG();

    const auto expectedPath = std::filesystem::path(BRISEVALE_FIXTURES_DIR) / "game/screenshots" / name;
    Engine::Texture2D expected(1, 1);
    ASSERT_TRUE(expected.LoadImage(ReadFile(expectedPath))) << expectedPath;
    ASSERT_EQ(expected.width(), kWidth);
    ASSERT_EQ(expected.height(), kHeight);
    // Text rasterising may differ by a shade between library versions.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Engine::Color32 a = actual->GetPixel32(x, y);
            const Engine::Color32 e = expected.GetPixel32(x, y);
            if (std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)}) > 24) ++differing;
        }
    }
    EXPECT_LE(differing, kWidth * kHeight / 200) << "see " << (artefacts / name);
}

class HomeScreenScreenshotTest : public ::testing::Test {
protected:
    HomeScreenScreenshotTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        Fibers::FiberCtrl::AttachTo(player);
        Engine::ObjectTemplates::Clear();
    }
    ~HomeScreenScreenshotTest() override {
        Engine::ObjectTemplates::Clear();
        Fibers::FiberCtrl::Detach();
        Fibers::FiberCtrl::ResetInstance();
    }
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
};

TEST_F(HomeScreenScreenshotTest, TheHomeScreenWithAHardNextLevel) {
    auto view = MainFlowAssets().CreateMainView();
    MainViewData data;
    data.Level = LevelButtonViewData{12, true, MapLevelDifficulty::Hard, LevelRewardMultiplier(2)};
    data.Story = StoryButtonViewData{2, 3, 5, false, {}};
    view->Refresh(data);
    ui.viewPresenter->ShowInstantly(view);
    player.Step(1.0 / 60);
    ExpectScreen("home_screen.png");
}

} // namespace HomeScreenScreenshotTest
