// Spending and getting: the shuffle booster bought in level 4 with coins enough and too few, and
// the daily spin wheel on the first home-screen visit of a day once it is unlocked, and the daily
// login's gift before it.

#include "economy/rewards/widgets/RewardWidget.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRecords.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/journeys/UiTree.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Journeys {

namespace {

// The shipped configuration: shuffle opens at level 4 and comes 3 at a time for 500 coins; the
// wheel opens by itself from level 3.
constexpr int kShuffleLevel = 4;
constexpr int kShufflePrice = 500;
constexpr int kShufflePack = 3;
constexpr int kWheelLevel = 3;
// The daily gift comes from level 4; its first day is 50 coins.
constexpr int kDailyGiftLevel = 4;
constexpr int kFirstDayCoins = 50;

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
        Engine::GameObject* button = BoosterButtonToBuy();
        ASSERT_NE(button, nullptr) << "no shuffle booster button on screen \"" << Screen()
                                   << "\":" << TestSupport::Journeys::DescribeButtons();
        TapObject(*button);
        ASSERT_TRUE(
            StepUntil([&] { return IsDrawn("PurchaseButton"); }, 300, "the shuffle's purchase offer"));
        Visit("shuffle offered for " + std::to_string(kShufflePrice));
        offer = Screen();
    }

    std::string offer;
};

TEST_F(BoosterJourney, BoughtWithCoinsEnough) {
    ASSERT_NO_FATAL_FAILURE(OpenShuffleOffer(kShufflePrice + 50));
    TapView("PurchaseButton");
    ASSERT_TRUE(
        StepUntil([&] { return Amount("BoosterShuffle") == kShufflePack; }, 600, "the shuffles bought"));
    // What was bought is shown over the board until the player taps on.
    ASSERT_TRUE(StepUntil([&] { return IsShown("RewardView"); }, 300, "the shuffles shown"));
    Visit("shuffles shown");
    TapAt(
        {static_cast<float>(Engine::Screen::width()) / 2, static_cast<float>(Engine::Screen::height()) / 2});
    ASSERT_TRUE(StepUntil([&] { return !IsShown("RewardView") && !IsShown("RefillBoosterView"); }, 300,
                          "the purchase closed"));
    Visit("shuffle bought");
    EXPECT_EQ(Amount("Coin"), 50);
    // The shuffle bought is chosen, and says so: the next tap on the board uses it.
    EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains("Tap the board to shuffle"));
    TapCell(3, 3);
    ASSERT_TRUE(
        StepUntil([&] { return Amount("BoosterShuffle") == kShufflePack - 1; }, 600, "a shuffle used"));
    EXPECT_FALSE(TestSupport::Journeys::AnyDrawnTextContains("Tap the board to shuffle"))
        << "the hint outlived the shuffle";
    EXPECT_TRUE(StepUntil([&] { return BoardTakesATap(); }, 900, "the board after the shuffle"));
}

// A booster held and tapped waits on the board and says what to tap; tapped again it is put
// back, with its words, and nothing is spent.
TEST_F(BoosterJourney, AChosenBoosterSaysWhatToTapUntilPutBack) {
    StartAt(kShuffleLevel);
    ASSERT_TRUE(PlayFromHome());
    SetAmount("BoosterShuffle", 1);
    Step(2);
    Engine::GameObject* shuffle = nullptr;
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        for (auto* button : root->GetComponentsInChildren<Engine::UI::Selectable>())
            if (TestSupport::Journeys::ShortName(*button->gameObject()) == "InGameBoosterButton" &&
                !TestSupport::Journeys::AnyDrawnTextContains("Lvl", button->gameObject()) &&
                shuffle == nullptr)
                shuffle = button->gameObject();
    ASSERT_NE(shuffle, nullptr) << TestSupport::Journeys::DescribeButtons();
    const std::string hint = "Tap the board to shuffle";
    EXPECT_FALSE(TestSupport::Journeys::AnyDrawnTextContains(hint));
    TapObject(*shuffle);
    EXPECT_TRUE(StepUntil([&] { return TestSupport::Journeys::AnyDrawnTextContains(hint); }, 60, "the hint"));
    Visit("a shuffle chosen");
    TapObject(*shuffle);
    EXPECT_TRUE(
        StepUntil([&] { return !TestSupport::Journeys::AnyDrawnTextContains(hint); }, 60, "the hint gone"));
    EXPECT_EQ(Amount("BoosterShuffle"), 1);
    EXPECT_TRUE(BoardTakesATap());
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
    // The prize is granted and shown; a tap takes it, then the wheel can be closed and home is back.
    ASSERT_TRUE(
        StepUntil([&] { return IsShown("RewardView") && IsDrawn("TapToContinue"); }, 1800, "the prize"));
    Visit("the prize");
    // The prize stands alone on the dark screen: the dimmed wheel and its SPIN! under "Tap to
    // continue" read as a see-through panel and a button to press.
    EXPECT_FALSE(IsDrawn("SpinButton")) << "the spin button shows under the prize";
    EXPECT_FALSE(IsDrawn("Hub")) << "the wheel shows under the prize";
    TapView("TapToContinue");
    ASSERT_TRUE(StepUntil([&] { return !IsShown("RewardView") && IsDrawn("CloseButton"); }, 900,
                          "the wheel after its prize"));
    Visit("the wheel after its prize");
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home after the wheel"));
    Visit("home after the wheel");
    Restart();
    Step(120);
    EXPECT_FALSE(IsShown("DailySpinWheelView")) << "the wheel opened by itself twice in a day";
}

