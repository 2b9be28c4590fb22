// The home screen of the composed game in a phone's window (540 by 960), driven by taps at screen
// positions: what is on it, where, and what its buttons do. Each test leaves its screenshots in the
// build folder's "screenshots/home" for a person to look at.

#include "ComposedGame.h"
#include "economy/in_app_purchase/store_service/TestPurchaseSheet.h"
#include "economy/items/items_service/IItems.h"
#include "economy/items/lives/ILives.h"
#include "economy/shop/game/ShopTab.h"
#include "economy/shop/game/ShopViews.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "story/story_ui/StoryUIViews.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/journeys/QuickPng.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace HomeScreenCompositionTest {

using namespace ComposedGameTest;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Where a UI object lies on the screen, in pixels from the bottom-left corner, with the canvases
// fitted and laid out as drawing a frame does.
Engine::Rect ScreenRect(Engine::GameObject& object) {
    Engine::UI::Canvas::ForceUpdateCanvases();
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    auto* canvas = object.GetComponentInParent<Engine::UI::Canvas>();
    if (rect == nullptr || canvas == nullptr) return {};
    const auto corners = rect->GetWorldCorners();
    const Engine::Vector2 a = canvas->CanvasWorldToScreen(corners[0]);
    const Engine::Vector2 b = canvas->CanvasWorldToScreen(corners[2]);
    return Engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

std::string Describe(const Engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
           std::to_string(r.height);
}

bool InsideScreen(const Engine::Rect& r) {
    return r.width > 0 && r.height > 0 && r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= kWidth + 0.5f &&
           r.y + r.height <= kHeight + 0.5f;
}

// The active object of that name whose every ancestor is active, or null.
Engine::GameObject* FindShown(const std::string& name) {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
        if (!root->activeInHierarchy()) continue;
        for (Engine::Transform* t : root->GetComponentsInChildren<Engine::Transform>(false))
            if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy())
                return t->gameObject();
    }
    return nullptr;
}

std::vector<std::string> ShownTexts(Engine::GameObject& under) {
    std::vector<std::string> texts;
    for (auto* text : under.GetComponentsInChildren<Engine::UI::Text>(false))
        if (text->gameObject()->activeInHierarchy()) texts.push_back(text->text());
    return texts;
}

// Whether the screen's cameras draw the object this frame.
bool Drawn(const std::string& name) {
    const auto sources = Engine::DrawList::Build().Sources();
    return std::find(sources.begin(), sources.end(), name) != sources.end();
}

class HomeScreenCompositionTest : public ComposedGame {
protected:
    HomeScreenCompositionTest()
        : ComposedGame("home-screen-composition-test", ScreenShape{kWidth, kHeight, std::nullopt}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }

    // A tap in the middle of the named object, as a finger gives it, then a few frames.
    void Tap(const std::string& name) {
        Engine::GameObject* object = FindShown(name);
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        TapOn(*object);
    }
    void TapOn(Engine::GameObject& object) {
        const Engine::Rect r = ScreenRect(object);
        ASSERT_TRUE(InsideScreen(r)) << object.name() << " at " << Describe(r);
        StepUntilTheTapWouldBeTaken({r.x + r.width / 2, r.y + r.height / 2});
        Engine::Input::QueueTap({r.x + r.width / 2, r.y + r.height / 2});
        Step(3);
    }

    // From level 4 the daily login's gift comes first on the day's first home visit: a tap anywhere
    // ends its presentation, and the gift closes once its coins have flown.
    void TakeTheDailyGift() {
        if (StepUntilFound("DailyRewardsMainView(Clone)", 300) == nullptr) return;
        for (int i = 0; i < 900 && FindShown("DailyRewardsMainView(Clone)") != nullptr; ++i) {
            if (i % 30 == 29) Engine::Input::QueueTap({kWidth / 2.0f, kHeight / 2.0f});
            Step(1);
        }
        ASSERT_EQ(FindShown("DailyRewardsMainView(Clone)"), nullptr) << "the daily gift did not close";
    }

