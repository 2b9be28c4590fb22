/*
 * Tests how a level session is started, refused, retried and ended, and how a Play tap gives way
 * to home-screen actions that are still running. Scripted parts share one log and one retry state:
 * the factory takes an outcome from its queue, and the runner built from it logs, waits out its
 * frames and sets or clears the retry state. A start runs up to the first wait at once; stepping
 * the player does the rest. The Play tests put a handler on top, first with a fake actions runner
 * driven by flags, then with the real one.
 */
#include "game/level_session/LevelSessionStarter.h"

#include "core/fibers/FiberCtrl.h"
#include "game/games_hub/EocLoopConfiguration.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "liveops/eoc_tournament/game/EocTournamentScreens.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "liveops/home_screen_actions/HomeScreenActionsRunner.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Exceptions.h"
#include "tests/liveops/home_screen_actions/HomeScreenActionsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "ui/simple_views/SimpleViews.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace LevelSessionStarterTest {

using namespace Client::LevelSessionClient;
using namespace KorvaneModules;
using Fibers::Routine;
using LevelSessionRunner::LevelSessionResult;
using Log = std::vector<std::string>;

class Progression final : public MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed_; }
    std::int32_t CurrentLevelIndex() override { return index; }
    // The index counts from zero and the number from one, so index 0 is level 1.
    std::int32_t CurrentLevelNumber() override { return index + 1; }
    bool CompletedAllAvailableLevels() override { return completedAll; }
    std::int32_t NumAvailableLevels() override { return 10; }
    std::int32_t index = 0;
    bool completedAll = false;

private:
    std::function<void()> changed_;
};

class Loop final : public GamesHub::IEocLoopConfiguration {
public:
    bool HasEocLoop() const override { return value; }
    bool value = false;
};

class NoMoreLevels final : public Client::SimpleViews::ISimpleViewController {
public:
    explicit NoMoreLevels(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    Routine ShowView() override {
        log_->push_back("no more levels");
        // The closed flag is not reset when the view is shown, so once it is set a later ShowView
        // logs its line and ends without waiting.
        while (!closed)
            co_yield nullptr;
    }
    void CloseView() override { closed = true; }
    bool closed = false;

private:
    std::shared_ptr<Log> log_;
};

class NoProxy final : public Client::EocTournament::INextLevelProxyGetter {
public:
    // With no level from here the runner receives null and logs a plain "session". A name in the
    // log therefore shows that the level came from a registered source.
    std::shared_ptr<LevelAbstractions::ILevelProxy> Get() override { return nullptr; }
};

// Each session plays the next scripted outcome: the frames it lasts and what the attempt runner
// does to the retry state at its end; a throwing one stands for a missing play flow.
struct Outcome {
    // Tests fill these by position, so {3, false, false} means three frames, no retry and no
    // failure. Reordering the fields would silently change the scripts.
    int frames = 1;
    bool retry = false;
    bool fails = false;
};

class ScriptedRunner final : public LevelSessionRunner::ILevelSessionRunner {
public:
    ScriptedRunner(Outcome outcome, std::shared_ptr<IRetryLevel> retry, std::shared_ptr<Log> log)
        : outcome_(outcome), retry_(std::move(retry)), log_(std::move(log)) {}
    Routine Run(std::shared_ptr<LevelAbstractions::ILevelProxy> level,
                LevelSessionRunner::ResultBox<LevelSessionResult>) override {
        // Logged before the first wait, so the entry is there as soon as the start call returns.
        // The retry flag is read at this moment, which means the starter must mark a retry attempt
        // before it runs the session.
        log_->push_back(retry_->IsRetryAttempt() ? "session (retry)" : "session");
        if (level) log_->back() += " of " + level->LevelAssetName();
        // A session of n frames runs to its first wait at the start and ends on the nth step after
        // it. With 3 frames, steps one and two resume the loop and step three leaves it.
        for (int i = 0; i < outcome_.frames; ++i)
            co_yield nullptr;
        // Thrown before the retry state is touched, so whatever state a test finds after a failure
        // was not set by this runner.
        if (outcome_.fails)
            throw System::InvalidOperationException(
                "No valid IAttemptRunner found for the given ILevelProxy");
        if (outcome_.retry)
            retry_->SetToRetry();
        else
            retry_->Clear();
    }

private:
    Outcome outcome_;
    std::shared_ptr<IRetryLevel> retry_;
    std::shared_ptr<Log> log_;
};

class ScriptedFactory final : public LevelSessionRunner::ILevelSessionRunnerFactory {
public:
    ScriptedFactory(std::shared_ptr<IRetryLevel> retry, std::shared_ptr<Log> log)
        : retry_(std::move(retry)), log_(std::move(log)) {}
    std::shared_ptr<LevelSessionRunner::ILevelSessionRunner> Create() override {
        // An empty queue gives the default outcome of one frame with no retry and no failure, so a
        // test needs to script only the sessions that differ. A retry also takes the next entry,
        // because a new runner is created for it.
        Outcome next = outcomes.empty() ? Outcome{} : outcomes.front();
        if (!outcomes.empty()) outcomes.pop_front();
        return std::make_shared<ScriptedRunner>(next, retry_, log_);
    }
    std::deque<Outcome> outcomes;

private:
    std::shared_ptr<IRetryLevel> retry_;
    std::shared_ptr<Log> log_;
};

class ActionsRunner final : public HomeScreenActions::IHomeScreenActionsRunnerHandler {
public:
    Routine Invoke() override { co_return; }
    bool IsAnyActionRunning() const override { return running; }
    bool CanInterrupt() const override { return interruptible; }
    // Interrupt and Kill are only counted; neither changes the running flag nor raises the
    // completed signal. A test does both itself to play out an action's end.
    void Interrupt() override { ++interrupts; }
    void Kill() override { ++kills; }
    Engine::Signal<>& OnActionCompleted() override { return completed; }
    bool running = false;
    bool interruptible = false;
    int interrupts = 0;
    int kills = 0;
    Engine::Signal<> completed;
};

class LevelSessionStarterTest : public ::testing::Test {
protected:
    // Attached before any test body runs, so the fibers a starter begins are advanced by this
    // player's steps.
    LevelSessionStarterTest() { Fibers::FiberCtrl::AttachTo(player); }
    ~LevelSessionStarterTest() override {
        // Members are destroyed after this body, which would be after Detach. A test may end with
        // its session still running, so the fixture's reference to the starter is dropped while
        // the fiber control is still attached.
        starter = nullptr;
        Fibers::FiberCtrl::Detach();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Step(0.02);
    }

