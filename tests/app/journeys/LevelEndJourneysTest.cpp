// Out of moves in level 2: the continue offer with its price, declined down to the failed view
// and a retry or back home, or bought for coins and played on.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/journeys/UiTree.h"

#include <gtest/gtest.h>
#include <string>

namespace Journeys {

namespace {

// The first continue of an attempt, as the shipped configuration prices it.
constexpr int kContinuePrice = 900;
constexpr int kContinueMoves = 5;

} // namespace

// A player who could pay for the continue, out of moves and declining it down to the failed view.
class LostJourney : public Journey {
protected:
    void SetUp() override {
        StartAt(2);
        SetAmount("Coin", kContinuePrice + 100);
        lives = Lives();
        coins = Amount("Coin");
    }

    void LoseDecliningTheContinue() {
        ASSERT_TRUE(PlayFromHome());
        SpendAllMoves();
        // Without the offer the level fails at once; the journey goes on from what follows (the
        // wait fails the test when no offer comes).
        if (StepUntil([&] { return IsDrawn("ContinueButton"); }, 900, "continue offer when out of moves")) {
            Visit("continue offered");
            EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains(
                std::to_string(kContinuePrice), TestSupport::Journeys::FindDrawn("ContinueButton")))
                << "the continue button does not show its price of " << kContinuePrice;
            TapView("QuitButton");
        }
        // With consequences to show, the continue view lists what is lost and offers the continue
        // again.
        ASSERT_TRUE(StepUntil([&] { return IsShown("ContinueView") || IsShown("FailedView"); }, 600,
                              "what follows a declined continue"));
        if (IsShown("ContinueView")) {
            Visit("continue offered again with the losses");
            TapView("CloseButton");
        }
        ASSERT_TRUE(
            StepUntil([&] { return IsShown("FailedView") && IsDrawn("RetryButton"); }, 600, "failed view"));
        VisitFailedView("level failed");
        EXPECT_EQ(Amount("Coin"), coins) << "declining the continue cost coins";
    }

    int lives = 0;
    int coins = 0;
};

class ContinueJourney : public Journey {};

TEST_F(LostJourney, ContinueOfferedThenDeclinedThenFailedThenRetry) {
    ASSERT_NO_FATAL_FAILURE(LoseDecliningTheContinue());
    TapView("RetryButton");
    ASSERT_TRUE(StepUntil([&] { return !IsShown("FailedView") && BoardTakesATap() && MovesLeft() > 0; }, 900,
                          "a new attempt after the retry"));
    Visit("retrying");
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Lives(), lives - 1) << "a failed attempt takes one life";
    EXPECT_EQ(Amount("Coin"), coins) << "a retry is free";
}

TEST_F(LostJourney, FailedViewClosedGoesHomeWithALifeLessAndTheCoinsKept) {
    ASSERT_NO_FATAL_FAILURE(LoseDecliningTheContinue());
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && IsDrawn("LevelButton"); }, 900, "home screen"));
    Visit("home after the loss");
    EXPECT_FALSE(IsShown("FailedView"));
    EXPECT_EQ(Board(), nullptr) << "the board is still up under the home screen";
    EXPECT_EQ(Level(), 2) << "a loss does not move the player on";
    EXPECT_EQ(Lives(), lives - 1);
    const Engine::GameObject* counter = TestSupport::Journeys::FindDrawn("LivesCounter");
    ASSERT_NE(counter, nullptr);
    const Engine::Transform* amount = counter->transform()->Find("Amount/Label");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->gameObject()->GetComponent<Engine::UI::Text>()->text(), std::to_string(lives - 1))
        << "the home screen's lives counter";
    EXPECT_EQ(Amount("Coin"), coins);
}

TEST_F(ContinueJourney, ContinueBoughtForCoinsAddsItsMoves) {
    StartAt(2);
    SetAmount("Coin", kContinuePrice + 100);
    const int lives = Lives();
    ASSERT_TRUE(PlayFromHome());
    SpendAllMoves();
    ASSERT_TRUE(
        StepUntil([&] { return IsDrawn("ContinueButton"); }, 900, "continue offer when out of moves"));
    Visit("continue offered");

    TapView("ContinueButton");
    ASSERT_TRUE(
        StepUntil([&] { return BoardTakesATap() && MovesLeft() > 0; }, 900, "the board after a continue"));
    Visit("played on");
    EXPECT_EQ(MovesLeft(), kContinueMoves);
    EXPECT_EQ(Amount("Coin"), 100);
    EXPECT_EQ(Lives(), lives);
}

// From level 12 a won level is followed by the question whether the game is liked: it says "Tap a
// star", so it draws five stars, empty until one is tapped and then filled up to the one tapped.
class RatingPromptJourney : public Journey {
protected:
    static Engine::GameObject* Star(int n) {
        return TestSupport::Journeys::FindDrawn("Star" + std::to_string(n));
    }
    // A star's own picture: an image with a drawn sprite, not a plain box.
    static bool DrawsAPicture(const Engine::GameObject& object) {
        const auto* image = object.GetComponent<Engine::UI::Image>();
        return image != nullptr && image->sprite() != nullptr;
    }
    static int FilledStars() {
        int filled = 0;
        for (int n = 1; n <= 5; ++n) {
            Engine::Transform* fill = Star(n) != nullptr ? Star(n)->transform()->Find("Fill") : nullptr;
            if (fill != nullptr && fill->gameObject()->activeInHierarchy()) {
                EXPECT_EQ(filled, n - 1) << "star " << n << " filled after an empty one";
                EXPECT_TRUE(DrawsAPicture(*fill->gameObject())) << "star " << n << " is filled with no star";
                ++filled;
            }
        }
        return filled;
    }
};

TEST_F(RatingPromptJourney, DrawsFiveStarsFilledUpToTheOneTapped) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD(); // the level is won with the developer's button
    StartAt(12);
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(TapView("WinLevelButton"));
    ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 1800, "level 12 won"));
    LeaveWonView();
    ASSERT_TRUE(
        StepUntil([&] { return IsShown("RateUsView") && IsDrawn("Star5"); }, 1800, "the rating prompt"));
    Visit("the rating prompt");
    for (int n = 1; n <= 5; ++n) {
        const Engine::GameObject* star = Star(n);
        ASSERT_NE(star, nullptr) << "no star " << n;
        EXPECT_TRUE(DrawsAPicture(*star)) << "star " << n << " is drawn as a box";
    }
    EXPECT_EQ(FilledStars(), 0) << "a star filled before any was tapped";
    for (const int tapped : {3, 1, 5}) {
        SCOPED_TRACE(tapped);
        ASSERT_TRUE(TapView("Star" + std::to_string(tapped)));
        Step(2);
        EXPECT_EQ(FilledStars(), tapped);
    }
    Visit("five stars chosen");
}

} // namespace Journeys