    // While a view waits on its data a busy spinner covers the screen and takes the taps; a player
    // waits it out. The wait is on worker threads, which bare frames can outrun, so each frame
    // also gives them a moment.
    void WaitOutTheSpinner(int frames = 1800) {
        for (int i = 0; i < frames && FindShown("SpinnerView(Clone)") != nullptr; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        ASSERT_EQ(FindShown("SpinnerView(Clone)"), nullptr) << "the busy spinner stays";
    }

    void Shot(const std::string& name) {
        const Engine::DrawList list = Engine::DrawList::Build();
        std::string error;
        auto picture = Engine::SdlSceneRenderer::RenderToTexture(list, kWidth, kHeight, error);
        if (!picture) return; // no offscreen renderer here: the view tree is what the test checks
        const auto folder = std::filesystem::current_path() / "screenshots" / "home";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << TestSupport::Journeys::QuickPng(*picture);
    }
};

// Rows of buttons are laid out by their groups: every tab and every booster button lies inside
// the screen, side by side, each with its label.
TEST_F(HomeScreenCompositionTest, TheTabBarAndTheBoosterRowLieInsideTheScreen) {
    Start();
    ASSERT_NE(StepUntilFound("GameboardCoreView(Clone)", 600), nullptr);
    Step(30);
    Shot("board_booster_row.png");
    Engine::GameObject* row = FindShown("BoostersContainer");
    ASSERT_NE(row, nullptr);
    std::vector<Engine::Rect> buttons;
    for (int i = 0; i < row->transform()->childCount(); ++i) {
        Engine::GameObject* button = row->transform()->GetChild(i)->gameObject();
        if (!button->activeInHierarchy()) continue;
        buttons.push_back(ScreenRect(*button));
        EXPECT_TRUE(InsideScreen(buttons.back()))
            << "booster button " << i << " at " << Describe(buttons.back());
    }
    ASSERT_GE(buttons.size(), 4U);
    for (std::size_t i = 1; i < buttons.size(); ++i)
        EXPECT_GE(buttons[i].x, buttons[i - 1].x + buttons[i - 1].width)
            << "booster buttons " << i - 1 << " and " << i << " overlap";

    Stop();
    StartAtLevel(4);
    Shot("home_tab_bar.png");
    Engine::GameObject* tabs = FindShown("Tabs");
    ASSERT_NE(tabs, nullptr);
    Engine::Rect previous;
    for (const char* tab : {"ShopTabButton(Clone)", "MainTabButton(Clone)", "MemoriesTabButton(Clone)"}) {
        Engine::GameObject* button = FindShown(tab);
        ASSERT_NE(button, nullptr) << tab;
        const Engine::Rect r = ScreenRect(*button);
        EXPECT_TRUE(InsideScreen(r)) << tab << " at " << Describe(r);
        EXPECT_GE(r.x, previous.x + previous.width) << tab << " overlaps the tab before it";
        EXPECT_FALSE(ShownTexts(*button).empty()) << tab << " shows no label";
        previous = r;
    }
}

// The home screen's placement runs when the player comes home: on the first eligible visit of a
// day (level 3 and up) the wheel opens by itself, and once closed its side button stays.
TEST_F(HomeScreenCompositionTest, TheSpinWheelOpensOnTheFirstEligibleHomeVisitAndLeavesItsSideButton) {
    StartAtLevel(2);
    Step(120);
    EXPECT_EQ(FindShown("DailySpinWheelView(Clone)"), nullptr) << "below the wheel's level";
    EXPECT_EQ(FindShown("DailySpinWheelSideButton(Clone)"), nullptr);
    Stop();

    // At level 3 the wheel is the visit's first view: from level 4 the daily gift comes first, and
    // its screen and presentation use up the visit's two views.
    StartAtLevel(3);
    ASSERT_NE(StepUntilFound("DailySpinWheelView(Clone)", 300), nullptr) << "the wheel did not open";
    Shot("spin_wheel.png");
    Tap("CloseButton");
    Step(30);
    EXPECT_EQ(FindShown("DailySpinWheelView(Clone)"), nullptr);
    Engine::GameObject* side = FindShown("DailySpinWheelSideButton(Clone)");
    ASSERT_NE(side, nullptr) << "no side button after the wheel was shown";
    Shot("spin_wheel_side_button.png");
    EXPECT_TRUE(InsideScreen(ScreenRect(*side))) << Describe(ScreenRect(*side));
    EXPECT_TRUE(Drawn("DailySpinWheelSideButton(Clone)")) << "the side button is not drawn";
    EXPECT_NE(side->transform()->parent(), nullptr);
    EXPECT_EQ(side->transform()->parent()->gameObject()->name(), "FeaturesLeft");

    // The button opens the wheel again on demand.
    Tap("DailySpinWheelSideButton(Clone)");
    EXPECT_NE(StepUntilFound("DailySpinWheelView(Clone)", 60), nullptr);
}

// The home screen shows what the player holds, and buying with too few coins opens the shop: the
// lives counter opens the lives screen, whose refill (1200 coins) a new player cannot pay.
TEST_F(HomeScreenCompositionTest, TheBalancesAreShownAndAShortBalanceOpensTheShop) {
    StartAtLevel(4);
    ASSERT_NO_FATAL_FAILURE(TakeTheDailyGift());
    if (StepUntilFound("DailySpinWheelView(Clone)", 300) != nullptr) Tap("CloseButton");
    Step(30);
    auto lives = Get<KorvaneModules::Lives::ILives>();
    ASSERT_LT(lives->GetLivesCount(), lives->LifeRegenerationMaxCount()) << "level 1 took a life";
    auto items = Get<KorvaneModules::Items::IItems>();
    const std::int32_t coins = items->GetAmount(KorvaneModules::GameItems::GameItemId("Inventory", "Coin"));
    ASSERT_LT(coins, 1200);
    const struct {
        const char* counter;
        std::string amount;
    } balances[] = {
        {"CoinCounter", std::to_string(coins)},
        {"LivesCounter", std::to_string(lives->GetLivesCount())},
        {"StarBankButton", "0"},
    };
    for (const auto& balance : balances) {
        Engine::GameObject* counter = FindShown(balance.counter);
        ASSERT_NE(counter, nullptr) << balance.counter;
        EXPECT_TRUE(InsideScreen(ScreenRect(*counter))) << balance.counter;
        EXPECT_TRUE(Drawn(counter->name())) << balance.counter;
        const auto texts = ShownTexts(*counter);
        EXPECT_NE(std::find(texts.begin(), texts.end(), balance.amount), texts.end())
            << balance.counter << " does not show " << balance.amount;
    }
    Shot("balances.png");

    Tap("LivesCounter");
    ASSERT_NE(StepUntilFound("LivesView(Clone)", 60), nullptr) << "the lives counter opens no lives screen";
    Tap("RefillButton");
    Engine::GameObject* shop = StepUntilFound("ShopView(Clone)", 120);
    ASSERT_NE(shop, nullptr) << "a refill the player cannot pay does not open the shop";
    Step(10);
    Shot("short_of_coins_shop.png");
    const auto texts = ShownTexts(*shop);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Shop"), texts.end());
    if (Brisevale::Build::IsDevelopmentBuild()) // only its test store prices the products
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
            return t.starts_with("$");
        })) << "the shop shows no store price";
    auto* view = shop->GetComponent<Client::ShopClient::ShopView>();
    ASSERT_NE(view, nullptr);
    TapOn(*view->closeButton->gameObject());
    Step(30);
    EXPECT_EQ(FindShown("ShopView(Clone)"), nullptr);
    EXPECT_NE(FindShown("LivesView(Clone)"), nullptr) << "the lives screen stays for another way";
    EXPECT_EQ(items->GetAmount(KorvaneModules::GameItems::GameItemId("Inventory", "Coin")), coins);
    EXPECT_LT(lives->GetLivesCount(), lives->LifeRegenerationMaxCount());
}

