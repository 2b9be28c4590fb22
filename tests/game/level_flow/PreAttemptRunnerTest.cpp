/*
 * Runs the pre-attempt runner against in-memory fakes and checks its result, the order of its side
 * effects and the retry flag it leaves. The fakes for the lives screen, the pre-level view, the
 * screen stack and the transitions write to one shared log, so a single comparison shows both what
 * happened and in which order. Several of them suspend for a step before they act, which exposes a
 * runner that doesn't wait for them. A table of cases supplies the starting state and the expected
 * end.
 */
#include "game/level_flow/PreAttemptRunner.h"

#include "core/fibers/Fiber.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "core/hooks/HookList.h"
#include "economy/items/lives/ILives.h"
#include "game/level_flow/ILivesRefillFlow.h"
#include "game/level_session/IPreLevelView.h"
#include "game/level_session/IRetryLevel.h"
#include "ui/transitions/ITransitionController.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PreAttemptRunnerTest {

using namespace KorvaneModules;
using namespace Client;
using LevelSessionRunner::PreAttemptResult;
using Log = std::vector<std::string>;

// Lives as a plain counter that tests set directly. Nothing regenerates and nothing is unlimited,
// so whether the player is out of lives depends on count alone.
class Lives final : public KorvaneModules::Lives::ILives {
public:
    Engine::Subscription SubscribeLifeCountChanged(std::function<void()>) override { return {}; }
    std::int32_t GetLivesCount() override { return count; }
    void FillAllLives(const KorvaneModules::Lives::LivesContext*) override { count = 5; }
    void ConsumeOneLife(const KorvaneModules::Lives::LivesContext*) override { --count; }
    bool IsOutOfLives() override { return count <= 0; }
    std::int32_t LifeRegenerationMaxCount() override { return 5; }
    std::int32_t GetRegenerationTimeLeft() override { return 0; }
    bool HasUnlimitedLives() override { return false; }
    std::int32_t GetTimeLeftForUnlimitedLives() override { return 0; }
    std::int32_t count = 5;
};

// The lives screen: takes a frame, and gives the lives of `refill` when it closes.
class LivesFlowFactory final : public LivesRefill::ILivesRefillFlowFactory, public LivesRefill::ILivesFlow {
public:
    LivesFlowFactory(Log& log, Lives& lives) : log_(log), lives_(lives) {}
    std::shared_ptr<LivesRefill::ILivesFlow>
    CreateFlow(bool hideGoToTeams, std::optional<LevelAbstractions::LevelPlayingContext> theme) override {
        // Records the arguments too: a themed request would add " themed" and fail the table's
        // exact "lives hideTeams=1".
        log_.push_back(std::string("lives hideTeams=") + (hideGoToTeams ? "1" : "0") +
                       (theme ? " themed" : ""));
        // This object is both the factory and the flow. Aliasing an empty shared_ptr gives a
        // pointer that owns nothing, so releasing the flow doesn't delete the factory; the fixture
        // has to keep it alive for as long as the flow is used.
        return std::shared_ptr<LivesRefill::ILivesFlow>(std::shared_ptr<void>(), this);
    }
    // The lives arrive only after the suspension, so a runner that checked the count without
    // waiting would still see 0. A refill of 0 stands for a player who closes the screen without
    // getting any.
    Fibers::Routine Run() override {
        co_yield nullptr;
        lives_.count += refill;
    }
    std::int32_t refill = 0;

private:
    Log& log_;
    Lives& lives_;
};

// One object fills two collaborator slots: it says whether a view is due and it runs that view.
class PreLevelView final : public LevelSessionClient::IPreLevelViewController,
                           public LevelSessionClient::IPreLevelViewAvailability {
public:
    explicit PreLevelView(Log& log) : log_(log) {}
    bool HasPreLevelView() override { return available; }
    // The entry is logged on start but the answer is stored only on the second step, so the runner
    // must run this to its end before reading the result.
    Fibers::Routine Run(LevelSessionRunner::ResultBox<PreAttemptResult> result) override {
        log_.push_back("pre-level");
        co_yield nullptr;
        result->value = answer;
    }
    bool available = true;
    PreAttemptResult answer = PreAttemptResult::ContinueToLevel;

private:
    Log& log_;
};

// Keeps only the retry-attempt flag. ShouldRetry is fixed at false and SetToRetry does nothing, so
// in the table the flag is the one input that marks a retry.
class Retry final : public LevelSessionClient::IRetryLevel {
public:
    bool ShouldRetry() const override { return false; }
    bool IsRetryAttempt() const override { return retryAttempt; }
    void SetToRetry() override {}
    void SetAsRetryAttempt() override { retryAttempt = true; }
    void Clear() override { retryAttempt = false; }
    bool retryAttempt = false;
};

