// The pre-level booster row and the refill view over it, drawn offscreen and compared with a
// fixture within a tolerance; the actual picture goes to the build folder's "screenshots".

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/boosters/BoosterButtons.h"
#include "economy/boosters/RefillBoosterView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Clock.h"
#include "tests/economy/boosters/BoosterTestWorld.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace BoosterScreenshotTest {

namespace {

using namespace BoosterTests;
using KorvaneModules::CanvasViewPresentation::CanvasView;

// Used both as the screen resolution and as the size given to the comparison, so the two cannot
// drift apart. A change here needs new fixture pictures.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

void ExpectScreen(const std::string& name) {
    TestSupport::ExpectScreenMatches("economy/screenshots", name, kWidth, kHeight);
}

TEST(BoosterScreenshotTest, ThePreLevelRowAndTheRefillViewOverIt) {
    // The final 0 keeps a video driver already set in the environment; offscreen is only the
    // fallback.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    {
        // The inner scope destroys the player and the world before the translations and resources
        // declared outside it.
        Engine::Player player;
        Engine::Screen::SetResolution(kWidth, kHeight);
        BoosterWorld world({"BoosterPreLevel1", "BoosterPreLevel2", "BoosterPreLevel3"});
        System::Clock::SetProcess(world.economy.clock);
        // The world starts with a made-up database, so the shipped one is put in its place and the
        // services are rebuilt from it. This has to come before anything takes a booster or
        // selector from the services.
        world.database = BoostersDatabase::Load(BoostersDatabase::GameDatabasePath);
        world.services = world.factory->Create(world.level, world.free, world.database);
        world.level->level = 12;
        RegisterRefillBoosterViewTemplate();
        GameCore::RegisterBoosterButtonTemplates();

        // Two owned and selected, none owned ("+"), and one still locked.
        world.economy.Grant("BoosterPreLevel1", 2);
        world.services->BoosterSelector()->Select("BoosterPreLevel1", BoosterSelectionSource::Normal);

        Engine::GameObject* screen = Engine::GameObject::Create("PreLevel");
        screen->AddComponent<Engine::UI::Canvas>();
        auto* rect = Engine::UI::RectTransform::Of(screen);
        // Anchors from 0 to 1 on both axes stretch the background over the whole canvas.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        screen->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.35f, 0.62f, 0.85f));
        Engine::GameObject* rowObject =
            Engine::Object::Instantiate("Boosters/BoostersContainer", screen->transform());
        auto* rowRect = Engine::UI::RectTransform::Of(rowObject);
        // Equal minimum and maximum anchors pin the row to one point, halfway across and at 0.12
        // of the height, so its size comes from the size delta alone.
        rowRect->SetAnchorMin({0.5f, 0.12f});
        rowRect->SetAnchorMax({0.5f, 0.12f});
        rowRect->SetSizeDelta({1284, 300});
        auto* row = rowObject->GetComponent<GameCore::BoostersContainerWidget>();
        std::vector<std::shared_ptr<IBooster>> boosters;
        for (const char* id : {"BoosterPreLevel1", "BoosterPreLevel2", "BoosterPreLevel3"})
            boosters.push_back(world.services->BoosterRegistry()->Get(id));
        // Shown once built: the presenter puts the whole screen on its camera's layer.
        world.viewPresenter->ShowInstantly(CanvasView::Shared(screen->AddComponent<CanvasView>()));
        player.Step(1.0 / 60);
        row->Setup(boosters, world.services->BoosterButtonControllerFactory());

        auto result = std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
        // Index 1 is BoosterPreLevel2, the one with no stock, so the refill offer fits the "+"
        // drawn beneath it.
        Fibers::Fiber fiber(world.services->RefillBoosterFlowRunner()->Run(boosters[1], result),
                            Fibers::FiberBucket::Manual);
        // Player first, then the flow, as in a game frame. Three rounds bring the view up, and the
        // flow is still waiting for an answer when the picture is taken.
        for (int i = 0; i < 3; ++i) {
            player.Step(1.0 / 60);
            fiber.Step();
        }
        ExpectScreen("booster_row_and_refill_view.png");
        // The waiting flow is ended before its row is torn down, and one more frame runs while the
        // clock is still installed.
        fiber.Terminate();
        row->TearDown();
        player.Step(1.0 / 60);
        System::Clock::SetProcess(nullptr);
    }
}

} // namespace

} // namespace BoosterScreenshotTest