// The leaderboard tab, between the shop and home, shows the leaderboard with the tab bar in its
// footer; a new player without a profile is invited to make one. Home comes back with the home tab.
TEST_F(HomeScreenCompositionTest, TheRanksTabShowsTheLeaderboardAndHomeComesBack) {
    StartAtLevel(3);
    if (StepUntilFound("DailySpinWheelView(Clone)", 300) != nullptr) Tap("CloseButton");
    Step(30);
    EXPECT_EQ(FindShown("LeaderboardView(Clone)"), nullptr) << "the prewarmed view waits out of sight";
    Tap("LeaderboardTabButton(Clone)");
    Engine::GameObject* board = StepUntilFound("LeaderboardView(Clone)", 120);
    ASSERT_NE(board, nullptr) << "the tab shows no leaderboard";
    Step(10);
    WaitOutTheSpinner();
    Shot("leaderboard_tab.png");
    const auto texts = ShownTexts(*board);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Make a profile to join the leaderboard."), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Home"), texts.end()) << "the footer holds the tab bar";
    Tap("MainTabButton(Clone)");
    Step(30);
    EXPECT_EQ(FindShown("LeaderboardView(Clone)"), nullptr) << "home hides the leaderboard";
}

// The shop tab, left of home, shows the tab's shop (its footer tabs, no close button) over the home
// screen's tab bar; home comes back with the home tab, and the shop shows again on its basic page.
TEST_F(HomeScreenCompositionTest, TheShopTabShowsTheShopAndHomeComesBack) {
    StartAtLevel(3); // below the daily gift's level, so only the wheel opens by itself
    if (StepUntilFound("DailySpinWheelView(Clone)", 300) != nullptr) Tap("CloseButton");
    Step(30);
    Tap("ShopTabButton(Clone)");
    Engine::GameObject* shop = StepUntilFound("ShopView(Clone)", 120);
    ASSERT_NE(shop, nullptr) << "the shop tab shows no shop";
    Step(10);
    Shot("shop_tab.png");
    auto* view = shop->GetComponent<Client::ShopClient::ShopView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->closeButton->gameObject()->activeInHierarchy())
        << "the tab's shop has no close button";
    const auto texts = ShownTexts(*shop);
    if (Brisevale::Build::IsDevelopmentBuild())
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
            return t.starts_with("$");
        })) << "the shop tab shows no store price";
    // The footer holds the main flow's tab bar, the way back home.
    const auto footer = ShownTexts(*view->footerTabs);
    EXPECT_EQ(footer, (std::vector<std::string>{"Shop", "Ranks", "Home", "Teams", "Memories"}))
        << "the tabs keep the registry's order, whenever each is offered, as on the home screen";
    Engine::GameObject* home = nullptr;
    for (auto* t : view->footerTabs->GetComponentsInChildren<Engine::Transform>(false))
        if (t->gameObject()->name() == "MainTabButton(Clone)") home = t->gameObject();
    ASSERT_NE(home, nullptr);
    TapOn(*view->moreOffersButton->gameObject());
    ASSERT_TRUE(view->IsExtended());

    TapOn(*home);
    Step(10);
    EXPECT_EQ(FindShown("ShopView(Clone)"), nullptr) << "home hides the shop";
    Tap("ShopTabButton(Clone)");
    ASSERT_NE(StepUntilFound("ShopView(Clone)", 120), nullptr);
    EXPECT_FALSE(view->IsExtended()) << "the shop shows again on its basic page";
}

