/*
 * Plays the story task flow from the facade call to the closed screens. RunStoryTaskFlow opens the
 * task panel or the no-stars popup, or starts a task directly, and the runner's end leads to the
 * day's reward chest. A test sets the fakes' fields, raises the clicks a tap would raise, lets a
 * few frames pass for the routines to act, then reads what the presenter shows and what the fakes
 * recorded. The fake story records a requested run without playing it, so the tests raise the
 * events of a running task themselves.
 */
#include "story/story_ui/StoryTaskFlow.h"

#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Text.h"
#include "story/story_ui/StoryUIViews.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/story/story_ui/StoryUITestSupport.h"
#include "tests/support/views/RecordingViewPresenter.h"

#include <gtest/gtest.h>

namespace StoryTaskFlowTest {

using namespace Client::StoryUI;
using StoryTestSupport::Frame;

// Counts the requests and starts nothing, so a test can tell one launch from two.
class Levels final : public IStoryLevelLauncher {
public:
    void TryStartLevelSession() override { ++started; }
    int started = 0;
};

// Presents for a few frames and remembers what it was given.
class Presentations final : public KorvaneModules::RewardGiver::IRewardFlowFactory {
public:
    class Flow final : public KorvaneModules::RewardGiver::IRewardFlow {
    public:
        Fibers::Routine Run() override {
            // Stays busy for five yields, so a screen that closes only after the presentation has
            // something to wait for.
            for (int i = 0; i < 5; ++i)
                co_yield nullptr;
        }
    };
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data) override {
        // Filled when a flow is created, not when it has run, so a test can use it to see the
        // moment the chest hands over its rewards.
        given.push_back(data);
        return std::make_shared<Flow>();
    }
    std::shared_ptr<KorvaneModules::RewardGiver::IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<KorvaneModules::GameItems::GameItemAmount>, Engine::Transform*, float,
                        std::optional<float>, std::optional<float>) override {
        return nullptr;
    }
    std::vector<std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>> given;
};

// The holds the chest puts on the counters, each with whether it was given back.
class Holds final : public KorvaneModules::Rewards::IRewardTargetHolds {
public:
    class Held final : public KorvaneModules::Rewards::IRewardTargetHold {
    public:
        void Release() override { released = true; }
        bool released = false;
    };
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold>
    HoldArriving(const std::vector<KorvaneModules::GameItems::GameItemAmount>& rewards) override {
        // Grows in step with made, so items[0] and made[0] describe the same hold as long as Hold
        // below, which adds to made alone, is not called.
        items.push_back(rewards);
        // The caller and the list share the same object, which is how a test sees a release made
        // by the code it drives.
        return made.emplace_back(std::make_shared<Held>());
    }
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold>
    Hold(const KorvaneModules::Rewards::RewardAnimationData&) override {
        return made.emplace_back(std::make_shared<Held>());
    }
    std::vector<std::vector<KorvaneModules::GameItems::GameItemAmount>> items;
    std::vector<std::shared_ptr<Held>> made;
};

class FlowFixture : public ::testing::Test {
protected:
    // Index 1 of five is an ordinary counted task: it costs 2 stars and is neither the day's free
    // closing task nor its opening one.
    FlowFixture() {
        story->Chapter(5);
        story->taskIndex = 1;
    }

    // Gives the first view of the type on screen, or null if there is none, so it serves both to
    // find a view and to check its absence.
    template <class T> std::shared_ptr<T> Showing() const {
        for (const auto& view : presenter->showing)
            if (auto typed = std::dynamic_pointer_cast<T>(view)) return typed;
        return nullptr;
    }
    // Turns a number of frames into the length of time that world.Frames is given.
    void Frames(int n) { world.Frames(static_cast<float>(n) * Frame); }
    int ClientErrors(const std::string& name) const {
        int count = 0;
        // Events of other kinds fail the cast and are passed over, and the name has to match in
        // full.
        for (const auto& event : analytics->events)
            if (auto error = std::dynamic_pointer_cast<const KorvaneAnalytics::ClientErrorEvent>(event))
                count += error->ErrorName == name ? 1 : 0;
        return count;
    }

