// Out of moves in level 2: the continue offer with its price, declined down to the failed view
// and a retry, or bought for coins and played on.

#include "tests/app/journeys/Journey.h"

#include <gtest/gtest.h>

namespace Journeys {

namespace {

// The first continue of an attempt, as the shipped configuration prices it.
constexpr int kContinuePrice = 900;
constexpr int kContinueMoves = 5;

} // namespace

class LostJourney : public Journey {};

class ContinueJourney : public Journey {};

TEST_F(LostJourney, ContinueOfferedThenDeclinedThenFailedThenRetry) {
    StartAt(2);
    const int lives = Lives();
    ASSERT_TRUE(PlayFromHome());
    SpendAllMoves();
    // Without the offer the level fails at once; the journey goes on from what follows (the wait
    // fails the test when no offer comes).
    if (StepUntil([&] { return IsDrawn("ContinueButton"); }, 900, "continue offer when out of moves")) {
        Visit("continue offered");
        EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains(
            std::to_string(kContinuePrice), TestSupport::Journeys::FindDrawn("ContinueButton")))
            << "the continue button does not show its price of " << kContinuePrice;
        TapView("QuitButton");
    }
    // With consequences to show, the continue view lists what is lost and offers the continue again.
    ASSERT_TRUE(StepUntil([&] { return IsShown("ContinueView") || IsShown("FailedView"); }, 600,
                          "what follows a declined continue"));
    if (IsShown("ContinueView")) {
        Visit("continue offered again with the losses");
        TapView("CloseButton");
    }
    ASSERT_TRUE(
        StepUntil([&] { return IsShown("FailedView") && IsDrawn("RetryButton"); }, 600, "failed view"));
    VisitFailedView("level failed");

    TapView("RetryButton");
    ASSERT_TRUE(StepUntil([&] { return !IsShown("FailedView") && BoardTakesATap() && MovesLeft() > 0; }, 900,
                          "a new attempt after the retry"));
    Visit("retrying");
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Lives(), lives - 1) << "a failed attempt takes one life";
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

} // namespace Journeys