// An inventory button placed anywhere, made after the game was composed, takes the player to the
// shop tab.
TEST_F(HomeScreenCompositionTest, AnInventoryWidgetOpensTheShopTab) {
    StartAtLevel(3);
    if (StepUntilFound("DailySpinWheelView(Clone)", 300) != nullptr) Tap("CloseButton");
    Step(30);
    ASSERT_EQ(FindShown("ShopView(Clone)"), nullptr);
    Engine::GameObject* widget = Engine::GameObject::Create("InventoryWidget");
    widget->SetActive(false);
    auto* button = widget->AddComponent<Engine::UI::Button>();
    widget->AddComponent<Client::ShopClient::ShopTabInventoryWidget>()->inventoryButton = button;
    widget->SetActive(true);
    button->onClick().Invoke();
    EXPECT_NE(StepUntilFound("ShopView(Clone)", 120), nullptr) << "the widget's click opens no shop tab";
    Engine::Object::DestroyImmediate(widget);
}

// In a development build a store purchase goes through the stand-in's test sheet: Cancel gives
// nothing, Buy gives the coin pack's coins, which the counter then shows.
TEST_F(HomeScreenCompositionTest, ACoinPackBoughtInTheShopTabPassesTheTestSheetAndTheCoinsArrive) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartAtLevel(3);
    if (StepUntilFound("DailySpinWheelView(Clone)", 300) != nullptr) Tap("CloseButton");
    Step(30);
    auto items = Get<KorvaneModules::Items::IItems>();
    const KorvaneModules::GameItems::GameItemId coin("Inventory", "Coin");
    const std::int32_t before = items->GetAmount(coin);
    Tap("ShopTabButton(Clone)");
    Engine::GameObject* shop = StepUntilFound("ShopView(Clone)", 120);
    ASSERT_NE(shop, nullptr);
    Step(10);
    auto* view = shop->GetComponent<Client::ShopClient::ShopView>();
    ASSERT_NE(view, nullptr);
    auto buySmallPack = [&] {
        for (const auto& card : view->PackCards())
            if (card.get() != nullptr && card.get()->PackId() == "coins_small")
                TapOn(*card.get()->buyButton->gameObject());
    };

    buySmallPack();
    Engine::GameObject* sheet = StepUntilFound("TestPurchaseSheet", 120);
    ASSERT_NE(sheet, nullptr) << "no test sheet before the stand-in's purchase";
    Step(5);
    Shot("test_purchase_sheet.png");
    const auto texts = ShownTexts(*sheet);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Test purchase: no payment is taken"), texts.end());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.starts_with("$");
    })) << "the sheet shows no price";
    auto* sheetView = sheet->GetComponent<KorvaneModules::InAppPurchase::TestPurchaseSheet>();
    ASSERT_NE(sheetView, nullptr);
    TapOn(*sheetView->cancelButton->gameObject());
    Step(120);
    EXPECT_EQ(FindShown("TestPurchaseSheet"), nullptr);
    EXPECT_EQ(items->GetAmount(coin), before) << "a cancelled sheet gives nothing";

    buySmallPack();
    sheet = StepUntilFound("TestPurchaseSheet", 120);
    ASSERT_NE(sheet, nullptr) << "the shop let no second purchase start";
    Step(5);
    TapOn(*sheet->GetComponent<KorvaneModules::InAppPurchase::TestPurchaseSheet>()->buyButton->gameObject());
    for (int i = 0; i < 900 && items->GetAmount(coin) == before; ++i)
        Step(1);
    EXPECT_EQ(items->GetAmount(coin), before + 1000) << "the small pack's coins";
    Step(300); // the coins fly to the counter
    Shot("coins_bought.png");
    Engine::GameObject* counter = FindShown("CoinCounter");
    if (counter != nullptr) {
        const auto shown = ShownTexts(*counter);
        EXPECT_NE(std::find(shown.begin(), shown.end(), std::to_string(before + 1000)), shown.end())
            << "the counter does not show the new balance";
    }
}

