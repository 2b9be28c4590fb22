// An offscreen picture of the failed view, compared with its fixture within a tolerance; the
// actual picture goes to the build folder's "screenshots" for a person to look at.

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_flow/FailedFlow.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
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

namespace FailedViewScreenshotTest {

using namespace KorvaneModules;

constexpr int kWidth = 180;
constexpr int kHeight = 390;

TEST(FailedViewScreenshotTest, TheFailedViewWithItsEmbeddedPreLevelView) {
    // Declared before ui and the view, so it is destroyed after them.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    // With 0 as the last argument, a driver already chosen in the environment is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Screen::SetResolution(kWidth, kHeight);
    Client::LevelEndFlow::FailedViewAssetModel assets;
    std::shared_ptr<Client::LevelEndFlow::IFailedView> view = assets.CreateFailedView();
    // The view is shown without its flow and no button is pressed, so the collaborators can be
    // left null. The default context stands for a view outside any level session.
    view->Initialize({}, nullptr, nullptr, nullptr,
                     Client::LevelPlayingContext::CurrentLevelPlayingContextGetter::DefaultContext());
    // Level 23 is filled in before the view is shown, so the one frame below already draws it.
    view->RefreshPreLevelView({23, {}});
    ui.viewPresenter->ShowInstantly(view);
    player.Step(1.0 / 60);

    TestSupport::ExpectScreenMatches("game/screenshots", "failed_view.png", kWidth, kHeight);
    // The view is removed by hand, with a frame to complete the removal while the player and ui
    // still exist.
    Engine::Object::Destroy(view->ViewGameObject());
    player.Step(1.0 / 60);
}

} // namespace FailedViewScreenshotTest
