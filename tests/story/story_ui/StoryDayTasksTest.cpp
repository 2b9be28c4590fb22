/*
 * Checks the sums behind a story day: which tasks of a chapter count, how many are done, what the
 * next one costs in stars and what the day's chest holds. The composer is built over a fake story,
 * item store and item data, and the tests steer it by setting the fakes' fields alone. Fields
 * change between two expectations on the same object, so the answers must be worked out anew on
 * each call and not remembered.
 */
#include "story/story_ui/StoryDayTasks.h"

#include "tests/story/story_ui/StoryUITestSupport.h"
#include "ui/timers/TimeFormattingUtility.h"

#include <gtest/gtest.h>

namespace StoryDayTasksTest {

using namespace Client::StoryUI;
using StoryUITestSupport::PlacedStory;

struct DayFixture : ::testing::Test {
    std::shared_ptr<PlacedStory> story = std::make_shared<PlacedStory>();
    std::shared_ptr<StoryUITestSupport::CountedItems> items =
        std::make_shared<StoryUITestSupport::CountedItems>();
    // Built from story and items, so it must stay declared after them; day below refers into an
    // object the composer hands out and comes last.
    StoryDayTasksSystemComposer composer{story, items, std::make_shared<StoryUITestSupport::ItemData>()};
    IStoryDayTasks& day = *composer.storyDayTasks;
};

TEST_F(DayFixture, TheDaysCountedTasksAreTheChaptersMiddleOnes) {
    struct Case {
        int tasks, index;
        int counted, completed;
        bool complete;
        int cost; // the next task's
        std::optional<int> lastCountedIndex;
    };
    // Of n tasks the first and last do not count, leaving n - 2 but not below 0. Completed is
    // index - 1, held between 0 and that count: 5 tasks at index 2 give 3 counted and 1 completed.
    // The cost is the task's own, index + 1, until the counted ones are done, when it drops to 0.
    const std::vector<Case> cases = {
        {5, 0, 3, 0, false, 1, 3}, // the opening task
        {5, 1, 3, 0, false, 2, 3},
        {5, 2, 3, 1, false, 3, 3},
        {5, 4, 3, 3, true, 0, 3}, // the closing task is next: free
        {2, 0, 0, 0, false, 1, std::nullopt},
        {2, 1, 0, 0, false, 2, std::nullopt}, // no counted tasks: never complete, its own cost
        {1, 0, 0, 0, false, 1, std::nullopt},
        {0, 0, 0, 0, false, 0, std::nullopt},
        {3, 2, 1, 1, true, 0, 1},
    };
    for (const auto& c : cases) {
        story->Chapter(c.tasks);
        story->taskIndex = c.index;
        const std::string at = std::to_string(c.tasks) + " tasks, index " + std::to_string(c.index);
        EXPECT_EQ(day.GetCountedTaskAmount("Main"), c.counted) << at;
        EXPECT_EQ(day.GetCompletedCountedTaskAmount("Main"), c.completed) << at;
        EXPECT_EQ(day.IsLastCountedTaskCompleted("Main"), c.complete) << at;
        EXPECT_EQ(day.GetNextTaskStarCost("Main"), c.cost) << at;
        const auto last = day.GetLastCountedTask("Main");
        // Stops the test on a mismatch, since the next line reads the expected index whenever a
        // task came back.
        ASSERT_EQ(last.has_value(), c.lastCountedIndex.has_value()) << at;
        if (last) EXPECT_EQ(last->title, "task " + std::to_string(*c.lastCountedIndex)) << at;
    }
}

TEST_F(DayFixture, StarsEqualToTheCostAffordTheTaskAndTheLastChaptersDayEndsTheContent) {
    story->Chapter(5);
    story->taskIndex = 2; // costs 3
    items->stars = 3;
    EXPECT_TRUE(day.CanAffordNextTask("Main"));
    items->stars = 2;
    EXPECT_FALSE(day.CanAffordNextTask("Main"));
    // Index 4 of 5 means the three counted tasks are done, so the cost is 0 although the preview
    // itself says 5 stars.
    story->taskIndex = 4;
    items->stars = 0;
    EXPECT_TRUE(day.CanAffordNextTask("Main")) << "the closing task is free";
    EXPECT_FALSE(day.IsOutOfContentAfterCurrentDay("Main"));
    // Nothing else changes between the two checks, so the last-chapter flag alone decides the
    // answer for a finished day.
    story->lastChapter = true;
    EXPECT_TRUE(day.IsOutOfContentAfterCurrentDay("Main"));
}

TEST_F(DayFixture, TheStatusShowsTheDayNumberAndTheChestSumsEveryTasksRewards) {
    story->Chapter(4);
    story->tasks[1].rewards = {{{"Inventory|Coin", 50}, {"Inventory|Booster_Unlimited", 3600}}};
    story->tasks[2].rewards = {{{"Inventory|Coin", 25}}};
    // Leaves this task with no reward list at all, which must add nothing to the chest and not
    // fail.
    story->tasks[3].rewards.reset();
    story->chapterIndex = 2;
    // Tasks 1 and 2 of the four count; at index 2 the first of them is done, hence 1 of 2 below.
    story->taskIndex = 2;
    const auto status = composer.storyDayStatusRetriever->Get("Main");
    EXPECT_EQ(status.Day, 3);
    EXPECT_EQ(status.CompletedTasks, 1);
    EXPECT_EQ(status.TotalTasks, 2);
    EXPECT_FALSE(status.IsDayComplete);
    // Equal items are merged into one entry: coins come to 10 + 50 + 25 = 85, and the booster
    // makes the second.
    ASSERT_EQ(status.ChestRewards.size(), 2u);
    EXPECT_EQ(status.ChestRewards[0].RewardValue, 10 + 75) << "the opening task's coins count too";
    EXPECT_FALSE(status.ChestRewards[0].FormattedAmount.has_value());
    EXPECT_EQ(status.ChestRewards[1].RewardValue, 3600);
    // The fake item data marks ids containing "Unlimited" as time, so 3600 gets a text form while
    // the coins have none.
    EXPECT_EQ(status.ChestRewards[1].FormattedAmount,
              Code::GameUI::TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(3600));
}

} // namespace StoryDayTasksTest
