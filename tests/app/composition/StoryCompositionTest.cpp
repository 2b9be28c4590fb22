// The composed game's story: the boot builds it over the shipped content and shows the map of the
// task at boot; three tasks played through the facade spend their stars and hand out their coins,
// and after a restart the position and the stars are as they were.

#include "economy/items/items_service/IItems.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/dialog_view/DialogView.h"
#include "story/story_facade/StoryFacade.h"
#include "story/story_ui/StoryUIViews.h"
#include "story/task_rewards/TaskItemDistribution.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace StoryCompositionTest {

using namespace Client::Story;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;

// Drives the story in the running game and reads the results back through the game's own services.
// The helpers look up the panel, the stars and the coins afresh on each call, so they stay usable
// after Stop and Start have replaced the run; a facade or view pointer kept by a test does not.
// Tasks advance by stepping frames, and dialogs need taps to move on, so a wait for a task goes
// through StepReadingDialogs instead of plain Step.
class StoryCompositionTest : public ComposedGameTest::ComposedGame {
protected:
    StoryCompositionTest() : ComposedGame("story-composition-test") {}

    // Null when no panel is up. Ask again after stepping frames instead of keeping the pointer,
    // since the panel closes when its task starts.
    Client::StoryUI::StoryTaskView* Panel() {
        auto* object = Engine::GameObject::Find("StoryTaskView(Clone)");
        return object ? object->GetComponent<Client::StoryUI::StoryTaskView>() : nullptr;
    }
    int Stars() { return Get<KorvaneModules::Items::IItems>()->GetAmount(StoryCurrency::Id()); }
    int Coins() {
        return Get<KorvaneModules::Items::IItems>()->GetAmount(GameItemId("Inventory", std::string("Coin")));
    }
    // A frame of a task; a dialog on screen is tapped on, every half second, as a player reads.
    void StepReadingDialogs() {
        Step();
        // The counter runs on across dialogs and tasks, so taps fall on frames 30, 60, 90 and so
        // on of the fixture's life, and the first tap on a new dialog may come less than 30 frames
        // after it opens.
        if (++frame_ % 30 != 0) return;
        auto* object = Engine::GameObject::Find("DialogView(Clone)");
        auto* view = object ? object->GetComponent<Client::StoryDialogView::DialogView>() : nullptr;
        // A dialog on its way out is left alone, so that a tap it no longer needs is not counted.
        if (!view || view->IsClosing()) return;
        // Low on the screen, by the hint, where no picture lies: a tap on a picture zooms it.
        if (TapView("DialogView(Clone)/TapAnywhere")) {
            ++dialogTaps;
            // Keeps the largest number of step widgets seen after a tap. The view is gone once the
            // dialog ends, so the count has to be gathered while it is still up.
            shownSteps = std::max(shownSteps, static_cast<int>(view->StepWidgets().size()));
        }
    }
    // For tasks started straight through the facade, without the panel. The fatal check at the end
    // returns from this helper alone; the calling test goes on, and its own index checks then fail
    // as well.
    void PlayNext(IStoryFacade& story) {
        auto dto = std::make_shared<StoryRunnerDTO>();
        dto->id = MainStoryId;
        story.RunNextTask(dto);
        // Relies on the task counting as running as soon as RunNextTask returns; if it started a
        // frame later, the loop would end at once. The limit of 3000 frames turns a stuck task
        // into a failure instead of a hang.
        for (int i = 0; i < 3000 && story.IsTaskRunning(); ++i)
            StepReadingDialogs();
        ASSERT_FALSE(story.IsTaskRunning()) << "the task did not end";
    }
    int dialogTaps = 0;
    int shownSteps = 0;

private:
    int frame_ = 0;
};

