/*
 * Connects the story to the map, stars, placements and home screen through recording fakes and
 * checks what each event causes. Tests of the glue share a fixture: they change public fields of
 * the fakes, raise a signal and read the newest button or the log. The signals make the glue read
 * the current state again, so a field has to be set before its signal is raised. The task starter
 * and the main flow controller are tested with small sets of fakes of their own.
 */
#include "story/story_map/StoryMapGlue.h"

#include "boot/placements/Placements.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "story/story_map/StoryMapSteps.h"
#include "story/story_ui/StoryTaskFlow.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/story/story_map/StoryMapFakes.h"
#include "tests/story/story_ui/StoryUITestSupport.h"

#include <gtest/gtest.h>

namespace StoryMapGlueTest {

using namespace Client::Story;
using Client::StoryUI::NoStarsBehaviour;

// Keeps flow requests in order and opens nothing, so the size of flows tells how often the flow
// was asked for.
class RecordingUI final : public Client::StoryUI::IStoryUIFacade {
public:
    void RunStoryTaskFlow(const std::string& storyId, NoStarsBehaviour behaviour) override {
        flows.emplace_back(storyId, behaviour);
    }
    std::vector<std::pair<std::string, NoStarsBehaviour>> flows;
};

// The changed signal is the working part; the queries give fixed neutral answers. The star amounts
// on the button come from the items fake instead.
class Inventory final : public KorvaneModules::InventoryItems::IInventoryItems {
public:
    Engine::Subscription
    SubscribeInventoryChanged(KorvaneModules::InventoryItems::InventoryChangedHandler handler) override {
        return changed.Subscribe(std::move(handler));
    }
    Engine::Subscription
    SubscribeUnlimitedItemTimeAdded(KorvaneModules::InventoryItems::ItemNameHandler) override {
        return {};
    }
    Engine::Subscription
    SubscribeUnlimitedItemTimerExpired(KorvaneModules::InventoryItems::ItemNameHandler) override {
        return {};
    }
    std::int32_t GetMaxAllowedAmount(const std::string&) override { return 0; }
    bool IsItemCurrentlyUnlimited(const std::string&) override { return false; }
    std::int32_t UnlimitedSecondsLeft(const std::string&) override { return 0; }
    bool IsItemRegenerating(const std::string&) override { return false; }
    std::int32_t GetSecondsLeftUntilItemRegenerate(const std::string&) override { return 0; }
    void ConsumeWithoutEconomyEvents(const std::string&, std::int32_t) override {}
    Engine::Signal<const KorvaneModules::InventoryItems::InventoryChangedData&> changed;
};

class LifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

// One object plays both the runner and its event source, and the glue receives it twice. running
// and ended are independent: raising ended does not clear running, the test has to do that.
class Placements final : public KorvaneModules::Placements::IPlacementRunner,
                         public KorvaneModules::Placements::IPlacementRunnerEvents {
public:
    std::string RunningPlacementId() const override { return running; }
    Fibers::Routine RunPriorityOnly(std::string, std::shared_ptr<Fibers::EnumeratorResult<bool>>,
                                    std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>>) override {
        co_return;
    }
    Fibers::Routine RunAll(std::string, std::shared_ptr<Fibers::EnumeratorResult<bool>>,
                           std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>>) override {
        co_return;
    }
    bool WillAnyPriorityRun(const std::string&) override { return false; }
    bool WillAnyRun(const std::string&) override { return false; }
    Engine::Signal<>& Ended() override { return ended; }
    std::string running;
    Engine::Signal<> ended;
};

class Internet final : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    bool IsConnected() const override { return connected; }
    bool connected = true;
};

class HomeScreen final : public IStoryHomeScreen {
public:
    bool ShouldGoStraightToLevel() override { return straightToLevel; }
    void ToggleMainView(Client::MainFlow::IMainView&, bool on) override { toggles.push_back(on); }
    bool straightToLevel = false;
    std::vector<bool> toggles;
};

struct GlueFixture : ::testing::Test {
    // Runs after glue has been built, so the glue subscribes before the story gets its chapter.
    // Values set here reach it only through later reads.
    GlueFixture() {
        story->Chapter(5);
        story->taskIndex = 2; // costs 3
    }
    // Needs at least one button, since back() on an empty vector is undefined. The next button may
    // move the vector's elements, so call this again after each event instead of keeping the
    // reference.
    const KorvaneModules::Map::MapTaskButton::Data& Button() const { return map->buttons.back(); }

