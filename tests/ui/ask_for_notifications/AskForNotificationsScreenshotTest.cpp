// An offscreen picture of the notification prompt, compared with its fixture within a tolerance;
// the actual picture goes to the build folder's "screenshots" for a person to look at.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/support/ScreenshotCompare.h"
#include "ui/ask_for_notifications/AskForNotificationsControllers.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace AskForNotificationsScreenshotTest {

namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 390;

TEST(AskForNotificationsScreenshotTest, ThePromptWithItsThreeControls) {
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Screen::SetResolution(kWidth, kHeight);
    KorvaneModules::AskForNotifications::AssetModel assets;
    auto view = assets.CreateAskForNotificationsView();
    ASSERT_NE(view, nullptr);
    ui.viewPresenter->ShowInstantly(view);
    player.Step(1.0 / 60);

    TestSupport::ExpectScreenMatches("ui/screenshots", "ask_for_notifications_view.png", kWidth, kHeight);
    Engine::Object::Destroy(view->ViewGameObject());
    player.Step(1.0 / 60);
}

} // namespace

} // namespace AskForNotificationsScreenshotTest
