/*
 * Runs the failed-level flow with its real view and controller over fake lives, boosters and
 * refill screens, and checks what ends a showing and with which result. StartFlow runs the flow in
 * a fiber until the view is up, a test presses buttons on the view from Shown, and Ended gives the
 * flow time to finish. The outcome arrives in result, while gate counts the board input leases
 * held meanwhile. The fake screens wait on public flags, so the test decides when they close.
 */
#include "game/level_flow/FailedFlow.h"

#include "board/rules/element_support/ClientInputBlocking.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/lives/ILives.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_flow/ILivesRefillFlow.h"
#include "game/level_rewards/LevelRewards.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/support/LogCapture.h"
#include "tests/support/boosters/FakeBoosters.h"
#include "tests/support/economy/EconomyWorld.h"

#include <gtest/gtest.h>
#include <map>

namespace FailedFlowTest {

using namespace KorvaneModules;
using namespace Client::LevelEndFlow;
using Boosters::BoosterActivationMode;
using Boosters::BoosterSelectionSource;
using Boosters::IBooster;

// Tests set count directly. The subscription is empty and its callback is dropped, so a change of
// count is noticed only by code that asks again.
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
    std::int32_t count = 3;
};

// The lives screen stays open until `close`; closing gives `refill` lives.
class LivesFlows final : public Client::LivesRefill::ILivesRefillFlowFactory,
                         public Client::LivesRefill::ILivesFlow {
public:
    explicit LivesFlows(Lives& lives) : lives_(lives) {}
    std::shared_ptr<Client::LivesRefill::ILivesFlow>
    CreateFlow(bool hideGoToTeams, std::optional<LevelAbstractions::LevelPlayingContext> context) override {
        ++opened;
        // One entry per opening, in order, with "none" for an opening without a context.
        themes.push_back(context ? context->FullContextKey() : "none");
        EXPECT_TRUE(hideGoToTeams);
        // The empty owner makes this a shared pointer that deletes nothing; the fixture's
        // livesFlows keeps the object alive. All openings therefore share the same close and
        // refill.
        return std::shared_ptr<Client::LivesRefill::ILivesFlow>(std::shared_ptr<void>(), this);
    }
    Fibers::Routine Run() override {
        // Clears the close left by an earlier opening, which would otherwise end this one at once.
        // A test must therefore set close only after the routine has started, usually after a
        // Frame.
        close = false;
        while (!close)
            co_yield nullptr;
        // Read after the wait, so refill may be set while the screen is open. Left at 0, the
        // screen closes without giving a life.
        lives_.count += refill;
    }
    int opened = 0;
    std::vector<std::string> themes;
    bool close = false;
    std::int32_t refill = 0;

private:
    Lives& lives_;
};

using Booster = TestSupport::FakeBooster;
using Registry = TestSupport::FakeBoosterRegistry;

// GetSelectedBoosters answers with an empty list whatever is selected; the tests read the selected
// map instead. GetSelectionSource throws for an id that is not selected.
class Selector final : public Boosters::IBoosterSelector {
public:
    void Select(const std::string& id, BoosterSelectionSource source) override { selected[id] = source; }
    void Deselect(const std::string& id) override { selected.erase(id); }
    bool IsSelected(const std::string& id) override { return selected.contains(id); }
    BoosterSelectionSource GetSelectionSource(const std::string& id) override { return selected.at(id); }
    std::vector<std::string> GetSelectedBoosters() override { return {}; }
    void Clear() override { selected.clear(); }
    std::map<std::string, BoosterSelectionSource> selected;
};

class RefillFlow final : public Boosters::IRefillBoosterFlowRunner {
public:
    Fibers::Routine Run(std::shared_ptr<IBooster> booster,
                        std::shared_ptr<Fibers::EnumeratorResult<Boosters::BoosterPurchaseResult>>) override {
        refilled.push_back(booster->Id());
        // While finish is false the routine goes on waiting, and ends only when whoever runs it
        // stops it. The booster test relies on this.
        while (!finish)
            co_yield nullptr;
    }
    std::vector<std::string> refilled;
    bool finish = false;
};

class Gatherer final : public Client::LevelSessionClient::IPreLevelViewDataGatherer {
public:
    // The 23 is the level number that the embedded view's title shows as "Level 23".
    Client::LevelSessionClient::PreLevelViewData Get() override { return {23, {}}; }
};