    StoryTestSupport::StoryWorld world;
    std::shared_ptr<StoryUITestSupport::PlacedStory> story =
        std::make_shared<StoryUITestSupport::PlacedStory>();
    std::shared_ptr<StoryMapFakes::RecordingMap> map = std::make_shared<StoryMapFakes::RecordingMap>();
    std::shared_ptr<StoryMapFakes::RecordingProps> props = std::make_shared<StoryMapFakes::RecordingProps>();
    std::shared_ptr<RecordingUI> ui = std::make_shared<RecordingUI>();
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
    std::shared_ptr<StoryUITestSupport::CountedItems> items =
        std::make_shared<StoryUITestSupport::CountedItems>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<Placements> placements = std::make_shared<Placements>();
    // Must be declared before glue, which takes storyDayTasks from it, and after story and items,
    // which it uses itself.
    Client::StoryUI::StoryDayTasksSystemComposer day{story, items,
                                                     std::make_shared<StoryUITestSupport::ItemData>()};
    // Three collaborators are passed as null, so the tests can only take paths that do without
    // them.
    StoryMapGlueSystemComposer glue{story,     map,       nullptr,    props, nullptr,           nullptr,
                                    ui,        inventory, placements, items, day.storyDayTasks, lifeCycle,
                                    placements};
};

TEST_F(GlueFixture, TheTaskButtonShowsTheNextTasksCostOnTheStorysMapAndOpensThePanel) {
    items->stars = 5;
    lifeCycle->BootWasCompleted();
    ASSERT_EQ(map->buttons.size(), 1u);
    EXPECT_FALSE(Button().shouldHide);
    EXPECT_TRUE(Button().shouldAnimate);
    // The cost belongs to task 2 and the currency is items->stars, both set before the boot event
    // was raised.
    EXPECT_EQ(Button().cost, 3);
    EXPECT_EQ(Button().currentCurrency, 5);
    Button().click();
    ASSERT_EQ(ui->flows.size(), 1u);
    EXPECT_EQ(ui->flows[0], std::make_pair(std::string("Main"), NoStarsBehaviour::OpenTaskPanel));

    story->taskIndex = 4; // the closing task: free, marked affordable
    // Changing taskIndex does nothing by itself; this event makes the glue look at the story
    // again. Five stars are still held, yet the free task shows 0 for both numbers.
    map->loadedSignal.Raise("MainMap");
    EXPECT_EQ(Button().cost, 0);
    EXPECT_EQ(Button().currentCurrency, 0);

    // GetLoadedMapId answers from this field, so it is changed together with the id in the signal
    // to keep the two in agreement.
    map->loaded = "OtherMap";
    map->loadedSignal.Raise("OtherMap");
    EXPECT_TRUE(Button().shouldHide);
    // A hidden button carries -1 for both numbers, which sets it apart from the free task with 0
    // and 0.
    EXPECT_EQ(Button().cost, -1);
    EXPECT_EQ(Button().currentCurrency, -1);
    const auto count = map->buttons.size();
    inventory->changed.Raise({"Coin", 5});
    EXPECT_EQ(map->buttons.size(), count) << "only stars refresh the cost";
    story->taskIndex = 2;
    items->stars = 1;
    // OtherMap is still loaded, yet the currency becomes 1 and not -1, so a star refresh does not
    // use the values of a hidden button. The 1 is items->stars; the event's -4 is the change from
    // 5.
    inventory->changed.Raise({"Star", -4});
    EXPECT_FALSE(Button().shouldAnimate) << "a cost refresh updates the numbers without animating";
    EXPECT_EQ(Button().currentCurrency, 1);
}

TEST_F(GlueFixture, ATaskLoadsItsMapAndBlocksInputAndTheButtonWaitsForARunningPlacement) {
    TaskAsset asset;
    asset.PreviewData.mapId = "Harbour";
    // Invoke returns a routine, so the world has to run it to its end before the log is read. The
    // map load is requested before input and button are switched off.
    world.Run(story->AboutToStartTask().Invoke(asset));
    EXPECT_EQ(map->log, (std::vector<std::string>{"load Harbour", "input off", "button off"}));
    story->TaskEnded().Raise(asset);
    EXPECT_EQ(map->log.back(), "input on");

    // A non-empty id means that a placement is running, and the end of the story run then only
    // marks the button as due.
    placements->running = "PostTask";
    story->RunnerEnded().Raise({});
    EXPECT_TRUE(map->buttons.empty()) << "the button waits for the placement";
    // running still holds PostTask here, so it is the signal that releases the button and not a
    // fresh look at the id.
    placements->ended.Raise();
    EXPECT_EQ(map->buttons.size(), 1u);
    placements->ended.Raise();
    EXPECT_EQ(map->buttons.size(), 1u) << "once";
    // With no placement running, the end of the story run adds the button directly, taking the
    // count from 1 to 2.
    placements->running.clear();
    story->RunnerEnded().Raise({});
    EXPECT_EQ(map->buttons.size(), 2u);
}

