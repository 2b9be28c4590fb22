// A new player's first minutes: the game starts on a fresh data folder, level 1 opens with its
// tutorial, the player taps groups until the level is won and comes back to the home screen.

#include "tests/app/journeys/Journey.h"

#include <gtest/gtest.h>

namespace Journeys {

class FirstPlayJourney : public Journey {};

TEST_F(FirstPlayJourney, TutorialThenLevelOneWonThenHome) {
    StartFresh();
    ASSERT_EQ(Level(), 1);
    ASSERT_TRUE(StepUntil([&] { return Board() != nullptr && BoardTakesATap(); }, 900, "level 1's board"));
    Visit("level 1 with its tutorial");

    const int taps = PlayUntil([&] { return Level() != 1; }, 40);
    ASSERT_EQ(Level(), 2) << "level 1 not won with " << taps << " taps";
    // A first level is a short lesson, but a lesson: a tap takes its own group, not the board.
    EXPECT_GE(taps, 3) << "level 1 fell in " << taps << " taps";

    ASSERT_TRUE(
        StepUntil([&] { return IsShown("LevelWonView") && IsDrawn("CloseButton"); }, 900, "level won view"));
    Visit("level won");
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home screen after the win"));
    Visit("home after level 1");
}

} // namespace Journeys