// Every button of the home screen does something a player sees, or takes no taps: the story button
// opens the task panel, the home tab is the one shown, and the memories tab is not open yet and says
// so.
TEST_F(HomeScreenCompositionTest, TheHomeButtonsAnswerOnScreenOrTakeNoTaps) {
    StartAtLevel(4);
    ASSERT_NO_FATAL_FAILURE(TakeTheDailyGift());
    if (StepUntilFound("DailySpinWheelView(Clone)", 300) != nullptr) Tap("CloseButton");
    Step(30);
    ASSERT_NE(FindShown("StoryButton"), nullptr);
    Tap("StoryButton");
    Step(20);
    Engine::GameObject* panel = Engine::GameObject::Find("StoryTaskView(Clone)");
    ASSERT_NE(panel, nullptr) << "the story button opens the task panel";
    panel->GetComponent<Client::StoryUI::StoryTaskView>()->CloseClicked().Raise();
    Step(20);
    EXPECT_EQ(Engine::GameObject::Find("StoryTaskView(Clone)"), nullptr);
    const auto selected = ShownTexts(*FindShown("MainTabButton(Clone)"));
    EXPECT_NE(std::find(selected.begin(), selected.end(), "Home"), selected.end());
    EXPECT_NE(FindShown("Selected"), nullptr) << "the home tab shows itself selected";

    Tap("MemoriesTabButton(Clone)");
    Step(20);
    Shot("memories_tooltip.png");
    const auto texts = ShownTexts(*FindShown("MemoriesTabButton(Clone)"));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Memories are coming soon!"), texts.end())
        << "the memories tab's tooltip is not shown";
    EXPECT_TRUE(Drawn("Text")) << "the tooltip's text is not drawn";
}

