// The screens a player reaches offline, each in the player's words: the daily calendar with its
// rewards and today marked, the daily wheel and its prize, the home screen and the shop, whose tab
// bar reads as the home screen's. Every visit also checks that no text is an internal id
// (Journey.h).

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/journeys/UiTree.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Journeys {

namespace {

constexpr int kCalendarLevel = 4;

// The live object at that path under the shown view of that name, or null.
// The shown view of that name (views are canvases anywhere in the scene, not only at its root).
Engine::GameObject* ShownView(const std::string& view) {
    for (const TestSupport::Journeys::ShownView& shown : TestSupport::Journeys::ShownViews())
        if (shown.name == view && shown.canvas != nullptr) return shown.canvas->gameObject();
    return nullptr;
}

Engine::GameObject* ShownChild(const std::string& view, const std::string& path) {
    Engine::GameObject* root = ShownView(view);
    Engine::Transform* found = root != nullptr ? root->transform()->Find(path) : nullptr;
    return found != nullptr ? found->gameObject() : nullptr;
}

bool Active(const Engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// The labels of a tab bar, left to right as the bar stands.
std::vector<std::string> TabLabels(const Engine::GameObject& bar) {
    std::vector<std::string> labels;
    for (int i = 0; i < bar.transform()->childCount(); ++i) {
        const Engine::GameObject* tab = bar.transform()->GetChild(i)->gameObject();
        if (!tab->activeInHierarchy()) continue;
        const auto texts = TestSupport::Journeys::DrawnTexts(tab);
        if (!texts.empty()) labels.push_back(texts.front());
    }
    return labels;
}

// The drawn tab bar: the parent of the drawn tab button that shows "Home" under the view.
const Engine::GameObject* TabBarOf(const std::string& view) {
    Engine::GameObject* root = ShownView(view);
    if (root == nullptr) return nullptr;
    for (Engine::Transform* t : root->GetComponentsInChildren<Engine::Transform>(false))
        if (TestSupport::Journeys::ShortName(*t->gameObject()) == "MainTabButton" && t->parent() != nullptr)
            return t->parent()->gameObject();
    return nullptr;
}

} // namespace

class PlayerWordsJourney : public Journey {};

TEST_F(PlayerWordsJourney, CalendarWheelHomeAndShopSpeakThePlayersWords) {
    StartAt(kCalendarLevel);
    ASSERT_TRUE(StepUntil([&] { return IsShown("DailyRewardsMainView"); }, 900, "the daily calendar"));
    Step(20);
    Visit("the daily calendar");
    // Each tile shows its day's reward; the first day is today, and nothing was collected before it.
    for (int day = 1; day <= 7; ++day) {
        const std::string tile = "Days/Day" + std::to_string(day);
        EXPECT_TRUE(Active(ShownChild("DailyRewardsMainView", tile + "/Icon")))
            << "day " << day << " shows no reward";
        const Engine::GameObject* amount = ShownChild("DailyRewardsMainView", tile + "/Amount");
        ASSERT_NE(amount, nullptr);
        EXPECT_FALSE(TestSupport::Journeys::DrawnTexts(amount).empty())
            << "day " << day << " shows no amount";
        EXPECT_EQ(Active(ShownChild("DailyRewardsMainView", tile + "/TodayFrame")), day == 1)
            << "day " << day;
        EXPECT_FALSE(Active(ShownChild("DailyRewardsMainView", tile + "/Collected"))) << "day " << day;
    }
    EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains("Today"));
    const Engine::Vector2 centre{static_cast<float>(Engine::Screen::width()) / 2,
                                 static_cast<float>(Engine::Screen::height()) / 2};
    for (int i = 0; i < 1200 && IsShown("DailyRewardsMainView"); ++i) {
        if (i % 30 == 29) TapAt(centre);
        Step();
    }
    ASSERT_FALSE(IsShown("DailyRewardsMainView"));

    // The wheel's prizes are named, and so is the prize it pays.
    // The wheel comes by itself where its level has come: not a failure when it has not.
    for (int i = 0; i < kWheelWaitFrames * 2 && !(IsShown("DailySpinWheelView") && IsDrawn("SpinButton"));
         ++i)
        Step();
    if (IsShown("DailySpinWheelView") && IsDrawn("SpinButton")) {
        Visit("the wheel");
        EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains("Coins"))
            << "the wheel's coins are not named";
        TapView("SpinButton");
        ASSERT_TRUE(
            StepUntil([&] { return IsShown("RewardView") && IsDrawn("TapToContinue"); }, 1800, "the prize"));
        Visit("the prize");
        TapView("TapToContinue");
        ASSERT_TRUE(StepUntil([&] { return !IsShown("RewardView") && IsDrawn("CloseButton"); }, 900,
                              "the wheel after its prize"));
        TapView("CloseButton");
    }
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && IsDrawn("LevelButton"); }, 900, "home"));
    Step(30);
    Visit("home");
    const Engine::GameObject* homeBar = TabBarOf("MainView");
    ASSERT_NE(homeBar, nullptr) << "no tab bar on the home screen";
    const auto homeTabs = TabLabels(*homeBar);

    TapView("ShopTabButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("ShopView"); }, 600, "the shop"));
    Step(30);
    Visit("the shop");
    const Engine::GameObject* shopBar = TabBarOf("ShopView");
    ASSERT_NE(shopBar, nullptr) << "no tab bar in the shop";
    EXPECT_EQ(TabLabels(*shopBar), homeTabs) << "the shop's tab bar reads otherwise than the home screen's";
    EXPECT_GE(homeTabs.size(), 3u);
}

} // namespace Journeys