    // Declared first, so it is built before the composers and destroyed after them.
    StoryTestSupport::StoryWorld world;
    std::shared_ptr<StoryUITestSupport::PlacedStory> story =
        std::make_shared<StoryUITestSupport::PlacedStory>();
    std::shared_ptr<StoryUITestSupport::CountedItems> items =
        std::make_shared<StoryUITestSupport::CountedItems>();
    std::shared_ptr<TestSupport::RecordingViewPresenter> presenter =
        std::make_shared<TestSupport::RecordingViewPresenter>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<Presentations> presentations = std::make_shared<Presentations>();
    std::shared_ptr<Holds> holds = std::make_shared<Holds>();
    // The UI composer below takes two of this one's parts, so the order of the two matters.
    StoryDayTasksSystemComposer day{story, items, std::make_shared<StoryUITestSupport::ItemData>()};
    StoryUISystemComposer composer{
        presenter, story, analytics, presentations, day.storyDayTasks, day.storyDayStatusRetriever,
        levels,    items, holds};
};

TEST_F(FlowFixture, AStoryAtItsEndOrWithoutItsAssetsShowsNothingAndTheMissingAssetsAreReportedOnce) {
    story->endOfContent = true;
    // Both behaviours are tried because the fake holds 0 stars by default, so the popup would
    // otherwise be due in the second round.
    for (auto behaviour : {NoStarsBehaviour::OpenTaskPanel, NoStarsBehaviour::ShowNotEnoughStarsPopup}) {
        composer.facade->RunStoryTaskFlow("Main", behaviour);
        Frames(3);
        EXPECT_TRUE(presenter->showing.empty());
    }
    story->endOfContent = false;
    story->assetsReady = false;
    composer.facade->RunStoryTaskFlow("Main", NoStarsBehaviour::OpenTaskPanel);
    Frames(3);
    // The second call finds the assets still not ready and again shows nothing, but must not
    // report it again: the count below stays at 1.
    composer.facade->RunStoryTaskFlow("Main", NoStarsBehaviour::OpenTaskPanel);
    Frames(3);
    EXPECT_TRUE(presenter->showing.empty());
    EXPECT_EQ(ClientErrors("StoryTaskFlow - AssetsNotReady"), 1);
}

TEST_F(FlowFixture, ThePopupOpensOnlyAtExactlyZeroStarsAndPlayNowStartsALevel) {
    struct Case {
        int stars;
        NoStarsBehaviour behaviour;
        bool popup;
    };
    // The task costs 2, so 1 star is too few as well, yet the panel opens: the popup depends on
    // having exactly 0 stars and on the behaviour passed in, not on the price.
    for (const Case& c : {Case{0, NoStarsBehaviour::ShowNotEnoughStarsPopup, true},
                          Case{1, NoStarsBehaviour::ShowNotEnoughStarsPopup, false},
                          Case{0, NoStarsBehaviour::OpenTaskPanel, false}}) {
        items->stars = c.stars;
        composer.facade->RunStoryTaskFlow("Main", c.behaviour);
        Frames(3);
        auto popup = Showing<NotEnoughStoryCurrencyView>();
        auto panel = Showing<StoryTaskView>();
        EXPECT_EQ(popup != nullptr, c.popup) << c.stars;
        EXPECT_EQ(panel != nullptr, !c.popup) << c.stars;
        // Whatever opened is dismissed in the way it offers, because a view left open would spoil
        // the next round: a new call is ignored while the panel is up.
        if (popup) {
            EXPECT_EQ(popup->titleLabel->text(), "Not Enough Stars");
            popup->PlayNowClicked().Raise();
        } else if (panel) {
            panel->CloseClicked().Raise();
        }
        Frames(3);
        EXPECT_TRUE(presenter->showing.empty());
    }
    // One launch for three rounds: the popup's button starts a level and closing the panel does
    // not.
    EXPECT_EQ(levels->started, 1);
    EXPECT_TRUE(story->runs.empty());
}