    Engine::Player player;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<MainRetryLevels> retry = std::make_shared<MainRetryLevels>();
    // The factory and the starter below get the same retry object. That shared state is how a
    // runner's request for a retry reaches the starter.
    std::shared_ptr<ScriptedFactory> factory = std::make_shared<ScriptedFactory>(retry, log);
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<NoMoreLevels> noMoreLevels = std::make_shared<NoMoreLevels>(log);
    std::shared_ptr<Loop> loop = std::make_shared<Loop>();
    std::shared_ptr<LevelSessionStarter> starter = std::make_shared<LevelSessionStarter>(
        factory, std::make_shared<NoProxy>(), retry, progression, noMoreLevels, loop);
};

// The two flags are independent: setting one leaves the other alone in both directions, and Clear
// is the one call here that resets both.
TEST(MainRetryLevelsTest, TheRetryStateMovesAsTheFlowsAskAndClearEndsBoth) {
    MainRetryLevels retry;
    retry.SetToRetry();
    EXPECT_TRUE(retry.ShouldRetry());
    EXPECT_FALSE(retry.IsRetryAttempt()) << "asking for a retry leaves the attempt flag";
    retry.SetAsRetryAttempt();
    EXPECT_TRUE(retry.ShouldRetry() && retry.IsRetryAttempt());
    retry.Clear();
    EXPECT_FALSE(retry.ShouldRetry() || retry.IsRetryAttempt());
    retry.SetAsRetryAttempt();
    EXPECT_FALSE(retry.ShouldRetry()) << "marking an attempt leaves the retry flag";
}

TEST_F(LevelSessionStarterTest, ASecondStartWhileASessionRunsIsRefusedWithAnError) {
    factory->outcomes = {{3, false, false}};
    starter->TryStartLevelSession();
    EXPECT_TRUE(starter->IsLevelSessionRunning());
    // The capture begins after the first start, so the single console line it finds belongs to the
    // refused second one. The log still holding one "session" shows that no second runner ran.
    TestSupport::LogCapture capture;
    starter->TryStartLevelSession();
    ASSERT_EQ(capture.Console().size(), 1u);
    EXPECT_EQ(capture.Console()[0].message, "Level session is already running.");
    EXPECT_EQ(*log, (Log{"session"}));
    Frames(3);
    EXPECT_FALSE(starter->IsLevelSessionRunning());
}

TEST_F(LevelSessionStarterTest, EveryLevelDoneWithoutTheLoopShowsNoMoreLevelsAndNoSession) {
    progression->completedAll = true;
    starter->TryStartLevelSession();
    EXPECT_EQ(*log, (Log{"no more levels"}));
    // The view's wait counts as a running session, so further frames alone do not end it. Closing
    // it is noticed on the next step.
    Frames(2);
    EXPECT_TRUE(starter->IsLevelSessionRunning()) << "until the view is closed";
    noMoreLevels->closed = true;
    Frames(1);
    EXPECT_FALSE(starter->IsLevelSessionRunning());

    // Every level is still completed here, so the loop flag alone turns the result from the view
    // into a session.
    loop->value = true;
    starter->TryStartLevelSession();
    EXPECT_EQ(log->back(), "session") << "with the loop on, the looping level is played";
}

TEST_F(LevelSessionStarterTest, ARetryAskedByTheFailedFlowPlaysTheLevelAgainOnTheSameFiber) {
    // Two sessions ask for a retry and the third does not, which makes three sessions from a
    // single start call.
    factory->outcomes = {{1, true, false}, {1, true, false}, {1, false, false}};
    starter->TryStartLevelSession();
    for (int i = 0; i < 4; ++i) {
        // Three sessions of one frame each are through after three steps, so the session may
        // already have ended by the check at i == 3. The earlier checks catch a gap between a
        // session and its retry.
        EXPECT_TRUE(starter->IsLevelSessionRunning() || i == 3);
        Frames(1);
    }
    EXPECT_EQ(*log, (Log{"session", "session (retry)", "session (retry)"}));
    EXPECT_FALSE(starter->IsLevelSessionRunning());
    EXPECT_FALSE(retry->ShouldRetry() || retry->IsRetryAttempt())
        << "a won or declined retry clears the state";
}

TEST_F(LevelSessionStarterTest, AFailingPlayFlowEndsItsSessionWithALoggedErrorAndNoRetry) {
    // Set beforehand because the failing runner leaves the retry state alone. The flag found
    // cleared below shows that a failed session does not carry an old request on into another
    // attempt.
    retry->SetToRetry();
    factory->outcomes = {{1, false, true}};
    TestSupport::LogCapture capture;
    starter->TryStartLevelSession();
    Frames(2);
    EXPECT_FALSE(starter->IsLevelSessionRunning());
    EXPECT_TRUE(starter->HasFailedSession());
    EXPECT_FALSE(retry->ShouldRetry());
    bool logged = false;
    // The start of the message is searched for within each line, so text around it does not
    // matter. The part after the colon is the beginning of the exception's own message.
    for (const auto& line : capture.Lines())
        logged |=
            line.message.find("The level session ended early: No valid IAttemptRunner") != std::string::npos;
    EXPECT_TRUE(logged);
    // The queue is empty by now, so this session follows the default outcome and is still waiting
    // out its single frame at the check.
    starter->TryStartLevelSession();
    EXPECT_TRUE(starter->IsLevelSessionRunning()) << "a later start is still served";
}

class NamedLevel final : public LevelAbstractions::ILevelProxy {
public:
    explicit NamedLevel(std::string name) : name_(std::move(name)) {}
    std::string ContentHash() const override { return ""; }
    std::int32_t Index() const override { return 0; }
    std::int32_t HumanNumber() const override { return 1; }
    std::string LevelAssetName() const override { return name_; }
    std::string LevelType() const override { return ""; }
    std::string Difficulty() const override { return ""; }
    std::string TrackId() const override { return ""; }
    std::string DisplayName() const override { return ""; }
    bool HasTutorial() const override { return false; }
    std::shared_ptr<LevelAbstractions::ILevelLocationData> LocationData() const override { return nullptr; }
    std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() override { return nullptr; }
    std::int32_t GetLevelEnumValue(std::type_index) const override { return 0; }

private:
    std::string name_;
};

class Source final : public INextLevelSource {
public:
    explicit Source(std::string name) : name_(std::move(name)) {}
    std::shared_ptr<LevelAbstractions::ILevelProxy> TryGet() override {
        ++asked;
        // The call is counted even when there is no level to give, so asked tells whether the
        // source was consulted and not whether it was used.
        return has ? std::make_shared<NamedLevel>(name_) : nullptr;
    }
    bool has = true;
    int asked = 0;

private:
    std::string name_;
};

TEST_F(LevelSessionStarterTest, PastTheLastMainLevelASourcesLevelIsPlayedInsteadOfNoMoreLevels) {
    auto sources = std::make_shared<NextLevelSources>();
    auto none = std::make_shared<Source>("none");
    // Registered first but empty, so the search has to go on past a source that gives null.
    none->has = false;
    auto list = std::make_shared<Source>("list level");
    auto later = std::make_shared<Source>("later");
    sources->Register(none);
    sources->Register(list);
    sources->Register(later);
    // Replaces the fixture's starter with one that also knows the sources. The retry state,
    // factory and progression stay the same objects, so the fixture's other members still describe
    // this starter.
    starter = std::make_shared<LevelSessionStarter>(factory, std::make_shared<NoProxy>(), retry, progression,
                                                    noMoreLevels, loop, sources);

    starter->TryStartLevelSession();
    Frames(2);
    EXPECT_EQ(*log, (Log{"session"})) << "a main level left: the sources are not asked";
    EXPECT_EQ(list->asked, 0);

    progression->completedAll = true;
    // The first session asks for a retry, and the log must name "list level" both times. The retry
    // is a fresh session, yet it must not fall back to a level without a name.
    factory->outcomes = {{1, true, false}, {1, false, false}};
    starter->TryStartLevelSession();
    Frames(3);
    EXPECT_EQ(*log, (Log{"session", "session of list level", "session (retry) of list level"}))
        << "the first source with a level wins, also for the retry";
    EXPECT_EQ(later->asked, 0);

    // The main levels are still completed and the loop is off, so with every source empty the
    // ordinary view is shown.
    list->has = later->has = false;
    starter->TryStartLevelSession();
    EXPECT_EQ(log->back(), "no more levels") << "no source with a level: the main levels' rule";
}

class PlayButtonHandlerTest : public LevelSessionStarterTest {
protected:
    // Five frames keep the session running through the checks, which come right after the tap or
    // the signal with no step in between.
    PlayButtonHandlerTest() { factory->outcomes = {{5, false, false}}; }
    std::shared_ptr<ActionsRunner> actions = std::make_shared<ActionsRunner>();
    std::shared_ptr<PlayButtonClickState> clicks = std::make_shared<PlayButtonClickState>();
    // One click state is passed for both click parameters, so the test sees the pending tap the
    // handler recorded and can also invalidate it.
    PlayButtonHandler handler{starter, clicks, clicks, actions};
};

TEST_F(PlayButtonHandlerTest, ATapDuringAnActionThatCannotBeCutShortWaitsForItToComplete) {
    actions->running = true;
    handler.OnPlayButtonClicked();
    EXPECT_FALSE(starter->IsLevelSessionRunning());
    EXPECT_TRUE(clicks->HasPendingClick());
    // The running flag is still true here, so it is the signal that sets off the start. By the
    // time Raise returns, the waiting tap has been used up, the actions killed once and the
    // session started.
    actions->completed.Raise();
    EXPECT_TRUE(starter->IsLevelSessionRunning());
    EXPECT_EQ(actions->kills, 1) << "the actions queued behind it are dropped";
    EXPECT_FALSE(clicks->HasPendingClick());
}

TEST_F(PlayButtonHandlerTest, ATapDuringAFastForwardableActionInterruptsItAndStartsAtOnce) {
    actions->running = true;
    actions->interruptible = true;
    // No completed signal is raised in this test, so the session has to start within the click
    // itself.
    handler.OnPlayButtonClicked();
    EXPECT_EQ(actions->interrupts, 1);
    EXPECT_TRUE(starter->IsLevelSessionRunning());
}

TEST_F(PlayButtonHandlerTest, AnInvalidatedTapNeverStartsASession) {
    actions->running = true;
    handler.OnPlayButtonClicked();
    clicks->InvalidatePendingClick();
    // The completion finds no pending tap, so it neither starts a session nor kills the actions
    // queued behind.
    actions->completed.Raise();
    EXPECT_FALSE(starter->IsLevelSessionRunning());
    EXPECT_EQ(actions->kills, 0);
}

// Play against the real home-screen actions, run by the main flow's fiber.
template <class Base> class FramesAction final : public Base {
public:
    FramesAction(std::string id, int frames, std::shared_ptr<Log> log)
        : id_(std::move(id)), frames_(frames), log_(std::move(log)) {}
    std::string Id() const override { return id_; }
    Routine Run() override {
        for (int i = 0; i < frames_; ++i)
            co_yield nullptr;
        // Reached only after all the frames have passed, so an action cut short leaves no "done"
        // line. With 0 frames it is reached without a single wait.
        log_->push_back(id_ + " done");
    }

private:
    std::string id_;
    int frames_;
    std::shared_ptr<Log> log_;
};

class PlayOverHomeScreenActionsTest : public LevelSessionStarterTest {
protected:
    PlayOverHomeScreenActionsTest() { factory->outcomes = {{5, false, false}}; }
    // Ended here because the base destructor detaches the fiber control, and the main flow's fiber
    // must not still be running by then.
    ~PlayOverHomeScreenActionsTest() override { mainFlow.Terminate(); }
    // Registers three actions and starts the runner on the main flow's fiber. The rewards come
    // first and can be fast-forwarded, the prompt takes 3 frames and cannot, and the placements
    // come last. The number of reward frames chooses which of them a test's tap meets.
    void ReturnHome(int rewardFrames) {
        auto& registerer = actions.facade->HomeScreenActionsRegisterer();
        registerer.Register(
            std::make_shared<FramesAction<HomeScreenActions::IFastForwardableHomeScreenAction>>(
                "Pending Visual Rewards", rewardFrames, log));
        registerer.Register(
            std::make_shared<FramesAction<HomeScreenActions::IHomeScreenAction>>("New App Version", 3, log));
        registerer.Register(
            std::make_shared<FramesAction<HomeScreenActions::IHomeScreenAction>>("Placements", 1, log));
        actions.Boot();
        mainFlow.Start(runner->Invoke());
    }