TEST_F(StoryCompositionTest, ThreeTasksThroughTheFacadeSurviveARestartWithTheirStarsSpent) {
    StartAtLevel(5);
    auto story = Get<IStoryFacade>();
    // The cast fails both for no facade and for another implementation of the interface, so it
    // shows that the real story is composed.
    ASSERT_NE(std::dynamic_pointer_cast<StoryFacade>(story), nullptr) << "the story package is not composed";
    EXPECT_EQ(Get<KorvaneModules::Map::IMapFacade>()->GetLoadedMapId(),
              std::optional<std::string>("MainMap"));
    EXPECT_FALSE(story->IsEndOfContent(MainStoryId));
    // The first chapter's opening task played at the first home-screen show.
    EXPECT_EQ(story->GetCurrentTaskIndex(MainStoryId), 1);
    EXPECT_EQ(story->GetRemainingTaskAmount(MainStoryId), 14);

    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = "Test";
    // Ten stars cover the two tasks to come, which cost 1 and 2. The balances are read after the
    // gift, so the sums below contain just what the tasks spend and pay.
    Get<KorvaneModules::Items::IItems>()->Give({GameItemAmount(StoryCurrency::Id(), 10)}, context);
    const int stars = Stars();
    const int coins = Coins();
    // Starts at 1 because the opening task, index 0, has already played; the two rounds take the
    // index from 1 to 3.
    for (int task = 1; task < 3; ++task)
        PlayNext(*story);
    EXPECT_EQ(story->GetCurrentChapterIndex(MainStoryId), 0);
    EXPECT_EQ(story->GetCurrentTaskIndex(MainStoryId), 3);
    // The second task closes the day's counted tasks: it pays the day's chest, 110 coins and a star.
    EXPECT_EQ(Stars(), stars - (1 + 2) + 1);
    EXPECT_EQ(Coins(), coins + 110);
    const int starsAfter = Stars();
    // Drops the stopped run's facade; the one for the new run has to be fetched again after Start.
    story.reset();
    Stop();

    Start();
    story = Get<IStoryFacade>();
    EXPECT_EQ(story->GetCurrentChapterIndex(MainStoryId), 0);
    EXPECT_EQ(story->GetCurrentTaskIndex(MainStoryId), 3);
    EXPECT_EQ(Stars(), starsAfter);
    EXPECT_EQ(story->GetNextTaskPreviewData(MainStoryId)->title, "Light the lanterns");
    EXPECT_EQ(Get<KorvaneModules::Map::IMapFacade>()->GetLoadedMapId(),
              std::optional<std::string>("MainMap"));
}

TEST_F(StoryCompositionTest, TheStoryButtonOpensThePanelWhoseTaskWantsStarsThenPlaysItOnceTheyAreThere) {
    StartAtLevel(5);
    auto story = Get<IStoryFacade>();
    const int start = story->GetCurrentTaskIndex(MainStoryId);
    const auto next = story->GetNextTaskPreviewData(MainStoryId);
    ASSERT_TRUE(next.has_value());
    // The premise of the first half: with enough stars the click would start the task instead of
    // opening the popup.
    ASSERT_LT(Stars(), next->cost);
    Get<IStoryTaskStarter>()->StartNextTask();
    Step(5);
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr) << "the story button opens the task panel";
    EXPECT_EQ(panel->taskRow->costLabel->text(), std::to_string(next->cost));
    panel->TaskClicked().Raise();
    Step(5);
    auto* popup = Engine::GameObject::Find("NotEnoughStoryCurrencyView(Clone)");
    ASSERT_NE(popup, nullptr) << "a task the stars do not cover opens the popup";
    popup->GetComponent<Client::StoryUI::NotEnoughStoryCurrencyView>()->CloseClicked().Raise();
    Step(5);
    EXPECT_FALSE(story->IsTaskRunning());
    EXPECT_EQ(story->GetCurrentTaskIndex(MainStoryId), start);

    KorvaneModules::Items::ItemContext context;
    // Tops the balance up to exactly the cost: with a cost of 3 and 1 star held it would give 2.
    // That is why the balance must be 0 once the task is done.
    Get<KorvaneModules::Items::IItems>()->Give({GameItemAmount(StoryCurrency::Id(), next->cost - Stars())},
                                               context);
    // The panel has to have stayed open beneath the popup, as its task is clicked a second time
    // without going through the story button again.
    ASSERT_NE(Panel(), nullptr);
    Panel()->TaskClicked().Raise();
    // Unlike PlayNext, this also waits while the index is unchanged: the click may take some
    // frames to start the task, and a test of IsTaskRunning alone could leave the loop before it
    // began.
    for (int i = 0; i < 3000 && (story->IsTaskRunning() || story->GetCurrentTaskIndex(MainStoryId) == start);
         ++i)
        StepReadingDialogs();
    EXPECT_EQ(story->GetCurrentTaskIndex(MainStoryId), start + 1);
    EXPECT_EQ(Stars(), 0);
    Step(5);
    EXPECT_EQ(Panel(), nullptr) << "the panel closed as the task started";
}