// A later day: the wheel has opened by itself before, so its button is on the home screen, reading
// "SPIN!", when the wheel opens again. After the day's spin the button counts down at once: it
// kept "SPIN!" over the spent wheel until the next return home.
TEST_F(SpinWheelJourney, ALaterDaysSpinTurnsTheButtonOnScreenToItsCountdown) {
    StartAt(kWheelLevel, [&] {
        Service<Korvane::IUserSettingsGetterFactory>()
            ->GetUserSettings<Client::DailySpinWheel::DailySpinWheelPersistableState>()
            ->Get()
            ->WasMainViewEverShown = true;
        Service<Korvane::IUserSettings>()->SaveLocalSettings();
    });
    const auto buttonTexts = [] {
        Engine::GameObject* button = TestSupport::Journeys::FindDrawn("DailySpinWheelSideButton");
        return button == nullptr ? std::vector<std::string>{} : TestSupport::Journeys::DrawnTexts(button);
    };
    ASSERT_TRUE(StepUntil([&] { return IsShown("DailySpinWheelView") && IsDrawn("SpinButton"); }, 900,
                          "the daily spin wheel on the first home visit of the day"));
    TapView("SpinButton");
    ASSERT_TRUE(
        StepUntil([&] { return IsShown("RewardView") && IsDrawn("TapToContinue"); }, 1800, "the prize"));
    TapView("TapToContinue");
    ASSERT_TRUE(StepUntil([&] { return !IsShown("RewardView") && IsDrawn("CloseButton"); }, 900,
                          "the wheel after its prize"));
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && !buttonTexts().empty(); }, 900,
                          "home and the wheel's button after the wheel"));
    Step(30);
    Visit("home after a later day's spin");
    const std::vector<std::string> texts = buttonTexts();
    EXPECT_FALSE(std::ranges::any_of(texts, [](const std::string& text) { return text == "SPIN!"; }))
        << "the spent wheel's button says SPIN!: " << testing::PrintToString(texts);
    EXPECT_TRUE(std::ranges::any_of(texts,
                                    [](const std::string& text) {
                                        return std::ranges::any_of(
                                            text, [](char c) { return c >= '0' && c <= '9'; });
                                    }))
        << "no countdown on the wheel's button: " << testing::PrintToString(texts);
}

class DailyGiftJourney : public Journey {
protected:
    // A live text of the reward giver's view reads `text`.
    static bool RewardViewShows(const std::string& text) {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
            if (!root->activeInHierarchy() || root->name().find("RewardView") == std::string::npos) continue;
            for (Engine::UI::Text* label : root->GetComponentsInChildren<Engine::UI::Text>(false))
                if (label->text() == text) return true;
        }
        return false;
    }
    // Where a live text of the reward giver's view reading `text` shows; empty when none does.
    static Engine::Rect RewardTextRect(const std::string& text) {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
            if (!root->activeInHierarchy() || root->name().find("RewardView") == std::string::npos) continue;
            for (Engine::UI::Text* label : root->GetComponentsInChildren<Engine::UI::Text>(false))
                if (label->text() == text)
                    if (auto* rect = label->gameObject()->GetComponent<Engine::UI::RectTransform>())
                        return TestSupport::Journeys::ScreenRect(*rect);
        }
        return {};
    }
    static Engine::Rect TileRect(int day) {
        for (const TestSupport::Journeys::ShownView& shown : TestSupport::Journeys::ShownViews()) {
            if (shown.name != "DailyRewardsMainView" || shown.canvas == nullptr) continue;
            Engine::Transform* root = shown.canvas->gameObject()->transform();
            if (Engine::Transform* tile = root->Find("Days/Day" + std::to_string(day)))
                if (auto* rect = tile->gameObject()->GetComponent<Engine::UI::RectTransform>())
                    return TestSupport::Journeys::ScreenRect(*rect);
        }
        return {};
    }
};

