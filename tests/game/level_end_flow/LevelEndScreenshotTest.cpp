// Offscreen pictures of the out-of-moves and won views, compared with fixtures within a
// tolerance; the actual pictures go to the build folder's "screenshots".

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "economy/ads/mediation/FakeAds.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_end_flow/ContinueFlow.h"
#include "game/level_won/LevelWonFlow.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/ads_mediation/MediationSdk.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace LevelEndScreenshotTest {

using namespace KorvaneModules;

// The screen resolution and the comparison both use this pair, so changing it calls for new
// fixture pictures.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

void ExpectScreen(const std::string& name) {
    TestSupport::ExpectScreenMatches("game/screenshots", name, kWidth, kHeight);
}

// Coloured squares for rewards, one colour per item.
class SquareWidgets final : public Client::Rewards::IRewardWidgetFactory {
public:
    // Builds the widget in code, without a template: an image as the root, the amount as a text
    // child, and the RewardWidget component on the root.
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GameItems::GameItemId& id,
                                                             std::int32_t amount) override {
        Engine::GameObject* object = Engine::GameObject::Create(id.ToString());
        // Only the coin is yellow; the star, the gem and the key share the light blue.
        const bool coin = id.ToString() == "Inventory|Coin";
        object->AddComponent<Engine::UI::Image>()->SetColor(coin ? Engine::Color(0.95f, 0.8f, 0.2f)
                                                                 : Engine::Color(0.4f, 0.85f, 0.95f));
        Engine::GameObject* label = Engine::GameObject::Create("Amount", object->transform());
        auto* rect = Engine::UI::RectTransform::Of(label);
        // The label spans the full width of the square and 0 to 0.4 of its height.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 0.4f});
        auto* text = label->AddComponent<Engine::UI::Text>();
        text->SetText(std::to_string(amount));
        text->SetFontSize(60);
        text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
        text->SetColor(Engine::Color(0.1f, 0.1f, 0.1f));
        return object->AddComponent<Client::Rewards::RewardWidget>();
    }
};

// Loads the won view to the end before returning, so the tests need no frames for it. Returns null
// if the load produced no view, which callers must check before showing it.
std::shared_ptr<Client::LevelWonFlow::ILevelWonView> WonViewWithFourRewards() {
    using namespace Client::LevelWonFlow;
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ILevelWonView>>>();
    Fibers::Fiber load(AssetModel().CreateLevelWonViewAsync(result), Fibers::FiberBucket::Manual);
    // The fiber is in the manual bucket and is stepped only here. No player frame runs in between,
    // so the load must be able to finish without one.
    while (load.Step()) {
    }
    if (!result->value) return nullptr;
    // The factory goes in before Refresh, so that the view already has it when the rewards arrive.
    result->value->InjectDependencies(std::make_shared<SquareWidgets>());
    auto id = [](const char* text) { return GameItems::GameItemIdSerializer::Deserialize(text); };
    result->value->Refresh({{{id("Inventory|Coin"), 35},
                             {id("Inventory|Star"), 1},
                             {id("Inventory|Gem"), 2},
                             {id("Inventory|Key"), 1}},
                            false});
    return result->value;
}

class LevelEndScreenshotTest : public ::testing::Test {
protected:
    LevelEndScreenshotTest() {
        // The last argument, 0, keeps a driver that is already set in the environment, so the
        // tests can be run with another one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        // The board the views are shown over.
        Engine::GameObject* board = Engine::GameObject::Create("Board");
        auto* image = board->AddComponent<Engine::UI::Image>();
        image->SetColor(Engine::Color(0.3f, 0.5f, 0.35f));
        auto* rect = Engine::UI::RectTransform::Of(board);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        // Goes through the same presenter as the views under test, and before them, so that they
        // stack above it.
        ui.viewPresenter->ShowInstantly(CanvasViewPresentation::CanvasView::Shared(
            board->AddComponent<CanvasViewPresentation::CanvasView>()));
    }

    // The coin that the price labels draw inline.
    TestSupport::ResourceRoot resources{"resources",
                                        {"RichText/DefaultSpriteAsset.json", "RichText/Currency_Coin.png"}};
    // The members exist before the constructor body runs, so the board can be created and shown
    // there. resources is declared before the player and ui, so it outlives both.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
};

TEST_F(LevelEndScreenshotTest, TheOutOfMovesViewOffersFiveMoves) {
    std::shared_ptr<Client::LevelEndFlow::IOutOfMovesView> view =
        Client::LevelEndFlow::AssetModel().CreateOutOfMovesView();
    // Filled in before it is shown, so the single frame that follows already has the final texts.
    view->Refresh({1200, 5, 900, "You ran out of moves!"});
    ui.viewPresenter->ShowInstantly(view);
    player.Step(1.0 / 60);
    ExpectScreen("out_of_moves.png");
}

TEST_F(LevelEndScreenshotTest, TheWonViewWithFourRewards) {
    auto won = WonViewWithFourRewards();
    ASSERT_NE(won, nullptr);
    ui.viewPresenter->ShowInstantly(won);
    player.Step(1.0 / 60);
    ExpectScreen("level_won.png");
}

// The won view's video with ad fill on: the desktop SDK's placeholder covers the won view while
// it counts down, and closing it hands the screen back.
TEST_F(LevelEndScreenshotTest, TheWonViewsVideoShowsThePlaceholderAdOverIt) {
    auto won = WonViewWithFourRewards();
    ASSERT_NE(won, nullptr);
    ui.viewPresenter->ShowInstantly(won);
    auto sdk = std::make_shared<Sdk::AdsMediation::MediationSdk>();
    sdk->InitializeSdk();
    // Set before the ad is requested, so that the load below is answered with an ad.
    sdk->SetDefaultFill({.fills = true});
    auto* adPlayer = ApplovinMediation::FakeAdPlayer::Create(sdk, ui.viewPresenter);
    sdk->LoadRewardedAd("rv");
    // The load reports back through callbacks; waiting for them settles the ready state before it
    // is checked.
    sdk->WaitForCallbacks();
    ASSERT_TRUE(sdk->IsRewardedAdReady("rv"));
    sdk->ShowRewardedAd("rv", "Aftermath");
    // Twenty steps of 0.1 make two seconds, which leaves the counter at 4 and the picture in the
    // middle of the countdown.
    for (int i = 0; i < 20; ++i)
        player.Step(0.1);
    ApplovinMediation::FakeAdView* ad = adPlayer->Showing();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->counter.get()->text(), "4");
    ExpectScreen("level_won_with_ad.png");
    // Four more seconds, as many as the counter still showed, pass before the close button is
    // pressed.
    for (int i = 0; i < 40; ++i)
        player.Step(0.1);
    ad->closeButton.get()->onClick().Invoke();
    // Gives the close a frame to take effect before the ad player is asked what it is showing.
    player.Step(0.1);
    EXPECT_EQ(adPlayer->Showing(), nullptr);
    EXPECT_FALSE(sdk->Playing());
    // Callbacks still due after the close are waited for while the ad player's object exists; it
    // is destroyed only afterwards, with one more frame to follow.
    sdk->WaitForCallbacks();
    Engine::Object::Destroy(adPlayer->gameObject());
    player.Step(0.1);
}

} // namespace LevelEndScreenshotTest
