// An offscreen picture of the story's task panel: the day's progress, its chest and today's task
// with its star cost. The actual picture goes to the build folder's "screenshots".

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "story/story_ui/StoryUIViews.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace StoryTaskViewScreenshotTest {

// Used both for the screen's resolution and for the comparison, so the two sizes cannot drift
// apart.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

TEST(StoryTaskViewScreenshot, TheDaysProgressChestAndTodaysTaskWithItsCost) {
    // The final 0 keeps a driver already set in the environment, so a run can choose another one
    // from outside.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Screen::SetResolution(kWidth, kHeight);
    Engine::Player player;
    Fibers::FiberCtrl::AttachTo(player);
    // Cleared here and again at the end, so this test neither uses templates from an earlier one
    // nor leaves its own behind.
    Engine::ObjectTemplates::Clear();
    {
        // Lives in an inner block with the view, so both are gone before the templates are cleared
        // and the fibers detached, while player still exists.
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        auto view = Client::StoryUI::AssetModel().CreateStoryTaskView();
        ASSERT_NE(view, nullptr);
        Client::StoryUI::StoryTaskViewData data;
        data.Day = 2;
        data.CompletedTasks = 1;
        data.TotalTasks = 3;
        data.Task = Client::StoryUI::StoryTaskRowViewData{"Air the curtains", 2, false, false};
        view->Refresh(data);
        ui.viewPresenter->ShowInstantly(
            std::dynamic_pointer_cast<KorvaneModules::ViewFramework::IView>(view));
        // Half a second of frames, each with its draw list built as in a real window, lets the
        // panel settle before its picture is taken.
        for (int i = 0; i < 30; ++i) {
            player.Step(1.0 / 60);
            (void)Engine::DrawList::Build();
        }
        // The factory returns a more general type, so the cost label is reached through the
        // concrete view.
        auto* panel = dynamic_cast<Client::StoryUI::StoryTaskView*>(view.get());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->taskRow->costLabel->text(), "2");
        TestSupport::ExpectScreenMatches("story/screenshots", "story_task_view.png", kWidth, kHeight);
    }
    Engine::ObjectTemplates::Clear();
    Fibers::FiberCtrl::Detach();
    Fibers::FiberCtrl::ResetInstance();
}

} // namespace StoryTaskViewScreenshotTest