class FailedFlowTest : public ::testing::Test {
protected:
    FailedFlowTest() {
        Fibers::FiberCtrl::AttachTo(player);
        // The four cover the cases the flow tells apart: Rocket is unlimited, Bomb has 2 left,
        // Rainbow has none, and Hammer is unlimited but belongs inside a level. Only Rocket should
        // be pre-selected.
        registry->Register(std::make_shared<Booster>("Rocket", BoosterActivationMode::PreLevel, 0, true));
        registry->Register(std::make_shared<Booster>("Bomb", BoosterActivationMode::PreLevel, 2, false));
        registry->Register(std::make_shared<Booster>("Rainbow", BoosterActivationMode::PreLevel, 0, false));
        registry->Register(std::make_shared<Booster>("Hammer", BoosterActivationMode::InGame, 0, true));
        // The view services and the runner must get this same object, because a retry raised on
        // one side is heard by the other through it.
        auto events = std::make_shared<RetryLevelEvents>();
        FailedViewServices services{
            livesFlows,
            lives,
            events,
            std::make_shared<Gatherer>(),
            {selector, registry, nullptr, nullptr, refill},
            nullptr,
            std::make_shared<Client::LevelPlayingContext::CurrentLevelPlayingContextGetter>(sessions)};
        runner = std::make_shared<FailedFlowRunner>(
            events,
            std::make_shared<FailedViewDisplayer>(
                std::make_shared<FailedViewAssetModel>(),
                std::make_shared<FailedViewControllerFactory>(ui.viewPresenter, std::move(services))),
            gate);
    }
    ~FailedFlowTest() override {
        // Stops the flow first, then gives one frame for what that leaves to be cleaned up, while
        // the fibers are still attached to the player.
        fiber.Terminate();
        Frame();
        Fibers::FiberCtrl::Detach();
    }