TEST_F(GlueFixture, TheBootStagesTheCameraSetsUpTheStoryThenTheButton) {
    // The glue subscribed once while the fixture was built. A second subscription would stage the
    // camera twice at boot.
    ASSERT_EQ(map->ready.handlers.size(), 1u);
    world.Run(map->ready.handlers[0]());
    ASSERT_FALSE(map->log.empty());
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // camera values open.
    EXPECT_EQ(map->log[0].rfind("stage ", 0), 0u);
    // The ready routine brings the button by itself; BootWasCompleted is not raised in this test.
    EXPECT_EQ(map->buttons.size(), 1u);
}

TEST_F(GlueFixture, TheGlueRegistersTheCameraAndPropHandlers) {
    EXPECT_TRUE(story->handlers.Handles(CameraTaskStaging{}));
    EXPECT_TRUE(story->handlers.Handles(CameraMovementTaskStep{}));
    EXPECT_TRUE(story->handlers.Handles(CameraZoomTaskStep{}));
    auto step = std::make_shared<PropSelectionTaskStep>();
    step->Id = "Bench";
    step->StageIndex = 1;
    // Run gets a base pointer, so the handler has to be found from the step's run-time type.
    world.Run(story->handlers.Run(std::shared_ptr<const TaskStepAction>(step)));
    ASSERT_EQ(props->requests.size(), 1u);
    EXPECT_EQ(props->requests[0].Id, "Bench");
}

TEST(StoryTaskStarterTest, TheHomeButtonsOpenTheFlowOrFetchTheNextTaskWhenOnline) {
    auto story = std::make_shared<StoryUITestSupport::PlacedStory>();
    auto ui = std::make_shared<RecordingUI>();
    auto internet = std::make_shared<Internet>();
    StoryTaskStarter starter(story, ui, internet);
    starter.StartNextTask();
    starter.OpenStarBank();
    ASSERT_EQ(ui->flows.size(), 2u);
    EXPECT_EQ(ui->flows[0].second, NoStarsBehaviour::OpenTaskPanel);
    EXPECT_EQ(ui->flows[1].second, NoStarsBehaviour::ShowNotEnoughStarsPopup);
    // Missing assets turn StartNextTask into a download request: downloads goes to 1 and flows
    // stays at 2.
    story->assetsReady = false;
    starter.StartNextTask();
    EXPECT_EQ(story->downloads, 1);
    EXPECT_EQ(ui->flows.size(), 2u) << "the panel is not opened for the download";
    // Assets are still missing, but without a connection no second download is requested.
    internet->connected = false;
    starter.StartNextTask();
    EXPECT_EQ(story->downloads, 1);
    story->endOfContent = true;
    // Assets are missing and the connection is down, but OpenStarBank passes the request on anyway
    // and leaves it to the flow whether anything shows.
    starter.OpenStarBank();
    EXPECT_EQ(ui->flows.size(), 3u) << "at the end the flow itself shows nothing";
}

TEST(MainStoryFlowControllerTest, APendingChapterStartsOnceAtTheFirstShowThatIsNotStraightToLevel) {
    auto story = std::make_shared<StoryUITestSupport::PlacedStory>();
    auto home = std::make_shared<HomeScreen>();
    MainStoryFlowController controller(story, home);
    story->pendingChapter = true;
    home->straightToLevel = true;
    // Going straight to a level starts nothing and does not use up the pending chapter; the next
    // Initialize still finds it.
    controller.Initialize(nullptr);
    EXPECT_TRUE(story->runs.empty());
    home->straightToLevel = false;
    controller.Initialize(nullptr);
    ASSERT_EQ(story->runs.size(), 1u);
    EXPECT_EQ(story->runs[0]->id, "Main");
    EXPECT_TRUE(story->runs[0]->skipFadeIn);
    controller.Initialize(nullptr);
    EXPECT_EQ(story->runs.size(), 1u);
}

} // namespace StoryMapGlueTest