    HomeScreenActionsTesting::ComposedHomeScreenActions actions;
    // Taken from the facade of the member above, so actions must stay declared before runner, and
    // runner before the handler that receives it.
    std::shared_ptr<HomeScreenActions::IHomeScreenActionsRunnerHandler> runner =
        actions.facade->HomeScreenActionsRunnerHandler();
    std::shared_ptr<PlayButtonClickState> clicks = std::make_shared<PlayButtonClickState>();
    PlayButtonHandler handler{starter, clicks, clicks, runner};
    Fibers::Fiber mainFlow;
};

TEST_F(PlayOverHomeScreenActionsTest, PlayFastForwardsTheFlyingRewardsThenKillsWhatIsLeftAndStarts) {
    // With 150 frames and a single step, the rewards are still far from done when the tap comes.
    ReturnHome(150);
    Frames(1);
    handler.OnPlayButtonClicked();
    EXPECT_TRUE(starter->IsLevelSessionRunning());
    EXPECT_FALSE(runner->IsAnyActionRunning());
    Frames(5);
    EXPECT_TRUE(mainFlow.IsTerminated());
    EXPECT_EQ(*log, (Log{"session"})) << "the rewards were cut short and nothing after them ran";
}

TEST_F(PlayOverHomeScreenActionsTest, PlayDuringASlowActionWaitsForItThenKillsTheRestAndStarts) {
    // With 0 frames the rewards finish as soon as the main flow starts, so the first action still
    // running is the prompt.
    ReturnHome(0);
    EXPECT_TRUE(runner->IsAnyActionRunning()) << "the rewards ended at once: the prompt runs";
    EXPECT_FALSE(runner->CanInterrupt());
    handler.OnPlayButtonClicked();
    EXPECT_FALSE(starter->IsLevelSessionRunning());
    EXPECT_TRUE(clicks->HasPendingClick());
    // The prompt's 3 frames run out on the third step, and the pending tap starts the session
    // within that same step. That is why "session" directly follows the prompt's line.
    Frames(3);
    EXPECT_EQ(*log, (Log{"Pending Visual Rewards done", "New App Version done", "session"}))
        << "the pending click plays once the prompt completes; the placements never start";
    EXPECT_FALSE(clicks->HasPendingClick());
    EXPECT_FALSE(runner->IsAnyActionRunning());
}

class NoDatabase final : public LevelAbstractions::IMainLevelsDatabaseGetter {
public:
    std::shared_ptr<LevelAbstractions::ILevelDatabase> Get() override { return nullptr; }
};

// A null database is reported as a single error line and a null level, so a caller has to be ready
// for null.
TEST(NextLevelProxyGetterTest, WithoutAMainLevelsDatabaseItLogsAnErrorAndGivesNoLevel) {
    Client::EocTournament::NextLevelProxyGetter getter(std::make_shared<NoDatabase>(),
                                                       std::make_shared<Progression>());
    TestSupport::LogCapture capture;
    EXPECT_EQ(getter.Get(), nullptr);
    EXPECT_EQ(capture.Console(Engine::LogType::Error),
              (std::vector<std::string>{"Failed to get main levels database"}));
}

} // namespace LevelSessionStarterTest
