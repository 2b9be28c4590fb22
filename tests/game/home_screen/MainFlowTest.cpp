/*
 * Drives the main flow frame by frame against fakes of its collaborators and checks which steps it
 * takes and in which order. The fakes are switches that tests flip (a transition in view, a
 * session running, lives gone) or writers into one shared log, whose entries the assertions mostly
 * count. The fixture builds a factory from them around a real full-screen manager; StartFlow makes
 * a flow and starts its routine in a fiber, and Frames steps the player. A condition that the
 * flow's first step depends on must be set before StartFlow, because that step runs within the
 * call.
 */
#include "game/home_screen/MainFlow.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fullscreen/FullScreenManager.h"
#include "economy/items/lives/ILives.h"
#include "game/home_screen/MainView.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "game/main_flow/ISkippedHomeScreenActionsHandler.h"
#include "game/main_flow/MainFlowTabs.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "platform/engine/player/Player.h"
#include "story/story_facade/StoryFacade.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "ui/shell_adaptors/FullScreenInstantTransition.h"
#include "ui/transitions/ITransitionController.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace MainFlowTest {

using namespace Client::MainFlow;
using namespace KorvaneModules;
using Fibers::Routine;
using Log = std::vector<std::string>;

class HomeTab final : public IHomeTabController {
public:
    explicit HomeTab(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    Engine::Signal<>& AvailabilityChanged() override { return changed_; }
    std::int32_t TabSortOrder() const override { return 3; }
    std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateTabButton() override { return nullptr; }
    void ShowViewInstantly() override { log_->push_back("show home"); }
    void HideViewInstantly() override { log_->push_back("hide home"); }
    bool CanCreateTabButton() override { return true; }
    bool CanEnterTab() override { return true; }
    void EnterWhenPossible() override {}

private:
    std::shared_ptr<Log> log_;
    Engine::Signal<> changed_;
};

// The two flags are independent, so a test can hold the flow back by a present view or by a
// running animation alone. HideTransition only logs and leaves both flags as they are; the test
// clears them itself.
class Transitions final : public KorvaneModules::Transitions::ITransitionRunner {
public:
    explicit Transitions(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    bool HasActiveTransitionView() const override { return hasView; }
    bool IsAnimatingTransition() const override { return animating; }
    void ShowDefaultTransition() override {}
    void ShowTransition(std::shared_ptr<KorvaneModules::Transitions::ITransitionView>) override {}
    void HideTransition() override { log_->push_back("hide transition"); }
    bool hasView = false;
    bool animating = false;

private:
    std::shared_ptr<Log> log_;
};

// Each run of the actions lasts `frames` frames.
class ActionsRunner final : public HomeScreenActions::IHomeScreenActionsRunnerHandler {
public:
    explicit ActionsRunner(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    Routine Invoke() override {
        // Logged before the first yield, so the entry appears in the same step that begins the
        // run, while the closing one needs as many frames as the run lasts: with frames at 3 it
        // comes on the third resume.
        log_->push_back("actions");
        running = true;
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        running = false;
        log_->push_back("actions done");
    }
    bool IsAnyActionRunning() const override { return running; }
    bool CanInterrupt() const override { return false; }
    void Interrupt() override {}
    void Kill() override {}
    Engine::Signal<>& OnActionCompleted() override { return completed_; }
    int frames = 1;
    bool running = false;

private:
    std::shared_ptr<Log> log_;
    Engine::Signal<> completed_;
};

class StraightRule final : public Client::StraightToMultipleLevels::IStraightToMultipleLevels {
public:
    bool ShouldGoStraightToLevel() override { return value; }
    bool value = false;
};

// A started session stays running until a test sets running to false; that is how a level's end is
// played.
class Starter final : public Client::LevelSessionClient::ILevelSessionStarter {
public:
    explicit Starter(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    bool IsLevelSessionRunning() const override { return running; }
    void TryStartLevelSession() override {
        log_->push_back("start level");
        running = true;
    }
    bool running = false;

private:
    std::shared_ptr<Log> log_;
};

// Both life queries follow the one flag, so the count (0 or 5) and the out-of-lives answer cannot
// disagree. The change callback is dropped, so a flip of the flag during a run announces nothing.
class FakeLives final : public Lives::ILives {
public:
    Engine::Subscription SubscribeLifeCountChanged(std::function<void()>) override { return {}; }
    std::int32_t GetLivesCount() override { return outOfLives ? 0 : 5; }
    void FillAllLives(const Lives::LivesContext*) override {}
    void ConsumeOneLife(const Lives::LivesContext*) override {}
    bool IsOutOfLives() override { return outOfLives; }
    std::int32_t LifeRegenerationMaxCount() override { return 5; }
    std::int32_t GetRegenerationTimeLeft() override { return 0; }
    bool HasUnlimitedLives() override { return false; }
    std::int32_t GetTimeLeftForUnlimitedLives() override { return 0; }
    bool outOfLives = false;
};

class Story final : public Client::Story::IStoryFacade {
public:
    bool IsTaskRunning() const override { return taskRunning; }
    Client::Story::RunnerEndedEvent& RunnerEnded() override { return ended_; }
    Client::Story::TaskEndedEvent& TaskEnded() override { return taskEnded_; }
    void RegisterTaskStagingHandler(std::type_index,
                                    std::shared_ptr<Client::Story::ITaskStagingHandler>) override {}
    void RegisterTaskStepActionHandler(std::type_index,
                                       std::shared_ptr<Client::Story::ITaskStepActionHandler>) override {}
    bool taskRunning = false;

private:
    Client::Story::RunnerEndedEvent ended_;
    Client::Story::TaskEndedEvent taskEnded_;
};

class Tutorial final : public Tutorials::IViewTutorial {
public:
    std::string Id() const override { return "tutorial"; }
};

class FakeTutorials final : public Tutorials::ITutorials {
public:
    std::shared_ptr<Tutorials::IViewTutorial> RunningTutorial() const override { return running; }
    void TryToRunAllTutorials() override {}
    std::shared_ptr<Tutorials::IViewTutorial> running;
};

class Skipped final : public ISkippedHomeScreenActionsHandler {
public:
    explicit Skipped(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void HandleHomeScreenActionsSkipped() override { log_->push_back("skipped"); }

private:
    std::shared_ptr<Log> log_;
};

// Any other full-screen owner, such as a level's board screen.
class OtherScreen final : public PuzzleGames::GameCore::IFullScreenOwner {
public:
    Routine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};

class MainFlowTest : public ::testing::Test {
protected:
    // Member initializers have already created the fakes here, so the factory can be given them in
    // one go; tests keep their own pointers and can change the fakes' flags after the flow has
    // been created.
    MainFlowTest() {
        Fibers::FiberCtrl::AttachTo(player);
        fullScreen = std::make_shared<PuzzleGames::GameCore::FullScreenManager>(
            std::make_shared<Client::ShellAdaptors::FullScreenInstantTransition>());
        factory = std::make_shared<MainFlowFactory>(
            MainFlowCollaborators{fullScreen, home, switcher, transitions, actions, rule, starter, lives,
                                  story, tutorials, skipped, nullptr, homeReturn});
    }
    ~MainFlowTest() override {
        // Ends the running routines while the fiber control is still attached and the fakes they
        // use are still alive.
        fibers.clear();
        Fibers::FiberCtrl::Detach();
    }