TEST_F(DailyGiftJourney, ComesOnTheFirstHomeVisitOfTheDayPaysItsFirstDayAndNotAgainThatDay) {
    StartAt(kDailyGiftLevel);
    ASSERT_TRUE(StepUntil([&] { return IsShown("DailyRewardsMainView") && IsShown("RewardView"); }, 900,
                          "the daily gift on the first home visit of the day"));
    Visit("the daily gift");
    EXPECT_TRUE(RewardViewShows(std::to_string(kFirstDayCoins))) << "the first day's coins not shown";
    // The gift shows by today's tile (the first), not in the middle of the calendar.
    const Engine::Rect today = TileRect(1);
    const Engine::Rect gift = RewardTextRect(std::to_string(kFirstDayCoins));
    ASSERT_GT(today.width, 0.0f) << "no tile for today";
    ASSERT_GT(gift.width, 0.0f) << "the coins' amount not drawn";
    EXPECT_GE(gift.center().x, today.xMin()) << "the gift is not by today's tile";
    EXPECT_LE(gift.center().x, today.xMax()) << "the gift is not by today's tile";
    const float apart = std::max(gift.yMin() - today.yMax(), today.yMin() - gift.yMax());
    EXPECT_LT(apart, today.height) << "the gift is far from today's tile";
    // The gift is granted as its presentation starts; the tap only ends the presentation.
    const int coins = Amount("Coin");
    EXPECT_GE(coins, kFirstDayCoins);
    const Engine::Vector2 centre{static_cast<float>(Engine::Screen::width()) / 2,
                                 static_cast<float>(Engine::Screen::height()) / 2};
    for (int i = 0; i < 1200 && IsShown("DailyRewardsMainView"); ++i) {
        if (i % 30 == 29) TapAt(centre);
        Step();
    }
    ASSERT_FALSE(IsShown("DailyRewardsMainView")) << "the daily gift did not close at a tap";
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && IsDrawn("LevelButton"); }, 600,
                          "home after the daily gift"));
    Visit("home after the daily gift");
    EXPECT_EQ(Amount("Coin"), coins);
    Restart();
    Step(kWheelWaitFrames);
    EXPECT_FALSE(IsShown("DailyRewardsMainView")) << "the daily gift came twice in a day";
    EXPECT_EQ(Amount("Coin"), coins) << "paid again after a restart";
    EXPECT_TRUE(PlayFromHome()) << "the home screen after the gift does not lead to the level";
}

// The daily gift's screen says "Daily Reward" once, in the presentation's title on the calendar's
// ribbon, and shows the gift's icon at a size read across the room, not a shop card's.
TEST_F(DailyGiftJourney, TheGiftIsTitledOnceAndItsIconIsLarge) {
    StartAt(kDailyGiftLevel);
    ASSERT_TRUE(StepUntil([&] { return IsShown("DailyRewardsMainView") && IsShown("RewardView"); }, 900,
                          "the daily gift on the first home visit of the day"));
    Step(30);
    Visit("the daily gift, titled once");
    int titles = 0;
    for (const TestSupport::Journeys::ShownView& shown : TestSupport::Journeys::ShownViews())
        for (const Engine::UI::Text* text : shown.root->GetComponentsInChildren<Engine::UI::Text>())
            titles += TestSupport::Journeys::IsDrawn(*text) && text->text() == "Daily Reward" ? 1 : 0;
    EXPECT_EQ(titles, 1) << "\"Daily Reward\" drawn " << titles << " times";
    const Engine::Rect coins = RewardTextRect(std::to_string(kFirstDayCoins));
    ASSERT_GT(coins.width, 0.0f) << "the coins' amount not drawn";
    float icon = 0;
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
        if (!root->activeInHierarchy() || root->name().find("RewardView") == std::string::npos) continue;
        for (const Client::Rewards::RewardWidget* widget :
             root->GetComponentsInChildren<Client::Rewards::RewardWidget>())
            if (const Engine::UI::Image* image = widget->icon.get())
                icon = std::max(icon, TestSupport::Journeys::ScreenRect(
                                          *Engine::UI::RectTransform::Of(image->gameObject()))
                                          .height);
    }
    EXPECT_GE(icon, 0.09f * static_cast<float>(Engine::Screen::width()))
        << "the gift's icon is " << icon << " pixels tall on a screen " << Engine::Screen::width() << " wide";
}

// The pre-level view's rewards are what the level pays: level 9 is a Hard level, and its win pays
// the Hard rewards (25 coins, 2 stars) and a coin per move left.
class PreLevelRewardsJourney : public Journey {
protected:
    void OpenThePreLevelView(const std::string& what) {
        TapView("LevelButton");
        ASSERT_TRUE(StepUntil([&] { return IsShown("PreLevelView") && IsDrawn("PlayButton"); }, 900,
                              "the pre-level view"));
        Step(30);
        Visit(what);
    }
    // The preview's drawn texts, and the same as one line for a failure's message.
    static std::vector<std::string> DrawnTexts(const Engine::GameObject* preview, std::string& shown) {
        std::vector<std::string> texts = TestSupport::Journeys::DrawnTexts(preview);
        for (const std::string& text : texts)
            shown += "[" + text + "]";
        return texts;
    }
};

