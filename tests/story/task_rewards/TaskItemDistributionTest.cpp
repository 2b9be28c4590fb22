/*
 * Checks what finishing a story task does to the player's items, and how bad reward ids are
 * reported. A recording item service notes each give and spend in call order, and a settings stub
 * serves the story position that decides whether the cost is charged. The fixture builds one
 * distributor over both. The last test wraps that distributor in three decorators, which share the
 * same recorder, so the call count tells which of them pass the task on. The story position has to
 * be in the settings state before Distribute runs.
 */
#include "story/task_rewards/TaskItemDistribution.h"

#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "economy/items/items_service/IItems.h"
#include "platform/system/Exceptions.h"
#include "story/story_progress/StoryRecords.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>

namespace TaskItemDistributionTest {

using namespace Client::Story;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;

// Stands in for the item service and keeps copies of what it was given, so expectations still hold
// after the caller's arguments are gone.
class RecordingItems : public KorvaneModules::Items::IItems {
public:
    struct Call {
        std::string what;
        std::vector<GameItemAmount> items;
        KorvaneModules::Items::ItemContext context;
    };
    void Give(const std::vector<GameItemAmount>& items,
              const KorvaneModules::Items::ItemContext& context) override {
        // Gives and spends share one list, which is what lets a test assert the order between them
        // and not just that both happened.
        calls.push_back({"give", items, context});
    }
    void Spend(const GameItemAmount& item, const KorvaneModules::Items::ItemContext& context) override {
        calls.push_back({"spend", {item}, context});
    }
    std::int32_t GetAmount(const GameItemId&) override { return 0; }
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
    std::vector<Call> calls;
};

class StorySettings : public TestSupport::UserSettingsStub {
public:
    // The requested type is ignored and the story state comes back as an untyped pointer, so this
    // stub suits code that asks for StoryState. The pointer is read on each call, which lets a
    // test swap the state after the distributor is built.
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return state; }
    void SaveLocalSettings() override {}
    std::shared_ptr<KorvaneModules::Story::StoryState> state =
        std::make_shared<KorvaneModules::Story::StoryState>();
};

class TaskItemDistributionFixture : public ::testing::Test {
protected:
    void AtTask(int taskIndex) {
        // The position is filed under Main, the story the distributor's rollover checker is built
        // for. The second value is the one that varies between tests.
        settings->state->StoriesState->Add("Main", std::make_shared<KorvaneModules::Story::ChapterState>(
                                                       KorvaneModules::Story::ChapterState{2, taskIndex}));
    }
    static TaskAsset Task(int cost, std::optional<std::vector<TaskReward>> rewards) {
        return TaskAsset{{"Fix the fountain", cost, std::move(rewards), {}, {}}, {}, {}};
    }

    std::shared_ptr<RecordingItems> items = std::make_shared<RecordingItems>();
    std::shared_ptr<StorySettings> settings = std::make_shared<StorySettings>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    // Items and settings must be declared above this member: initialisers run in declaration order
    // and this one uses both.
    std::shared_ptr<TaskItemDistributor> distributor =
        std::make_shared<TaskItemDistributor>(items, DayRolloverChecker(settings, StoryIds::Main));
};

TEST_F(TaskItemDistributionFixture, GivesTheRewardsThenSpendsTheStars) {
    AtTask(3);
    // The reward includes 2 stars and the cost is 3. The expectations below want both amounts in
    // full, a give of 2 and a spend of 3, and not a net spend of 1.
    distributor->Distribute(Task(3, std::vector<TaskReward>{{"Inventory|Coin", 100}, {"Inventory|Star", 2}}));
    ASSERT_EQ(items->calls.size(), 2u);
    EXPECT_EQ(items->calls[0].what, "give");
    EXPECT_EQ(items->calls[0].items,
              (std::vector<GameItemAmount>{{GameItemId("Inventory", std::string("Coin")), 100},
                                           {GameItemId("Inventory", std::string("Star")), 2}}));
    EXPECT_EQ(items->calls[0].context.SourceCategory, "Story");
    EXPECT_EQ(items->calls[0].context.SourceDetails, "TaskRewards");
    EXPECT_EQ(items->calls[0].context.Milestone, "Fix the fountain");
    EXPECT_EQ(items->calls[0].context.AnalyticsTag, std::optional<std::string>("Story"));
    EXPECT_EQ(items->calls[1].what, "spend");
    EXPECT_EQ(items->calls[1].items[0], GameItemAmount(StoryCurrency::Id(), 3));
    // Ties the currency that is spent to the Inventory|Star id used in the reward, so cost and
    // reward concern the same item.
    EXPECT_EQ(StoryCurrency::Id().SerializedId(), "Inventory|Star");
    EXPECT_EQ(items->calls[1].context.SourceDetails, "TaskCost");
}

