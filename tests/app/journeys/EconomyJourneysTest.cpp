// Spending and getting: the shuffle booster bought in level 4 with coins enough and too few, and
// the daily spin wheel on the first home-screen visit of a day once it is unlocked.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Selectable.h"
#include "tests/app/journeys/Journey.h"

#include <gtest/gtest.h>

namespace Journeys {

namespace {

// The shipped configuration: shuffle opens at level 4 and comes 3 at a time for 500 coins; the
// wheel opens by itself from level 3.
constexpr int kShuffleLevel = 4;
constexpr int kShufflePrice = 500;
constexpr int kShufflePack = 3;
constexpr int kWheelLevel = 3;

} // namespace

class BoosterJourney : public Journey {
protected:
    // In level 4 with no shuffle left and `coins` coins, the shuffle's purchase offer open.
    void OpenShuffleOffer(int coins) {
        StartAt(kShuffleLevel);
        ASSERT_TRUE(PlayFromHome());
        SetAmount("BoosterShuffle", 0);
        SetAmount("Coin", coins);
        Step(2);
        Engine::GameObject* button = ShuffleButton();
        ASSERT_NE(button, nullptr) << "no shuffle booster button on screen \"" << Screen()
                                   << "\":" << TestSupport::Journeys::DescribeButtons();
        TapObject(*button);
        ASSERT_TRUE(
            StepUntil([&] { return IsDrawn("PurchaseButton"); }, 300, "the shuffle's purchase offer"));
        Visit("shuffle offered for " + std::to_string(kShufflePrice));
        offer = Screen();
    }

    // The only booster open at level 4, and the player has none of it: its button offers to buy.
    Engine::GameObject* ShuffleButton() {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (auto* button : root->GetComponentsInChildren<Engine::UI::Selectable>())
                if (TestSupport::Journeys::ShortName(*button->gameObject()) == "InGameBoosterButton" &&
                    TestSupport::Journeys::AnyDrawnTextContains("+", button->gameObject()))
                    return button->gameObject();
        return nullptr;
    }

    std::string offer;
};

TEST_F(BoosterJourney, BoughtWithCoinsEnough) {
    ASSERT_NO_FATAL_FAILURE(OpenShuffleOffer(kShufflePrice + 50));
    TapView("PurchaseButton");
    ASSERT_TRUE(
        StepUntil([&] { return Amount("BoosterShuffle") == kShufflePack; }, 600, "the shuffles bought"));
    StepUntil([&] { return BoardTakesATap(); }, 900, "the board after the purchase");
    Visit("shuffle bought");
    EXPECT_EQ(Amount("Coin"), 50);
}

TEST_F(BoosterJourney, BuyingWithTooFewCoinsGetsAnAnswer) {
    ASSERT_NO_FATAL_FAILURE(OpenShuffleOffer(kShufflePrice - 1));
    TapView("PurchaseButton");
    // The coin purchase of a player short of coins runs the shop flow: the way to coins, or a word
    // that there is none; either way the screen answers the tap.
    EXPECT_TRUE(StepUntil([&] { return Screen() != offer; }, 300, "an answer to a buy with too few coins"));
    Visit("after a buy with too few coins");
    EXPECT_EQ(Amount("BoosterShuffle"), 0);
    EXPECT_EQ(Amount("Coin"), kShufflePrice - 1);
}

class SpinWheelJourney : public Journey {};

TEST_F(SpinWheelJourney, OpensOnTheFirstEligibleHomeVisitAndSpins) {
    StartAt(kWheelLevel);
    ASSERT_TRUE(StepUntil([&] { return IsShown("DailySpinWheelView") && IsDrawn("SpinButton"); }, 900,
                          "the daily spin wheel on the first home visit of the day"));
    Visit("the wheel");
    TapView("SpinButton");
    // The prize is granted and shown; then the wheel can be closed and home is back.
    ASSERT_TRUE(
        StepUntil([&] { return IsDrawn("CloseButton") && !IsDrawn("SpinButton"); }, 1800, "the prize"));
    Visit("the prize");
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home after the wheel"));
    Visit("home after the wheel");
    Restart();
    Step(120);
    EXPECT_FALSE(IsShown("DailySpinWheelView")) << "the wheel opened by itself twice in a day";
}

} // namespace Journeys