// A screen stack that holds no screens and only logs pushes and pops. The plain and the instant
// forms log the same word, so the log doesn't tell them apart.
class Screens final : public PuzzleGames::GameCore::IFullScreenManager {
public:
    explicit Screens(Log& log) : log_(log) {}
    PuzzleGames::GameCore::IHookList<PuzzleGames::GameCore::ChangeInfo>& PreChange() override {
        return hooks_;
    }
    PuzzleGames::GameCore::IHookList<PuzzleGames::GameCore::ChangeInfo>& PostChange() override {
        return hooks_;
    }
    PuzzleGames::GameCore::IHookList<PuzzleGames::GameCore::ChangeInfo>& MidChange() override {
        return hooks_;
    }
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenOwner> Top() const override { return nullptr; }
    Fibers::Routine Push(std::shared_ptr<PuzzleGames::GameCore::IFullScreenOwner>) override {
        log_.push_back("push");
        co_return;
    }
    // Logs after a suspension, so "pop" appears only if the runner sees the routine through.
    Fibers::Routine Pop() override {
        co_yield nullptr;
        log_.push_back("pop");
    }
    void PushInstantly(std::shared_ptr<PuzzleGames::GameCore::IFullScreenOwner>) override {
        log_.push_back("push");
    }
    void PopInstantly() override { log_.push_back("pop"); }
    Fibers::Routine ChangeToSameScreen() override { co_return; }

private:
    Log& log_;
    PuzzleGames::GameCore::HookList<PuzzleGames::GameCore::ChangeInfo> hooks_;
};

// Logs the default transition and the hide; the other calls do nothing and report that no
// transition is active.
class Transitions final : public KorvaneModules::Transitions::ITransitionController {
public:
    explicit Transitions(Log& log) : log_(log) {}
    Fibers::Routine HideTransition(bool) override {
        log_.push_back("hide transition");
        co_return;
    }
    Fibers::Routine ShowTransitionView(std::shared_ptr<KorvaneModules::Transitions::ITransitionView>,
                                       bool) override {
        co_return;
    }
    // The entry is written once the transition has finished showing, not when it is requested.
    // Finding it before "pop" therefore proves that the old board is removed only behind a
    // complete transition.
    Fibers::Routine ShowDefaultTransitionView(bool animate) override {
        co_yield nullptr;
        log_.push_back(animate ? "transition animated" : "transition");
    }
    bool HasActiveTransitionView() const override { return false; }
    bool IsAnimatingTransition() const override { return false; }
    bool IsAnimatingOut() const override { return false; }
    KorvaneModules::Transitions::TransitionViewEvent& OnTransitionViewRemoved() override { return event_; }
    KorvaneModules::Transitions::TransitionViewEvent& OnTransitionViewShown() override { return event_; }

private:
    Log& log_;
    KorvaneModules::Transitions::TransitionViewEvent event_;
};

// One table row: the starting state, what the view would answer, and the expected result, log and
// retry flag. The name becomes the test's suffix, so it must be unique and made of characters
// valid in an identifier.
struct Case {
    const char* name;
    std::int32_t lives;
    std::int32_t refill;
    bool retry;
    bool available;
    PreAttemptResult viewAnswer;
    PreAttemptResult expected;
    Log log;
    bool retryLeft;
};

class PreAttemptRunnerTest : public ::testing::TestWithParam<Case> {
protected:
    // The pre-level fake is passed twice, once for each of its two interfaces. The collaborators
    // are already built here, since member initializers run before the constructor's body.
    PreAttemptRunnerTest() {
        factory = std::make_shared<LevelFlow::BrisevaleGameboardGameCorePreAttemptRunnerFactory>(
            LevelFlow::PreAttemptCollaborators{livesFlow, lives, preLevel, preLevel, retry, screens,
                                               transitions});
    }

    // The result starts as Abandoned, so ContinueToLevel can only come from the runner.
    PreAttemptResult Run() {
        auto result = std::make_shared<Fibers::EnumeratorResult<PreAttemptResult>>();
        result->value = PreAttemptResult::Abandoned;
        auto runner =
            factory->Create(nullptr, LevelAbstractions::LevelPlayingContext("BrisevaleGameboard", {}, {}));
        Fibers::Fiber fiber(runner->Run(nullptr, nullptr, result), Fibers::FiberBucket::Manual);
        // All the work is in the condition: it steps the fiber until it reports that it is done,
        // at most 20 times. The check below then fails a runner that is still waiting instead of
        // letting the test hang.
        for (int i = 0; i < 20 && fiber.Step(); ++i) {
        }
        EXPECT_TRUE(fiber.IsTerminated());
        return result->value;
    }

