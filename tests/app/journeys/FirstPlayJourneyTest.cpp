// A new player's first minutes: the game starts on a fresh data folder, level 1 opens with the
// card of its pieces, then its tutorial, the player taps groups until the level is won and comes back to the
// home screen.

#include "platform/engine/loop/Screen.h"
#include "tests/app/journeys/Journey.h"

#include <gtest/gtest.h>

namespace Journeys {

class FirstPlayJourney : public Journey {};

TEST_F(FirstPlayJourney, TutorialThenLevelOneWonThenHome) {
    StartFresh();
    ASSERT_EQ(Level(), 1);
    ASSERT_TRUE(StepUntil([&] { return IsShown("SimplifiedGameboardTutorialView"); }, 900, "level 1's card"));
    // The card takes no tap in its first second.
    Step(70);
    Visit("level 1's card");
    // Anywhere on the card closes it.
    TapAt(
        {static_cast<float>(Engine::Screen::width()) / 2, static_cast<float>(Engine::Screen::height()) / 2});
    ASSERT_TRUE(
        StepUntil([&] { return !IsShown("SimplifiedGameboardTutorialView"); }, 300, "the card closed"));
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