TEST_F(StoryCompositionTest, TheStoryButtonPlaysATaskWithItsDialogAndItsStarsAndPropStageOutliveARestart) {
    StartAtLevel(5);
    auto story = Get<IStoryFacade>();
    const auto next = story->GetNextTaskPreviewData(MainStoryId);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->title, "Fix the gate");
    KorvaneModules::Items::ItemContext context;
    // Two stars more than the cost, so that the balance carried over the restart is not zero and a
    // lost balance would show.
    Get<KorvaneModules::Items::IItems>()->Give({GameItemAmount(StoryCurrency::Id(), next->cost + 2)},
                                               context);
    const int stars = Stars();
    // No look has been picked for this prop yet. The value after the task is 0, which is a real
    // stage, so the two must not be treated alike.
    EXPECT_EQ(Get<KorvaneModules::Map::IMapPropStageGetter>()->Get("Prop1"), -1);

    ASSERT_TRUE(TapView("StoryButton"));
    Step(5);
    ASSERT_NE(Panel(), nullptr) << "the story button opens the task panel";
    // The tap goes to the middle of the button as it lies on the screen, so it also fails if the
    // button is covered or out of place, which raising the click event directly would not show.
    const auto row = ScreenRectOf(*Panel()->taskRow->button->gameObject());
    ASSERT_TRUE(row.has_value());
    Engine::Input::QueueTap(row->center()); // today's task, with enough stars: it starts at once
    // The tap is only queued above; it takes frames for the input to reach the button.
    Step(3);
    for (int i = 0; i < 3000 && (story->IsTaskRunning() || story->GetCurrentTaskIndex(MainStoryId) == 1); ++i)
        StepReadingDialogs();
    ASSERT_EQ(story->GetCurrentTaskIndex(MainStoryId), 2);
    // One narration, three lines and one picture make 1 + 3 + 1 = 5 steps. The taps are checked as
    // at least 5, since a tap need not bring up a new step.
    EXPECT_EQ(shownSteps, 5) << "the narration, three lines and the picture were each shown";
    EXPECT_GE(dialogTaps, 5);
    EXPECT_EQ(Stars(), stars - next->cost);
    EXPECT_EQ(Get<KorvaneModules::Map::IMapPropStageGetter>()->Get("Prop1"), 0) << "the task picked the look";
    // These problems are looked for in the log because a task could still reach its end and move
    // the index on with a speaker or picture absent.
    EXPECT_FALSE(logs->Contains("DialogRunner has no registered IDialogPresenter."));
    // The speakers and the picture came from the shipped bundles.
    EXPECT_FALSE(logs->Contains("no character asset"));
    EXPECT_FALSE(logs->Contains("dialog image"));
    EXPECT_FALSE(logs->Contains("PropSelectionTaskStep refused"));
    const int starsAfter = Stars();
    story.reset();
    Stop();

    Start();
    story = Get<IStoryFacade>();
    EXPECT_EQ(story->GetCurrentTaskIndex(MainStoryId), 2);
    EXPECT_EQ(Stars(), starsAfter);
    // Read from the new run's map, so the stage had to be restored during Start; no task has been
    // played since.
    EXPECT_EQ(Get<KorvaneModules::Map::IMapPropStageGetter>()->Get("Prop1"), 0)
        << "the finished task's prop stage comes back from the story's progress";
}

} // namespace StoryCompositionTest