float Luminance(const Engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The pre-level view's rewards: the caption is not covered by the reward icons, and each amount
// stands out from what lies behind it.
TEST_F(HomeScreenCompositionTest, ThePreLevelRewardsNeitherCoverTheirCaptionNorVanishIntoThePanel) {
    StartAtLevel(9); // the pre-level view comes with the pre-level boosters
    ASSERT_NO_FATAL_FAILURE(TakeTheDailyGift());
    if (StepUntilFound("DailySpinWheelView(Clone)", 300) != nullptr) Tap("CloseButton");
    Step(30);
    Tap("LevelButton");
    ASSERT_NE(StepUntilFound("PreLevelView(Clone)", 120), nullptr)
        << "the level button opens no pre-level view";
    Step(10);
    Shot("pre_level.png");
    Engine::GameObject* preview = FindShown("RewardsPreview");
    ASSERT_NE(preview, nullptr);
    Engine::UI::Text* caption = nullptr;
    std::vector<Engine::UI::Text*> amounts;
    for (auto* text : preview->GetComponentsInChildren<Engine::UI::Text>(false)) {
        if (text->text() == "Rewards")
            caption = text;
        else
            amounts.push_back(text);
    }
    ASSERT_NE(caption, nullptr);
    ASSERT_FALSE(amounts.empty()) << "the level shows no reward";
    for (Engine::UI::Text* amount : amounts) {
        Engine::GameObject* widget = amount->gameObject()->transform()->parent()->gameObject();
        EXPECT_FALSE(Overlap(ScreenRect(*widget), ScreenRect(*caption->gameObject())))
            << "a reward covers the caption: " << Describe(ScreenRect(*widget));
        // The nearest panel behind the amount, outside its own widget.
        const Engine::UI::Image* behind = nullptr;
        for (Engine::Transform* t = widget->transform()->parent(); t != nullptr && behind == nullptr;
             t = t->parent())
            behind = t->gameObject()->GetComponent<Engine::UI::Image>();
        ASSERT_NE(behind, nullptr);
        EXPECT_GT(std::abs(Luminance(amount->color()) - Luminance(behind->color())), 0.4f)
            << "the amount \"" << amount->text() << "\" hardly shows on " << behind->gameObject()->name();
    }
}

} // namespace HomeScreenCompositionTest
