// An offscreen picture of the lives screen, compared with its fixture within a tolerance; the
// actual picture goes to the build folder's "screenshots" for a person to look at.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/localization/L.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_flow/LivesRefill.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/support/FixedTranslations.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace LivesViewScreenshotTest {

using namespace KorvaneModules;

// The same two sizes set the screen resolution and the expected size passed to the comparison, so
// the two can't drift apart.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

TEST(LivesViewScreenshotTest, TheLivesScreenWhileALifeRegenerates) {
    // The coin that the price label draws inline.
    TestSupport::ResourceRoot resources("resources",
                                        {"RichText/DefaultSpriteAsset.json", "RichText/Currency_Coin.png"});
    // Declared before the UI composer, so it is destroyed after it.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    // The last argument, 0, keeps a video driver already set in the environment; offscreen is only
    // the fallback.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Screen::SetResolution(kWidth, kHeight);
    L::SetRuntime(std::make_shared<UiWidgetTests::FixedTranslations>());
    Client::LivesRefill::AssetModel assets;
    std::shared_ptr<Client::LivesRefill::ILivesView> view = assets.CreateLivesView();
    ASSERT_NE(view, nullptr);
    Client::LivesRefill::LivesViewData data;
    // Two of five lives leaves the count below the maximum, so the picture has a regeneration
    // countdown to show.
    data.CurrentAmountOfLives = 2;
    data.MaxAmountOfLives = 5;
    data.LivesRegenerationTimeLeft = 1500;
    data.LivesRefillCost = 1200;
    view->Refresh(data);
    ui.viewPresenter->ShowInstantly(view);
    // One step runs a frame with the view in place before the screen is compared.
    player.Step(1.0 / 60);

    TestSupport::ExpectScreenMatches("game/screenshots", "lives_view.png", kWidth, kHeight);
    // The view is destroyed and a further frame is run while the player and the UI are still
    // alive, so the teardown doesn't fall to their destructors.
    Engine::Object::Destroy(view->ViewGameObject());
    player.Step(1.0 / 60);
}

} // namespace LivesViewScreenshotTest
