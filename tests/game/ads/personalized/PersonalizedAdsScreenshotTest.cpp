// The settings screen with its personalized-ads button, the check mark on (every purpose granted),
// drawn offscreen and compared with a fixture within a tolerance.

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/ads/personalized/PersonalizedAds.h"
#include "game/settings/SettingsView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace PersonalizedAdsScreenshotTest {

namespace {

namespace K = KorvaneModules;

// The same pair sets the screen's resolution and is handed to the comparison, so a change here
// also needs a fixture of the new size.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

TEST(PersonalizedAdsScreenshotTest, TheSettingsScreenShowsTheConsentButtonWithItsCheckMark) {
    // The last argument, 0, keeps a driver already set in the environment; otherwise the offscreen
    // one is chosen before the player is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    {
        // The player lives in an inner block so that it is gone before the translations and
        // resources declared above it.
        Engine::Player player;
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        // The template has to be registered before Instantiate looks it up by SettingsViewPath.
        Code::Settings::RegisterSettingsViewTemplate();
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        Engine::GameObject* root = Engine::Object::Instantiate(Code::Settings::SettingsViewPath);
        ASSERT_NE(root, nullptr);
        auto widgets = root->GetComponentsInChildren<
            Client::Ads::PersonalizedAds::SettingsViewPersonalizedAdsButtonWidget>();
        // Exactly one widget is required, because front() below would hide a duplicate and is
        // undefined on an empty list.
        ASSERT_EQ(widgets.size(), 1u);
        // No consent platform is composed here, so the granted state is passed in directly to put
        // the check mark on.
        widgets.front()->Refresh(true);
        ui.viewPresenter->ShowInstantly(K::CanvasViewPresentation::CanvasView::Shared(
            root->GetComponent<Code::Settings::SettingsView>()));
        player.Step(1.0 / 60);
        TestSupport::ExpectScreenMatches("game/screenshots", "settings_personalized_ads.png", kWidth,
                                         kHeight);
        Engine::Object::Destroy(root);
        player.Step(1.0 / 60);
        Fibers::FiberCtrl::Detach();
    }
}

} // namespace

} // namespace PersonalizedAdsScreenshotTest