TEST_F(PreLevelRewardsJourney, AHardLevelsPreviewShowsWhatItsWinPays) {
    StartAt(9);
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("LevelButton"); }, 600, "the level button"));
    ASSERT_TRUE(CloseTheDaysGifts());
    ASSERT_NO_FATAL_FAILURE(OpenThePreLevelView("the pre-level view of a hard level"));
    const Engine::GameObject* preview = TestSupport::Journeys::FindDrawn("RewardsPreview");
    ASSERT_NE(preview, nullptr);
    std::string shown;
    const std::vector<std::string> texts = DrawnTexts(preview, shown);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "25"), texts.end()) << "coins: " << shown;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end()) << "stars: " << shown;
    EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains("+1 coin per move left", preview))
        << "the coins for the moves left are not named: " << shown;
}

// A Normal level's preview against its win: the level's own 10 coins and 1 star, and the coins
// counted at the end named beside them; the win pays the star and the coins, those for the moves
// left on top. Wins of Normal levels that paid 23 to 76 coins paid that: 10 and a coin a move left.
TEST_F(PreLevelRewardsJourney, ANormalLevelsPreviewShowsWhatItsWinPays) {
    constexpr int kLevel = 5;
    StartAt(kLevel);
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("LevelButton"); }, 600, "the level button"));
    ASSERT_TRUE(CloseTheDaysGifts());
    const int coins = Amount("Coin");
    const int stars = Amount("Star");
    ASSERT_NO_FATAL_FAILURE(OpenThePreLevelView("the pre-level view of a normal level"));
    const Engine::GameObject* preview = TestSupport::Journeys::FindDrawn("RewardsPreview");
    ASSERT_NE(preview, nullptr);
    std::string shown;
    const std::vector<std::string> texts = DrawnTexts(preview, shown);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "10"), texts.end()) << "coins: " << shown;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1"), texts.end()) << "stars: " << shown;
    EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains("+1 coin per move left", preview)) << shown;
    EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains("+1 coin per power piece left", preview))
        << shown;
    TapView("PlayButton");
    ASSERT_TRUE(StepUntil([&] { return Board() != nullptr && BoardTakesATap(); }, 900, "the board"));
    // The level draws a new board each attempt and the journey's moves win most of them: a lost
    // attempt is retried from the failed view (it pays nothing), so the payout is always checked.
    int movesLeft = -1;
    for (int attempt = 1;; ++attempt) {
        PlayUntil(
            [&] {
                if (Board() != nullptr && Level() == kLevel) movesLeft = MovesLeft();
                return Level() != kLevel || (Board() != nullptr && MovesLeft() == 0);
            },
            80);
        ASSERT_TRUE(
            StepUntil([&] { return Level() != kLevel || IsDrawn("ContinueButton") || IsShown("FailedView"); },
                      1800, "the attempt's end"));
        if (Level() != kLevel) break;
        // The journey's moves win about half of the boards: twelve attempts all lost is a fault.
        ASSERT_LT(attempt, 12) << "level " << kLevel << " lost " << attempt
                               << " times by the journey's moves";
        if (IsDrawn("ContinueButton")) TapView("QuitButton");
        ASSERT_TRUE(StepUntil([&] { return IsShown("ContinueView") || IsShown("FailedView"); }, 600,
                              "what follows a declined continue"));
        if (IsShown("ContinueView")) TapView("CloseButton");
        ASSERT_TRUE(
            StepUntil([&] { return IsShown("FailedView") && IsDrawn("RetryButton"); }, 600, "failed view"));
        ASSERT_EQ(Amount("Coin"), coins) << "a lost attempt changed the coins";
        // A player who can always retry: lives are not what this journey checks.
        SetAmount("Life", 5);
        TapView("RetryButton");
        ASSERT_TRUE(StepUntil([&] { return !IsShown("FailedView") && BoardTakesATap() && MovesLeft() > 0; },
                              900, "a new attempt after the retry"));
    }
    ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 900, "level won"));
    LeaveWonView();
    ASSERT_TRUE(
        StepUntil([&] { return OnTop("MainView") && IsDrawn("LevelButton"); }, 1800, "home after the win"));
    EXPECT_EQ(Amount("Star") - stars, 1);
    ASSERT_GE(movesLeft, 0);
    EXPECT_GE(Amount("Coin") - coins, 10 + movesLeft) << movesLeft << " moves were left";
}

} // namespace Journeys