TEST_F(TaskItemDistributionFixture, TheCostIsChargedUnlessTheChapterJustClosed) {
    struct Case {
        std::optional<int> taskIndex;
        int cost;
        std::size_t spends;
    };
    // With no rewards, the recorded calls are just the spends. Index 0 with cost 3 expects none,
    // as the chapter has just closed; no saved position with cost 3 expects one; index 1 expects
    // none for cost 0 and one for cost 3.
    for (const Case c : {Case{0, 3, 0}, Case{std::nullopt, 3, 1}, Case{1, 0, 0}, Case{1, 3, 1}}) {
        // A fresh state per case keeps the previous case's Main entry from carrying over, which
        // matters most for the case without a position.
        settings->state = std::make_shared<KorvaneModules::Story::StoryState>();
        if (c.taskIndex) AtTask(*c.taskIndex);
        items->calls.clear();
        distributor->Distribute(Task(c.cost, std::nullopt));
        EXPECT_EQ(items->calls.size(), c.spends) << c.cost << " at " << c.taskIndex.value_or(-1);
    }
    // A position saved as null is no position: the cost is charged.
    settings->state = std::make_shared<KorvaneModules::Story::StoryState>();
    settings->state->StoriesState->Add("Main", nullptr);
    items->calls.clear();
    distributor->Distribute(Task(3, std::nullopt));
    EXPECT_EQ(items->calls.size(), 1U);
}

TEST_F(TaskItemDistributionFixture, UnqualifiedRewardIdsAreReportedAndStillDistributed) {
    const auto task = Task(0, std::vector<TaskReward>{{"Inventory|Coin", 1}, {"Coin", 5}});
    TaskItemDistributorWithClientError reporting(distributor, analytics);
    reporting.Distribute(task);
    ASSERT_EQ(analytics->events.size(), 1u);
    // The event list holds base pointers, so the cast also checks the event's type; the assertion
    // after it stops the test before a null pointer is read.
    const auto* error = dynamic_cast<const KorvaneAnalytics::ClientErrorEvent*>(analytics->events[0].get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorName, "StoryTaskReward - UnqualifiedGameItemId");
    EXPECT_EQ(error->Data[0], std::optional<std::string>("Coin"));
    EXPECT_EQ(error->Data[1], std::optional<std::string>("Fix the fountain"));
    EXPECT_FALSE(error->Data[2].has_value());
    // The task costs 0, so each pass through the distributor records a single give. The totals
    // below therefore count passes: 1 after this decorator, 2 after the logging one, and still 2
    // after the throwing one.
    ASSERT_EQ(items->calls.size(), 1u);
    EXPECT_EQ(items->calls[0].items.size(), 2u);

    const std::string message =
        "Task 'Fix the fountain' has reward id 'Coin' without a domain. Reward ids must be "
        "authored as \"Domain|Item\" - this reward will not be granted.";
    TestSupport::LogCapture log;
    TaskItemDistributorWithErrorLog(distributor).Distribute(task);
    EXPECT_TRUE(log.Logged("Story: " + message));
    EXPECT_EQ(items->calls.size(), 2u);
    try {
        TaskItemDistributorWithException(distributor).Distribute(task);
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_EQ(e.Message(), message);
    }
    EXPECT_EQ(items->calls.size(), 2u) << "the throwing decorator does not distribute";

    // Starts with a value so the test can see that a failed lookup resets the output instead of
    // leaving old text in it.
    std::string id = "x";
    EXPECT_FALSE(TaskRewardIds::TryGetUnqualified(Task(0, std::nullopt), id));
    EXPECT_EQ(id, "");
}

} // namespace TaskItemDistributionTest