TEST_F(FlowFixture, TappingAnUnaffordableTaskOpensThePopupOverThePanelAndPlayNowClosesBothThenStartsALevel) {
    items->stars = 1; // the task at index 1 costs 2
    composer.facade->RunStoryTaskFlow("Main", NoStarsBehaviour::ShowNotEnoughStarsPopup);
    Frames(3);
    auto panel = Showing<StoryTaskView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->dayLabel->text(), "Day 1");
    EXPECT_EQ(panel->taskRow->costLabel->text(), "2");
    panel->TaskClicked().Raise();
    Frames(3);
    auto popup = Showing<NotEnoughStoryCurrencyView>();
    ASSERT_NE(popup, nullptr);
    panel->TaskClicked().Raise(); // a tap while the popup is up is ignored
    Frames(3);
    // Two views are the panel and one popup; a third would mean the second tap had opened another.
    EXPECT_EQ(presenter->showing.size(), 2u);
    popup->CloseClicked().Raise();
    Frames(3);
    EXPECT_EQ(presenter->showing.size(), 1u) << "closing the popup leaves the panel open";
    EXPECT_EQ(levels->started, 0);

    // The same tap works again once the popup has been closed, so the guard against double taps
    // must not stay set.
    panel->TaskClicked().Raise();
    Frames(3);
    Showing<NotEnoughStoryCurrencyView>()->PlayNowClicked().Raise();
    // One click has to take down both the popup and the panel and start a single level within
    // these frames.
    Frames(4);
    EXPECT_TRUE(presenter->showing.empty());
    EXPECT_EQ(levels->started, 1);
    EXPECT_TRUE(story->runs.empty());
}

TEST_F(FlowFixture, AffordableTaskStartsAndThePanelClosesWhenAnyTaskIsAboutToStart) {
    items->stars = 2; // exactly the cost
    composer.facade->RunStoryTaskFlow("Main", NoStarsBehaviour::OpenTaskPanel);
    Frames(3);
    auto panel = Showing<StoryTaskView>();
    ASSERT_NE(panel, nullptr);
    composer.facade->RunStoryTaskFlow("Main", NoStarsBehaviour::OpenTaskPanel); // ignored while open
    Frames(2);
    EXPECT_EQ(presenter->showing.size(), 1u);
    panel->TaskClicked().Raise();
    // Checked with no frame in between, so the tap itself must ask the story to run the task.
    ASSERT_EQ(story->runs.size(), 1u);
    EXPECT_EQ(story->runs[0]->id, "Main");
    EXPECT_FALSE(story->runs[0]->skipFadeIn);
    Frames(2);
    EXPECT_EQ(presenter->showing.size(), 1u) << "the panel waits for the task to start";
    // The fake story does not start tasks, so the test invokes the about-to-start event itself and
    // runs its handlers to the end; that event, not the tap, closes the panel.
    world.Run(story->AboutToStartTask().Invoke(Client::Story::TaskAsset{}));
    Frames(3);
    EXPECT_TRUE(presenter->showing.empty());
    composer.facade->RunStoryTaskFlow("Main", NoStarsBehaviour::OpenTaskPanel);
    Frames(3);
    EXPECT_NE(Showing<StoryTaskView>(), nullptr) << "after the panel closed, a new call works";
}

