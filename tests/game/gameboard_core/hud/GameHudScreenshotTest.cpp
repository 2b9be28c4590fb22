// Offscreen pictures of the board with its HUD (three goals, the moves counter, the pause button)
// and of the first level's tutorial step: darkened around the three cells to tap, the bubble and
// the finger.

#include "core/fibers/FiberHelper.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/gameboard_core/BoardHudHarness.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace GameHudScreenshotTest {

using namespace BoardHudTesting;

Fibers::Routine ShowFirstStep(std::shared_ptr<ITutorialVisuals> visuals,
                              std::shared_ptr<TutorialStepData> data) {
    const auto& step = dynamic_cast<const TutorialStepWithOverlay&>(*data);
    std::vector<Fibers::Routine> shows;
    shows.push_back(visuals->ShowHighlightOverlay(step.FocusedCells));
    shows.push_back(visuals->ShowDialog(*step.Text, step.DialogPosition, step.TextAlignment));
    visuals->Initialize(TutorialVisualsData(data, step.FocusedCells, step.InputMask));
    co_yield Fibers::FiberHelper::RunParallel(std::move(shows));
}

TEST(GameHudScreenshotTest, TheHudAboveTheBoard) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GoalVisualsWorld world;
    HudSession s(world, NineByNineWithGoals(3));
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    TestSupport::ExpectScreenMatches("gameboard_core", "game_hud.png", 480, 800);
}

TEST(GameHudScreenshotTest, ATutorialStepWithItsHighlights) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GoalVisualsWorld world;
    HudSession s(world, ReadShippedLevel("Main/level_001.json"));
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    auto visuals = s.CreateTutorialVisuals();
    s.tutorialFiber.Start(ShowFirstStep(visuals, s.session->GetTutorialDefinition()->Steps.front()));
    // The overlay has faded in and the text is typed out.
    s.Frames(30);
    ASSERT_EQ(visuals->speechBubble->label->text(), "Tap the group!");
    TestSupport::ExpectScreenMatches("gameboard_core", "tutorial_step.png", 480, 800);
}

} // namespace GameHudScreenshotTest
