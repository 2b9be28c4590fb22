// The pause menu in level 2: resumed, quit with the confirmation cancelled, and quit confirmed.

#include "platform/engine/loop/Screen.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/journeys/UiTree.h"

#include <gtest/gtest.h>

namespace Journeys {

class PauseJourney : public Journey {
protected:
    // In level 2 with one move made, the pause menu open.
    void Pause() {
        ASSERT_TRUE(PlayFromHome());
        if (const auto move = ChooseMove()) TapCell(move->x, move->y);
        ASSERT_TRUE(StepUntil([&] { return BoardTakesATap(); }, 600, "the board at rest"));
        lives = Lives();
        moves = MovesLeft();
        TapView("PauseButton");
        ASSERT_TRUE(StepUntil([&] { return IsShown("PauseView"); }, 300, "pause menu"));
        Visit("paused");
    }

    void ExpectPlayingOn() {
        ASSERT_TRUE(
            StepUntil([&] { return !IsShown("PauseView") && !IsShown("QuitView") && BoardTakesATap(); }, 600,
                      "the level going on"));
        Visit("playing on");
        EXPECT_EQ(MovesLeft(), moves);
        EXPECT_EQ(Lives(), lives);
    }

    int lives = 0;
    int moves = 0;
};

// Every way out of the menu resumes: the copy of the pause button that stays lit over the
// darkened screen, the resume button, or the darkened screen itself (tapped low on the left,
// clear of the menu).
class ResumeJourney : public PauseJourney, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResumeJourney, PauseThenResume) {
    StartAt(2);
    ASSERT_NO_FATAL_FAILURE(Pause());
    const std::string way = GetParam();
    if (way == "BlockInput") {
        const Engine::Vector2 low{Engine::Screen::width() * 0.15f, Engine::Screen::height() * 0.1f};
        ASSERT_NE(TestSupport::Journeys::TopTarget(low), nullptr);
        EXPECT_EQ(TestSupport::Journeys::ShortName(*TestSupport::Journeys::TopTarget(low)), way);
        TapAt(low);
    } else {
        TapView(way);
    }
    ExpectPlayingOn();
}

INSTANTIATE_TEST_SUITE_P(Journeys, ResumeJourney,
                         ::testing::Values("FocusedPauseButton", "ResumeButton", "BlockInput"));

TEST_F(PauseJourney, QuitCancelledGoesBackToTheLevel) {
    StartAt(2);
    ASSERT_NO_FATAL_FAILURE(Pause());
    TapView("ReturnHomeSettingsToggleButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("QuitView"); }, 300, "quit confirmation"));
    Visit("asked to confirm the quit");
    EXPECT_EQ(Lives(), lives) << "the question alone took a life";
    TapView("DismissButton");
    ExpectPlayingOn();
}

TEST_F(PauseJourney, QuitConfirmedFailsTheLevelAndTakesALife) {
    StartAt(2);
    ASSERT_NO_FATAL_FAILURE(Pause());
    TapView("ReturnHomeSettingsToggleButton");
    // Without the question the level ends at once; the journey goes on from what follows (the
    // wait fails the test when no question comes).
    if (StepUntil([&] { return IsShown("QuitView"); }, 300, "quit confirmation")) {
        Visit("asked to confirm the quit");
        TapView("QuitButton");
    }
    ASSERT_TRUE(
        StepUntil([&] { return IsShown("FailedView") && IsDrawn("CloseButton"); }, 600, "failed view"));
    VisitFailedView("level failed after the quit");
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home screen"));
    Visit("home after the quit");
    EXPECT_EQ(Lives(), lives - 1);
    EXPECT_EQ(Level(), 2);
}

} // namespace Journeys
