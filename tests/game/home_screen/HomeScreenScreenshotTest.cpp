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
#include "tests/support/ScreenshotCompare.h"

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

// Passes the same constants that set the screen resolution, so the laid-out screen and the
// compared picture share one size, 180 by 390.
void ExpectScreen(const std::string& name) {
    TestSupport::ExpectScreenMatches("game/screenshots", name, kWidth, kHeight);
}

class HomeScreenScreenshotTest : public ::testing::Test {
protected:
    // Both members are already built when this body runs, so the composer is created before the
    // resolution is set and before the fiber control is attached.
    HomeScreenScreenshotTest() {
        // The final 0 keeps a driver already set in the environment; offscreen applies only when
        // the variable is unset, so no display is needed by default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        Fibers::FiberCtrl::AttachTo(player);
    }
    // Runs before the members are destroyed, so the fiber control lets go of the player while it
    // still exists.
    ~HomeScreenScreenshotTest() override { Fibers::FiberCtrl::Detach(); }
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