    // Starts the flow as the flow stack does: its first step runs at once.
    void StartFlow() {
        flow = factory->CreateMainFlow();
        Run(flow->Run());
    }
    void Run(Routine routine) {
        // Each routine gets its own heap-allocated fiber, kept until cleared, so several run side
        // by side and growth of the vector does not move one that has started.
        fibers.push_back(std::make_unique<Fibers::Fiber>());
        fibers.back()->Start(std::move(routine));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Step(0.02);
    }
    // Matches whole entries: "actions done" does not count as "actions", so the starts and ends of
    // a run are counted apart.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log->begin(), log->end(), entry));
    }

    Engine::Player player;
    // Declared ahead of the fakes because their initializers copy this pointer, and members are
    // initialized in order of declaration. The logging fakes write into this one vector.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<PuzzleGames::GameCore::FullScreenManager> fullScreen;
    std::shared_ptr<HomeTab> home = std::make_shared<HomeTab>(log);
    std::shared_ptr<MainFlowTabs::MainFlowTabSwitcher> switcher =
        std::make_shared<MainFlowTabs::MainFlowTabSwitcher>();
    std::shared_ptr<Transitions> transitions = std::make_shared<Transitions>(log);
    std::shared_ptr<ActionsRunner> actions = std::make_shared<ActionsRunner>(log);
    std::shared_ptr<StraightRule> rule = std::make_shared<StraightRule>();
    std::shared_ptr<Starter> starter = std::make_shared<Starter>(log);
    std::shared_ptr<FakeLives> lives = std::make_shared<FakeLives>();
    std::shared_ptr<Story> story = std::make_shared<Story>();
    std::shared_ptr<FakeTutorials> tutorials = std::make_shared<FakeTutorials>();
    std::shared_ptr<Skipped> skipped = std::make_shared<Skipped>(log);
    std::shared_ptr<HomeReturnStatus> homeReturn = std::make_shared<HomeReturnStatus>();
    std::shared_ptr<MainFlowFactory> factory;
    std::shared_ptr<IMainFlowRoot> flow;
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers;
};

TEST_F(MainFlowTest, ABrandNewPlayerIsSentStraightIntoLevelsWithTheTransitionLeftUp) {
    rule->value = true;
    StartFlow();
    // Compared whole, so it also proves that the transition was not hidden and that the level was
    // started within StartFlow, before any frame.
    EXPECT_EQ(*log, (Log{"show home", "show home", "start level"}));
    EXPECT_EQ(fullScreen->Top(), flow);
    EXPECT_FALSE(std::dynamic_pointer_cast<MainFlow>(flow)->ShouldInvokeMainActionsRunner());

    Frames(3);
    EXPECT_EQ(Count("start level"), 1) << "no second start while the session runs";
    starter->running = false;
    Frames(1);
    EXPECT_EQ(Count("start level"), 2) << "the next frame without a session starts another";
    EXPECT_EQ(Count("actions"), 0);
    EXPECT_EQ(Count("hide transition"), 0);
}

TEST_F(MainFlowTest, APlayerWithoutLivesIsTreatedAsReturningHome) {
    rule->value = true;
    lives->outOfLives = true;
    StartFlow();
    EXPECT_EQ(Count("hide transition"), 2) << "once as the screen is acquired, once by the first step";
    EXPECT_EQ(Count("start level"), 0);
    EXPECT_EQ(Count("actions"), 1);
}

TEST_F(MainFlowTest, TheActionsWaitForTheFirstFrameWithoutATransitionView) {
    transitions->hasView = true;
    StartFlow();
    Frames(2);
    EXPECT_EQ(Count("actions"), 0);
    // The two blocking conditions are exchanged without a frame between them, so the actions get
    // no gap to slip through and each condition is tried alone.
    transitions->hasView = false;
    transitions->animating = true;
    Frames(2);
    EXPECT_EQ(Count("actions"), 0);
    transitions->animating = false;
    Frames(1);
    EXPECT_EQ(Count("actions"), 1);
    Frames(5);
    EXPECT_EQ(Count("actions"), 1) << "served once";
}

// A level tapped while the curtain went, before the actions began: they wait for it to end, and
// do not open the day's gift and wheel over its pre-level view.
TEST_F(MainFlowTest, ALevelTappedBeforeTheActionsBeganGoesFirst) {
    transitions->animating = true;
    StartFlow();
    Frames(2);
    transitions->animating = false;
    // Set with no frame after the animation ends, so the first frame free of the transition
    // already finds a session running.
    starter->running = true;
    Frames(3);
    EXPECT_EQ(Count("actions"), 0) << "the actions came over the tapped level";
    starter->running = false;
    Frames(2);
    EXPECT_EQ(Count("actions"), 1) << "home back alone runs them";
}

// The level button looks not ready while home's actions are due: what they open comes over home
// a moment after it shows. A return that skips them, or a level under way, leaves nothing due.
TEST_F(MainFlowTest, HomeSaysItsActionsAreDueFromItsFirstFrameUntilTheyRan) {
    transitions->animating = true;
    StartFlow();
    EXPECT_TRUE(homeReturn->AwaitsActions()) << "under the curtain, before the actions began";
    transitions->animating = false;
    // With no transition in the way the first of these frames can begin the run; the rest let its
    // one-frame body finish, after which the status drops.
    Frames(3);
    EXPECT_EQ(Count("actions"), 1);
    EXPECT_FALSE(homeReturn->AwaitsActions()) << "after the actions ran";

    // Each row turns on one reason for having nothing due, and the animation is kept on so that
    // the status is read while the curtain is still up, as in the first half, where it was true.
    const struct {
        const char* name;
        bool storyTask, straightToLevel, levelRunning;
    } nothingDue[] = {{"a story task", true, false, false},
                      {"straight into a level", false, true, false},
                      {"a level under way", false, false, true}};
    for (const auto& c : nothingDue) {
        SCOPED_TRACE(c.name);
        // Drops the earlier flow's routine so that it cannot act beside the new one on the same
        // fakes and status object.
        fibers.clear();
        story->taskRunning = c.storyTask;
        rule->value = c.straightToLevel;
        // Assigned in each row because a straight start sets the flag itself; a row placed after
        // that one would otherwise inherit a running session.
        starter->running = c.levelRunning;
        transitions->animating = true;
        StartFlow();
        EXPECT_FALSE(homeReturn->AwaitsActions());
    }
}

TEST_F(MainFlowTest, AReturnHomeDuringAStoryTaskOrTutorialSkipsTheActionsOnce) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "story task");
        // The log outlives a pass, so without clearing it the tutorial pass would count the story
        // pass's entry too and find 2.
        log->clear();
        fibers.clear();
        story->taskRunning = !tutorial;
        tutorials->running = tutorial ? std::make_shared<Tutorial>() : nullptr;
        StartFlow();
        Frames(4);
        EXPECT_EQ(Count("skipped"), 1);
        EXPECT_EQ(Count("actions"), 0);
    }
}

TEST_F(MainFlowTest, OnlyAnAnimatedChangeBackToTheMainFlowRunsTheActionsAgain) {
    StartFlow();
    Frames(3);
    ASSERT_EQ(Count("actions done"), 1);

    auto other = std::make_shared<OtherScreen>();
    fullScreen->PushInstantly(other);
    fullScreen->PopInstantly();
    Frames(3);
    EXPECT_EQ(Count("actions"), 1) << "instant changes run no hooks";

    Run(fullScreen->Push(other));
    Frames(2);
    EXPECT_EQ(Count("actions"), 1) << "the change ended on another owner";
    Run(fullScreen->Pop());
    Frames(3);
    EXPECT_EQ(Count("actions"), 2);
    // One hide for the instant push and one for the animated push; the log has not been cleared
    // since the start.
    EXPECT_EQ(Count("hide home"), 2) << "the home tab is hidden while the other screen owns it";
}

TEST_F(MainFlowTest, AReturnHomeOvertakenByTheNextScreenWaitsUntilHomeIsBack) {
    StartFlow();
    Frames(3);
    ASSERT_EQ(Count("actions done"), 1);

    // A retry: the board screen is popped, and the next one pushed before home has had a frame.
    auto board = std::make_shared<OtherScreen>();
    Run(fullScreen->Push(board));
    Frames(1);
    Run(fullScreen->Pop());
    fullScreen->PushInstantly(std::make_shared<OtherScreen>());
    Frames(3);
    EXPECT_EQ(Count("actions"), 1) << "no home-screen actions under the next board";
    // This pop is instant and would earn no run by itself, as an instant change runs no hooks, so
    // the second run can only come from the return remembered earlier.
    fullScreen->PopInstantly();
    Frames(2);
    EXPECT_EQ(Count("actions"), 2) << "the return home is served once home owns the screen";
}

TEST_F(MainFlowTest, AnActionThatPushesAndPopsAScreenRunsTheActionsOnceMore) {
    // Three frames keep the first run unfinished while the screen is pushed and popped; it begins
    // inside StartFlow, is resumed on frames 1 to 3 and logs its end on the third.
    actions->frames = 3;
    StartFlow();
    auto other = std::make_shared<OtherScreen>();
    Run(fullScreen->Push(other));
    Run(fullScreen->Pop());
    Frames(3);
    EXPECT_EQ(Count("actions done"), 1);
    Frames(2);
    EXPECT_EQ(Count("actions"), 2) << "the mark set during the run is served after it, a frame later";
}

} // namespace MainFlowTest