    // The order of these members is needed: the fakes keep references to the log, and the lives
    // screen is built from the dereferenced lives, so both must exist first and be destroyed last.
    Log log;
    std::shared_ptr<Lives> lives = std::make_shared<Lives>();
    std::shared_ptr<LivesFlowFactory> livesFlow = std::make_shared<LivesFlowFactory>(log, *lives);
    std::shared_ptr<PreLevelView> preLevel = std::make_shared<PreLevelView>(log);
    std::shared_ptr<Retry> retry = std::make_shared<Retry>();
    std::shared_ptr<Screens> screens = std::make_shared<Screens>(log);
    std::shared_ptr<Transitions> transitions = std::make_shared<Transitions>(log);
    std::shared_ptr<LevelFlow::BrisevaleGameboardGameCorePreAttemptRunnerFactory> factory;
};

// The whole log is compared, so an extra, missing or reordered side effect fails the row as surely
// as a wrong result.
TEST_P(PreAttemptRunnerTest, ResultAndSideEffects) {
    const Case& c = GetParam();
    lives->count = c.lives;
    livesFlow->refill = c.refill;
    retry->retryAttempt = c.retry;
    preLevel->available = c.available;
    preLevel->answer = c.viewAnswer;
    EXPECT_EQ(Run(), c.expected);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(retry->retryAttempt, c.retryLeft);
}

constexpr auto Continue = PreAttemptResult::ContinueToLevel;
constexpr auto Abandoned = PreAttemptResult::Abandoned;

// In the rows where the view must not run, its answer is the opposite of the expected result, so a
// view shown by mistake would change the outcome as well as the log. In "RefilledThenView" the
// lives go from 0 to 0 + 5 = 5 and the view then decides. In the last row they stay at 0, so the
// attempt is abandoned, and because it was a retry the old board is popped and the flag cleared.
INSTANTIATE_TEST_SUITE_P(
    Table, PreAttemptRunnerTest,
    ::testing::Values(
        Case{"RetryWithLivesSkipsTheView", 3, 0, true, true, Abandoned, Continue, {}, true},
        Case{"NoViewDue", 3, 0, false, false, Abandoned, Continue, {}, false},
        Case{"ViewPlay", 3, 0, false, true, Continue, Continue, {"pre-level"}, false},
        Case{"ViewBackOnAFirstSession", 3, 0, false, true, Abandoned, Abandoned, {"pre-level"}, false},
        Case{"RefilledThenView",
             0,
             5,
             false,
             true,
             Continue,
             Continue,
             {"lives hideTeams=1", "pre-level"},
             false},
        Case{"RefilledOnARetryGoesStraightOn",
             0,
             5,
             true,
             true,
             Abandoned,
             Continue,
             {"lives hideTeams=1"},
             true},
        Case{"RefusedRefillFirstSession",
             0,
             0,
             false,
             true,
             Continue,
             Abandoned,
             {"lives hideTeams=1"},
             false},
        Case{"RefusedRefillOnARetryPopsTheOldBoardBehindTheTransition",
             0,
             0,
             true,
             true,
             Continue,
             Abandoned,
             {"lives hideTeams=1", "transition animated", "pop"},
             false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PreAttemptRunnerFactoryTest, AcceptsOnlyTheGameboardPlayFlow) {
    // Empty collaborators are enough because the runners are created here but never run.
    LevelFlow::BrisevaleGameboardGameCorePreAttemptRunnerFactory factory({});
    EXPECT_TRUE(factory.IsContextValid(nullptr,
                                       LevelAbstractions::LevelPlayingContext("BrisevaleGameboard", {}, {})));
    EXPECT_FALSE(factory.IsContextValid(nullptr, LevelAbstractions::LevelPlayingContext("Other", {}, {})));
    const LevelAbstractions::LevelPlayingContext context("BrisevaleGameboard", {}, {});
    // Both runners are alive while they are compared, so different pointers do mean different
    // objects.
    EXPECT_NE(factory.Create(nullptr, context), factory.Create(nullptr, context))
        << "a fresh runner per session";
}

} // namespace PreAttemptRunnerTest
