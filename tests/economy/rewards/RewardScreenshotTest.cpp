// The reward view mid-flight, drawn offscreen and compared with a fixture within a tolerance; the
// actual picture goes to the build folder's "screenshots".

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/inventory_widgets/InventoryWidget.h"
#include "economy/rewards/view/RewardView.h"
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
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/EconomyWorld.h"
#include "tests/support/economy/RewardScene.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace RewardScreenshotTest {

namespace {

using namespace KorvaneModules;
using KorvaneModules::CanvasViewPresentation::CanvasView;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;

constexpr int kWidth = 270;
constexpr int kHeight = 585;
// The desktop window's shape, half its size.
constexpr int kWindowWidth = 270;
constexpr int kWindowHeight = 480;

void ExpectScreen(const std::string& name) {
    TestSupport::ExpectScreenMatches("economy/screenshots", name, kWidth, kHeight);
}

// The reward flows and what they draw on, on a screen of the given size.
struct RewardStage {
    RewardStage(int width, int height) : sized((Engine::Screen::SetResolution(width, height), true)) {}
    Engine::Player player;
    bool sized;
    TestSupport::EconomyWorld world;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    Client::InventoryItems::InventoryClientSystemComposer client{world.items->items,
                                                                 world.inventory->inventoryItems};
    Client::Rewards::RewardWidgetSystem widgets{client.inventoryItemDataProvider};
    Client::RewardGiver::RewardsGiverClientSystemComposer flows{ui.viewPresenter,
                                                                widgets.rewardWidgetFactory};
};

TEST(RewardScreenshotTest, TheRewardViewMidFlightToTheCoinCounter) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    {
        RewardStage scene(kWidth, kHeight);
        scene.world.Grant("Coin", 500);

        // A home screen: a sky-blue field with the coin counter at the top.
        Engine::GameObject* home = Engine::GameObject::Create("Home");
        home->AddComponent<Engine::UI::Canvas>();
        auto* rect = Engine::UI::RectTransform::Of(home);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        home->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.35f, 0.62f, 0.85f));
        Engine::GameObject* counter =
            Engine::Object::Instantiate(Client::InventoryItems::CoinCounterPath, home->transform());
        auto* counterRect = counter->GetComponent<Engine::UI::RectTransform>();
        counterRect->SetAnchorMin({0.5f, 1});
        counterRect->SetAnchorMax({0.5f, 1});
        counterRect->SetAnchoredPosition({-300, -150});
        scene.ui.viewPresenter->ShowInstantly(CanvasView::Shared(home->AddComponent<CanvasView>()));
        scene.player.Step(1.0 / 60);

        const char* items[] = {
            "Coin",          "Star", "Life", "BoosterPreLevel1", "BoosterPreLevel2", "BoosterPreLevel3",
            "BoosterShuffle"};
        std::vector<GameItemAmount> rewards;
        for (const char* item : items)
            rewards.emplace_back(GameItemId("Inventory", item), item == items[0] ? 200 : 3);
        scene.world.items->items->Give({rewards[0]}, {});
        auto data = std::make_shared<RewardGiver::RewardFlowData>(rewards, "Level complete!", true, false);
        Fibers::Fiber fiber(scene.flows.rewardFlowFactory->CreateFlow(data)->Run(),
                            Fibers::FiberBucket::Manual);
        fiber.Step();
        // The coins leave one second after the view fills; a quarter second later they fly.
        for (int i = 0; i < 78; ++i) {
            scene.player.Step(1.0 / 60);
            fiber.Step();
        }
        auto* widget = counter->GetComponent<Client::InventoryItems::InventoryWidget>();
        EXPECT_EQ(widget->amountLabel->text(), "500") << "the counter holds its old amount while coins fly";
        ExpectScreen("reward_view_mid_flight.png");
        fiber.Terminate();
        scene.player.Step(1.0 / 60);
    }
}

// A title wider than the card wraps inside it: laid over the view's whole width, "Season Pass
// Ranking Rewards!" ran past both of the card's edges.
TEST(RewardScreenshotTest, ALongTitleWrapsInsideTheCard) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    {
        RewardStage scene(kWindowWidth, kWindowHeight);
        const std::vector<GameItemAmount> rewards{GameItemAmount(GameItemId("Inventory", "Coin"), 75)};
        auto data = std::make_shared<RewardGiver::RewardFlowData>(rewards, "Season Pass Ranking Rewards!",
                                                                  true, false);
        Fibers::Fiber fiber(scene.flows.rewardFlowFactory->CreateFlow(data)->Run(),
                            Fibers::FiberBucket::Manual);
        fiber.Step();
        for (int i = 0; i < 60; ++i) {
            scene.player.Step(1.0 / 60);
            fiber.Step();
        }
        std::string error;
        auto shot = Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), kWindowWidth,
                                                              kWindowHeight, error);
        if (!shot) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
        // The title's pale gold, in the band between the top of the card and the rewards.
        const auto IsTitle = [&](int x, int y) {
            const Engine::Color32 c =
                shot->GetPixel32(x, kWindowHeight - 1 - y); // rows counted from the bottom
            return c.r > 200 && c.g > 190 && c.b > 110 && c.b < 215;
        };
        const int cardLeft = kWindowWidth * 5 / 100;
        const int cardRight = kWindowWidth * 95 / 100;
        const int bandTop = kWindowHeight * 18 / 100;
        const int bandBottom = kWindowHeight * 38 / 100;
        int outside = 0;
        int firstRow = kWindowHeight;
        int lastRow = 0;
        for (int y = bandTop; y < bandBottom; ++y)
            for (int x = 0; x < kWindowWidth; ++x) {
                if (!IsTitle(x, y)) continue;
                if (x < cardLeft || x >= cardRight) ++outside;
                firstRow = std::min(firstRow, y);
                lastRow = std::max(lastRow, y);
            }
        EXPECT_EQ(outside, 0) << "the title runs past the card";
        // Two lines of it, not one cut short: the drawn title is taller than a line of its size.
        EXPECT_GT(lastRow - firstRow, 30) << "rows " << firstRow << "-" << lastRow;
        fiber.Terminate();
        scene.player.Step(1.0 / 60);
    }
}

} // namespace

} // namespace RewardScreenshotTest