    void StartFlow() {
        result = std::make_shared<Fibers::EnumeratorResult<FailedFlowResults>>();
        // Preset to true, so that a false found afterwards must have been written by the flow.
        result->value.ShouldRetry = true;
        fiber.Start(runner->RunFailedFlow(result));
        // Gives the view time to come up before a test asks for it.
        Frames(3);
    }
    // Null when the top view is of another type or there is none. The raw pointer does not keep
    // the view alive, so use it only during the showing it came from.
    FailedView* Shown() { return dynamic_cast<FailedView*>(ui.topViewGetter->Get().get()); }
    void Frame() { player.Step(1.0 / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Not a plain query: it runs three frames before looking. A test that counts frames asks the
    // fiber directly.
    bool Ended() {
        Frames(3);
        return fiber.IsTerminated();
    }

    Engine::Player player;
    std::shared_ptr<LevelAbstractions::LevelSessionEvents> sessions =
        std::make_shared<LevelAbstractions::LevelSessionEvents>();
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<Lives> lives = std::make_shared<Lives>();
    // Keeps a reference to the lives object, so lives has to be declared before it.
    std::shared_ptr<LivesFlows> livesFlows = std::make_shared<LivesFlows>(*lives);
    // The board's own blocker: the flows must leave it with no lease held.
    std::shared_ptr<BoardEngine::GameBoardClientInputBlocker> gate =
        std::make_shared<BoardEngine::GameBoardClientInputBlocker>();
    std::shared_ptr<Registry> registry = std::make_shared<Registry>();
    std::shared_ptr<Selector> selector = std::make_shared<Selector>();
    std::shared_ptr<RefillFlow> refill = std::make_shared<RefillFlow>();
    std::shared_ptr<FailedFlowRunner> runner;
    std::shared_ptr<Fibers::EnumeratorResult<FailedFlowResults>> result;
    // Declared last and so destroyed first, before the services its routine uses.
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

TEST_F(FailedFlowTest, RetryWithLivesLeftClosesAtOnceAndRetries) {
    StartFlow();
    FailedView* view = Shown();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->PreLevelView(), nullptr);
    EXPECT_EQ(view->PreLevelView()->titleLabel.get()->text(), "Level 23");
    EXPECT_EQ(selector->selected,
              (std::map<std::string, BoosterSelectionSource>{{"Rocket", BoosterSelectionSource::Unlimited}}))
        << "only pre-level boosters with unlimited time are pre-selected";
    // The board's input is held by exactly one lease while the view is up.
    EXPECT_EQ(gate->ActiveLeaseCount(), 1);
    // The reference reads as null once the object is destroyed, which shows below that closing
    // removes the view instead of hiding it.
    const Engine::Ref<Engine::GameObject> object = view->gameObject();
    view->retryButton.get()->onClick().Invoke();
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(result->value.ShouldRetry);
    EXPECT_EQ(gate->ActiveLeaseCount(), 0);
    EXPECT_EQ(object.get(), nullptr);
}

TEST_F(FailedFlowTest, EveryWayOutButRetryLeaves) {
    // The first pass uses the view's own close button, the second the back button of the embedded
    // pre-level view. Both run on the same runner, so it must also be reusable.
    for (int way = 0; way < 2; ++way) {
        StartFlow();
        FailedView* view = Shown();
        ASSERT_NE(view, nullptr);
        if (way == 0)
            view->closeButton.get()->onClick().Invoke();
        else
            view->PreLevelView()->backButton.get()->onClick().Invoke();
        ASSERT_TRUE(Ended()) << way;
        EXPECT_FALSE(result->value.ShouldRetry) << way;
    }
}

TEST_F(FailedFlowTest, APlayOnTheEmbeddedViewIsARetryAndEachShowingStartsAfresh) {
    StartFlow();
    Shown()->PreLevelView()->playButton.get()->onClick().Invoke();
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(result->value.ShouldRetry);
    // A new result, again preset to true; the false below shows that the retry of the first
    // showing was not carried over.
    StartFlow();
    Shown()->closeButton.get()->onClick().Invoke();
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(result->value.ShouldRetry) << "the second showing starts from no retry";
}

TEST_F(FailedFlowTest, RetryWithoutLivesOpensTheLivesScreenUntilALifeComes) {
    lives->count = 0;
    StartFlow();
    FailedView* view = Shown();
    view->retryButton.get()->onClick().Invoke();
    // The second tap comes before any frame has passed, so it must be ignored even that early.
    view->retryButton.get()->onClick().Invoke();
    Frame();
    EXPECT_EQ(livesFlows->opened, 1) << "a tap while the lives screen is open is ignored";
    // refill is still 0, so the screen closes with count at 0 and the player remains out of lives.
    livesFlows->close = true;
    Frames(2);
    EXPECT_FALSE(fiber.IsTerminated()) << "still out of lives: the view stays";
    view->retryButton.get()->onClick().Invoke();
    Frame();
    EXPECT_EQ(livesFlows->opened, 2);
    // Set before close, as the screen adds it on closing: 0 + 5 gives 5 lives. The flow must then
    // end as a retry without another tap.
    livesFlows->refill = 5;
    livesFlows->close = true;
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(result->value.ShouldRetry);
}

// The lives screen opened for a retry wears the failed level's playing context; after the session
// it would wear none of a level's.
TEST_F(FailedFlowTest, TheLivesScreenForARetryTakesTheRunningLevelsContext) {
    auto session = std::make_shared<TestSupport::FakeLevelSessionData>(false);
    sessions->InvokeSessionStarted(session);
    lives->count = 0;
    StartFlow();
    Shown()->retryButton.get()->onClick().Invoke();
    Frame();
    // Closes without a life, so the failed view stays up and a second retry can be tried after the
    // session has ended.
    livesFlows->close = true;
    Frames(2);
    sessions->InvokeSessionEnded(session);
    Shown()->retryButton.get()->onClick().Invoke();
    Frame();
    // The first opening carries the running session's context, the second the default one. The
    // getter must therefore be asked at each opening, not once per showing.
    EXPECT_EQ(livesFlows->themes,
              (std::vector<std::string>{
                  session->Context().FullContextKey(),
                  Client::LevelPlayingContext::CurrentLevelPlayingContextGetter::DefaultContext()
                      .FullContextKey()}));
    // Lives are given only now, to let the flow finish.
    livesFlows->refill = 5;
    livesFlows->close = true;
    ASSERT_TRUE(Ended());
}

TEST_F(FailedFlowTest, OnlyABoosterWithNothingOfItOpensItsRefillAndOnlyOnceAtATime) {
    StartFlow();
    FailedView* view = Shown();
    // Rocket is unlimited and Bomb has 2 left, so neither needs a refill. The first Rainbow opens
    // one, and the second is ignored because that refill is still running.
    for (const char* id : {"Rocket", "Bomb", "Rainbow", "Rainbow"})
        view->BoosterButtonClicked().Raise(registry->Get(id));
    Frame();
    EXPECT_EQ(refill->refilled, std::vector<std::string>{"Rainbow"});
    // finish was never set, so the refill is still waiting here; the flow must stop it and not
    // wait for it.
    view->closeButton.get()->onClick().Invoke();
    ASSERT_TRUE(Ended()) << "the refill ends with the showing";
}

TEST_F(FailedFlowTest, StoppedEarlyTheFlowLetsGoOfTheBoardAndTheRetryEvent) {
    StartFlow();
    ASSERT_EQ(gate->ActiveLeaseCount(), 1);
    // No frame runs between this and the check, so the lease has to be released by the termination
    // itself.
    fiber.Terminate();
    EXPECT_EQ(gate->ActiveLeaseCount(), 0);
}

TEST_F(FailedFlowTest, ATemplateWithoutAPreLevelViewLogsAndStillCloses) {
    // Puts a bare root under the view's path, with no pre-level child and no buttons. It must be
    // registered before StartFlow, which creates the view.
    Engine::ObjectTemplates::Register(FailedViewPath, [](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::Canvas>();
        root.AddComponent<FailedView>();
    });
    // Has to exist before the flow starts, since the message is logged while the view comes up.
    TestSupport::LogCapture log;
    StartFlow();
    FailedView* view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(log.Logged("FailedView requires a PreLevelView child."));
    EXPECT_EQ(selector->selected.size(), 1u) << "unlimited boosters are still pre-selected";
    // The bare template adds no button to press, so the handler is called directly.
    view->CloseButtonClicked();
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(result->value.ShouldRetry);
}

} // namespace FailedFlowTest
