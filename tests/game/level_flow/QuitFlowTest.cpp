/*
 * Checks the quit confirmation: when it is skipped, what each button stores as the answer, and
 * that the board's input lease is given back. The flow runs as a fiber over a real view displayer
 * and UI composer, while the consequences and the input gate are fakes that count and log. Tests
 * step to the shown view, invoke a button's click handler and step again for the flow to finish.
 */
#include "game/level_flow/QuitFlow.h"

#include "board/rules/element_support/ClientInputBlocking.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace QuitFlowTest {

using namespace KorvaneModules;
using namespace Client::LevelEndFlow;
using Log = std::vector<std::string>;

class Consequences final : public IQuitConsequences {
public:
    // One gathering of consequences. It carries its own number, so the shared log shows which
    // showing each report belongs to.
    class Showing final : public IQuitConsequenceShowing {
    public:
        Showing(Log& log, int number) : log_(log), number_(std::to_string(number)) {}
        // Adds a real child object to the display, which lets a test count children to see that it
        // was filled.
        void Populate(Engine::Transform& display) override {
            Engine::GameObject::Create("Widget", &display);
            log_.push_back("populate " + number_);
        }
        void ReportShown() override { log_.push_back("shown " + number_); }
        void ReportDismissed() override { log_.push_back("dismissed " + number_); }

    private:
        Log& log_;
        std::string number_;
    };
    bool ShouldShowInteractiveConsequences() override { return interactive; }
    std::shared_ptr<IQuitConsequenceShowing> GatherForShowing() override {
        // Incremented before use, so the first showing is number 1.
        return std::make_shared<Showing>(log, ++gathered);
    }
    bool interactive = true;
    int gathered = 0;
    Log log;
};

// Counts leases in two ways: held falls again on release, while acquired only grows and so reveals
// a lease that was taken and already returned.
class Gate final : public BoardEngine::IGameBoardClientInputBlockerGate {
public:
    bool ShouldBlockInput() const override { return held > 0; }
    class Lease final : public BoardEngine::IInputBlockLease {
    public:
        explicit Lease(int& held) : held_(held) {}
        void Dispose() override {
            // Disposing twice lowers the count once. Destroying a lease without disposing it
            // leaves held raised, so a flow that forgets the call is caught.
            if (!released_) --held_;
            released_ = true;
        }

    private:
        int& held_;
        bool released_ = false;
    };
    std::unique_ptr<BoardEngine::IInputBlockLease> Acquire() override {
        ++acquired;
        ++held;
        return std::make_unique<Lease>(held);
    }
    int held = 0;
    int acquired = 0;
};

class QuitFlowTest : public ::testing::Test {
protected:
    QuitFlowTest() {
        Fibers::FiberCtrl::AttachTo(player);
        // The displayer and the runner get the same result object, which is how they share the
        // outcome of the view.
        auto shared = std::make_shared<QuitViewResult>();
        runner = std::make_shared<QuitFlowRunner>(
            std::make_shared<QuitViewDisplayer>(std::make_shared<QuitViewAssetModel>(), ui.viewPresenter,
                                                consequences, shared),
            consequences, shared, gate);
    }
    // The flow is ended first, then one frame runs with the fiber controller still attached, so
    // that pending cleanup can happen before it is detached.
    ~QuitFlowTest() override {
        fiber.Terminate();
        Frame();
        Fibers::FiberCtrl::Detach();
    }

    // Each run gets a new result box. The two frames bring the view up, so a test can ask for it
    // straight away.
    void Start() {
        result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        fiber.Start(runner->RunQuitFlow(result));
        Frames(2);
    }
    QuitView* Shown() { return dynamic_cast<QuitView*>(ui.topViewGetter->Get().get()); }
    void Frame() { player.Step(1.0 / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<Consequences> consequences = std::make_shared<Consequences>();
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<QuitFlowRunner> runner;
    std::shared_ptr<Fibers::EnumeratorResult<bool>> result;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

TEST_F(QuitFlowTest, NothingToShowConfirmsAtOnceWithoutAViewOrALease) {
    consequences->interactive = false;
    result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber manual(runner->RunQuitFlow(result), Fibers::FiberBucket::Manual);
    // False from the very first step means that the flow finished without suspending once.
    EXPECT_FALSE(manual.Step());
    EXPECT_TRUE(result->value);
    EXPECT_EQ(gate->acquired, 0);
    EXPECT_TRUE(consequences->log.empty()) << "no consequence reports";
}

TEST_F(QuitFlowTest, DismissingThenQuittingEachShowingReportsOnceAndStartsFromNo) {
    // Two full runs on one runner: the dismissal in the first must not affect the second, which
    // has to gather new consequences and show a new view.
    Start();
    QuitView* first = Shown();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(gate->held, 1);
    EXPECT_EQ(first->Consequences()->childCount(), 1) << "the display is filled before the view shows";
    first->dismissButton.get()->onClick().Invoke();
    Frames(2);
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(result->value);
    EXPECT_EQ(gate->held, 0);

    Start();
    QuitView* second = Shown();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    second->quitButton.get()->onClick().Invoke();
    Frames(2);
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(result->value);
    // Neither number has more than one "shown" or "dismissed", and quitting is reported as a
    // dismissal too.
    EXPECT_EQ(consequences->log,
              (Log{"populate 1", "shown 1", "dismissed 1", "populate 2", "shown 2", "dismissed 2"}));
}

TEST_F(QuitFlowTest, StoppedEarlyTheLeaseIsReleasedAndNothingIsStored) {
    Start();
    ASSERT_EQ(gate->held, 1);
    // Dismissing would store false, so true is planted first. The fiber is ended before another
    // frame can handle the click, and the planted value must survive.
    result->value = true;
    Shown()->dismissButton.get()->onClick().Invoke();
    fiber.Terminate();
    EXPECT_EQ(gate->held, 0);
    EXPECT_TRUE(result->value) << "untouched";
}

} // namespace QuitFlowTest