TEST_F(FlowFixture, TheDaysClosingTaskStartsAtOnceWithoutThePanelUnlessATaskRuns) {
    // Index 4 of 5 is the closing task, free once the counted ones are done. With 0 stars and the
    // popup behaviour it must still start, showing neither popup nor panel.
    story->taskIndex = 4;
    items->stars = 0;
    story->taskRunning = true;
    composer.facade->RunStoryTaskFlow("Main", NoStarsBehaviour::ShowNotEnoughStarsPopup);
    Frames(2);
    EXPECT_TRUE(story->runs.empty());
    story->taskRunning = false;
    composer.facade->RunStoryTaskFlow("Main", NoStarsBehaviour::ShowNotEnoughStarsPopup);
    Frames(2);
    // A count of 1 also shows that the call refused while a task ran was not kept and carried out
    // later.
    EXPECT_EQ(story->runs.size(), 1u);
    EXPECT_TRUE(presenter->showing.empty());
    story->lastChapter = true; // the content ends after today: the panel shows its end state instead
    composer.facade->RunStoryTaskFlow("Main", NoStarsBehaviour::OpenTaskPanel);
    Frames(3);
    auto panel = Showing<StoryTaskView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->taskRow->endOfContentPivot->activeSelf());
    EXPECT_TRUE(panel->dayCompletedPivot->activeSelf());
}

TEST_F(FlowFixture, TheDaysLastCountedTaskOpensTheGoldChestWithThatTasksRewardsOnceNoTaskRuns) {
    // Index 3 is the last counted task of five. Its two coin entries are deliberately alike, so
    // that merging them anywhere on the way would show.
    story->tasks[3].rewards = {{{"Inventory|Coin", 40}, {"Inventory|Coin", 5}}};
    story->chapterIndex = 1;
    story->taskIndex = 3; // the third counted task is not yet done
    story->RunnerEnded().Raise({});
    Frames(3);
    EXPECT_TRUE(presenter->showing.empty());

    // Moving to index 4 completes the third counted task, which is what the chest waits for; the
    // same event at index 3 opened nothing.
    story->taskIndex = 4;
    story->taskRunning = true;
    story->RunnerEnded().Raise({});
    Frames(3);
    EXPECT_TRUE(presenter->showing.empty()) << "the chest waits for the running task";
    // A second chest or a second hold would come from this repeat, hence the check for exactly one
    // hold below.
    story->RunnerEnded().Raise({}); // while pending: ignored
    // The task's items were given as it ended: until they fly from the chest, the counters show the
    // amounts from before.
    ASSERT_EQ(holds->items.size(), 1u);
    using KorvaneModules::GameItems::GameItemAmount;
    const KorvaneModules::GameItems::GameItemId coin("Inventory", std::string("Coin"));
    // The hold is taken while the chest is still pending, with the amounts in their order and 40
    // and 5 kept apart.
    EXPECT_EQ(holds->items[0],
              (std::vector<GameItemAmount>{GameItemAmount(coin, 40), GameItemAmount(coin, 5)}));
    // No event is raised with this change, so the pending chest must notice for itself that the
    // task is over.
    story->taskRunning = false;
    Frames(3);
    auto chest = Showing<StoryTaskRewardView>();
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(holds->made[0]->released) << "the counters are let go before the chest is opened";
    // The chapter index is zero-based: 1 reads as day 2.
    EXPECT_EQ(chest->dayLabel->text(), "Day 2 Complete!");
    EXPECT_EQ(presenter->showing.size(), 1u);
    chest->OnChestClicked();
    // The second tap falls while the chest is already opening and must not create a second
    // presentation.
    chest->OnChestClicked();
    // Steps until the chest asks for its presentation, however long its opening takes, and gives
    // up after 300 frames so that a chest that never opens fails the check below.
    for (int i = 0; i < 300 && presentations->given.empty(); ++i)
        Frames(1);
    ASSERT_EQ(presentations->given.size(), 1u);
    EXPECT_EQ(presentations->given[0]->Rewards().size(), 2u) << "duplicates are not merged";
    EXPECT_TRUE(presentations->given[0]->ShouldDarkenBackground());
    EXPECT_FALSE(presentations->given[0]->RequireClick());
    // Well beyond the five yields of the fake presentation, which leaves time for the screen to
    // close and the hold to be released.
    Frames(30);
    EXPECT_TRUE(presenter->showing.empty()) << "the screen closes when the presentation ends";
    EXPECT_TRUE(holds->made[0]->released) << "the counters stay held after the chest has paid";
}

} // namespace StoryTaskFlowTest
