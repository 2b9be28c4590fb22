/*
 * Drives the pause flow through simulated frames and checks the stored outcome, the state of the
 * view and the number of input leases held on the board. The fixture wires a real composer to a
 * HUD button and runs the flow as a fiber that moves on with each player step. A test starts the
 * flow, steps to the moment it cares about, invokes the view's click handlers directly and steps
 * on until the fiber ends. Every ending tried here, whether a resume, a quit, a termination or a
 * template error, is expected to leave no lease behind.
 */
#include "game/level_flow/PauseFlow.h"

#include "board/rules/element_support/ClientInputBlocking.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <cmath>
#include <gtest/gtest.h>

namespace PauseFlowTest {

using namespace KorvaneModules;
using namespace Client::LevelFlow;

class PauseFlowTest : public ::testing::Test {
protected:
    // The fiber controller is attached first so that fibers in the Update bucket move on when the
    // player steps. The composer is built before the HUD button, which is never handed it, yet
    // whose click must show up in the composer's request.
    PauseFlowTest() {
        Fibers::FiberCtrl::AttachTo(player);
        composer = std::make_unique<PauseLevelFlowSystemComposer>(ui.viewPresenter, gate);
        hud = Engine::GameObject::Create("Hud");
        pauseButton = MakeHudButton(*hud);
    }
    static PauseButton* MakeHudButton(Engine::GameObject& hudObject) {
        hudObject.AddComponent<Engine::UI::Canvas>();
        Engine::GameObject* buttonObject =
            Client::ViewTemplates::Child(hudObject, "PauseButton", {1, 0}, {1, 0}, {120, 100}, {-100, 80});
        Client::ViewTemplates::Panel(*Client::ViewTemplates::Child(*buttonObject, "Icon", {0, 0}, {1, 1}),
                                     Engine::Color(1, 1, 1));
        // As in a template, the button's reference is set before it wakes up.
        buttonObject->SetActive(false);
        auto* engineButton = buttonObject->AddComponent<Engine::UI::Button>();
        auto* button = buttonObject->AddComponent<PauseButton>();
        button->button = engineButton;
        buttonObject->SetActive(true);
        return button;
    }
    // The order matters: the fiber is ended while the composer it runs on still exists, the HUD
    // gets a frame to be destroyed, and only then do the composer and the fiber controller's
    // attachment go.
    ~PauseFlowTest() override {
        fiber.Terminate();
        Engine::Object::Destroy(hud);
        Frame();
        composer.reset();
        Fibers::FiberCtrl::Detach();
    }

    // The result is seeded with an outcome no test expects, so a later Resume or QuitLevel must
    // have been written by the flow. The flow's first stretch runs inside Start: the tests see the
    // lease taken before any frame has passed.
    void StartPause() {
        result = std::make_shared<Fibers::EnumeratorResult<PauseFlowResults>>();
        result->value.Outcome = PauseFlowOutcome::CheatFailLevel;
        fiber.Start(composer->Runner()->RunPauseFlow(result));
    }
    // Null when the top view is not a PauseView, so callers assert on it before use.
    PauseView* Shown() { return dynamic_cast<PauseView*>(ui.topViewGetter->Get().get()); }
    void Frame() { player.Step(1.0 / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Gives up after 120 frames, two simulated seconds, so a flow that never ends fails instead of
    // hanging. The assertion returns from this helper only; the calling test carries on after it.
    void FramesUntilEnded() {
        for (int i = 0; i < 120 && !fiber.IsTerminated(); ++i)
            Frame();
        ASSERT_TRUE(fiber.IsTerminated());
    }

    // Members are destroyed in reverse order, so the player and the UI outlive the composer and
    // the fiber declared below them.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    // The board's own blocker: the flows must leave it with no lease held.
    std::shared_ptr<BoardEngine::GameBoardClientInputBlocker> gate =
        std::make_shared<BoardEngine::GameBoardClientInputBlocker>();
    std::unique_ptr<PauseLevelFlowSystemComposer> composer;
    Engine::GameObject* hud = nullptr;
    PauseButton* pauseButton = nullptr;
    std::shared_ptr<Fibers::EnumeratorResult<PauseFlowResults>> result;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

// The expected values follow 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Inputs of -1
// and 2 must stop at the ends, 0 and 1.
TEST(PauseViewRevealTest, IsASmoothstepClampedToTheUnitRange) {
    const std::pair<float, float> cases[] = {{-1, 0},      {0, 0}, {0.25f, 0.15625f},
                                             {0.5f, 0.5f}, {1, 1}, {2, 1}};
    for (auto [t, v] : cases)
        EXPECT_FLOAT_EQ(PauseView::EvaluateReveal(t), v) << t;
}

TEST_F(PauseFlowTest, TheButtonRequestsAPauseAndTheOverlayResumesAfterTheHide) {
    pauseButton->button->onClick().Invoke();
    EXPECT_TRUE(composer->Request()->IsPauseRequested());
    StartPause();
    EXPECT_FALSE(composer->Request()->IsPauseRequested()) << "the flow consumes the request";
    EXPECT_EQ(gate->ActiveLeaseCount(), 1) << "board taps are blocked while paused";
    // Two frames are enough for the view to appear but not for the reveal to finish, which is why
    // the container must still refuse taps here.
    Frames(2);
    PauseView* view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->ContainerGroup()->interactable()) << "items take no taps during the reveal";
    // With the two frames before, 22 frames have passed, by which time the reveal must have
    // reached its final values.
    Frames(20);
    ASSERT_EQ(view->MenuItems().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Items are spaced 160 apart starting at -75, so the four sit at -75, -235, -395 and -555.
        EXPECT_FLOAT_EQ(view->MenuItems()[i]->anchoredPosition().y,
                        -(75.0f + 160.0f * static_cast<float>(i)));
        EXPECT_FLOAT_EQ(view->MenuItems()[i]->transform()->localScale().x, 0.6f);
    }
    EXPECT_FLOAT_EQ(view->ContainerGroup()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(view->OverlayGroup()->alpha(), 0.72f);
    EXPECT_TRUE(view->ContainerGroup()->interactable());
    ASSERT_NE(view->FocusedPauseButton(), nullptr) << "a lit copy of the pause button sits above the overlay";

    // The tracked reference is taken while the object is alive, because it can still be asked
    // after the destruction, when the plain view pointer can't be used.
    const Engine::Ref<Engine::GameObject> object = view->gameObject();
    view->inputBlockerButton->onClick().Invoke();
    EXPECT_TRUE(view->IsClosing());
    // A hide from the fully open menu takes 0.25 s, or 15 frames, so after five the flow must
    // still be running.
    Frames(5);
    EXPECT_FALSE(fiber.IsTerminated()) << "the menu slides back first";
    FramesUntilEnded();
    EXPECT_EQ(result->value.Outcome, PauseFlowOutcome::Resume);
    EXPECT_EQ(gate->ActiveLeaseCount(), 0);
    // The object is checked one frame after the flow ends, which leaves time for its destruction
    // to be carried out.
    Frame();
    EXPECT_EQ(object.get(), nullptr);
}

TEST_F(PauseFlowTest, TheReturnHomeItemQuitsAtOnceAndOnlyQuits) {
    StartPause();
    Frames(2);
    PauseView* view = Shown();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->QuitLevelButton()->onClick().listenerCount(), 1)
        << "the template's own wiring was dropped";
    Frames(20);
    view->QuitLevelButton()->onClick().Invoke();
    // A single frame has to end the flow; a hide from fully open would have needed about 15.
    Frame();
    EXPECT_TRUE(fiber.IsTerminated()) << "no hide animation";
    EXPECT_EQ(result->value.Outcome, PauseFlowOutcome::QuitLevel);
    EXPECT_EQ(gate->ActiveLeaseCount(), 0);

    StartPause();
    Frames(22);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(Shown(), view) << "each pause loads a fresh view";
    Shown()->inputBlockerButton->onClick().Invoke();
    FramesUntilEnded();
    EXPECT_EQ(result->value.Outcome, PauseFlowOutcome::Resume) << "the second pause starts again from Resume";
}

TEST_F(PauseFlowTest, ATapDuringTheRevealHidesFromWhereTheMenuIs) {
    StartPause();
    Frames(2);
    PauseView* view = Shown();
    ASSERT_NE(view, nullptr);
    // Eight frames in all should land in the middle of the reveal. The two assertions on alpha
    // make sure of it, since at 0 or 1 the test would prove nothing about a partial hide.
    Frames(6);
    const float alpha = view->ContainerGroup()->alpha();
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);
    // Both ways of resuming are invoked within one frame, and together they must still give one
    // ordinary close that ends in Resume.
    view->FocusedPauseButton()->onClick().Invoke();
    view->inputBlockerButton->onClick().Invoke();
    EXPECT_TRUE(view->IsClosing());
    // The hide time shrinks with how far the menu had opened. At an alpha of 0.5 it is 0.25 * 0.5
    // * 60 = 7.5, rounded up to 8 frames; the check two frames earlier, at 6, must find the flow
    // still running.
    const int hideFrames = static_cast<int>(std::ceil(0.25f * alpha * 60.0f));
    Frames(hideFrames - 2);
    EXPECT_FALSE(fiber.IsTerminated());
    FramesUntilEnded();
    EXPECT_EQ(result->value.Outcome, PauseFlowOutcome::Resume);
}

// No frame is run between the termination and the check, so the lease has to be released as the
// fiber is torn down, not by a later step of the flow.
TEST_F(PauseFlowTest, EndingTheLevelWhilePausedReleasesTheBoardsTaps) {
    StartPause();
    Frames(5);
    ASSERT_EQ(gate->ActiveLeaseCount(), 1);
    fiber.Terminate();
    EXPECT_EQ(gate->ActiveLeaseCount(), 0);
}

TEST_F(PauseFlowTest, ATemplateWithoutItsContainerFailsAndStillReleasesTheTaps) {
    // Replaces the template at the view's path with one that has a canvas and a PauseView but no
    // container for the menu.
    Engine::ObjectTemplates::Register(PauseViewPath, [](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::Canvas>();
        root.AddComponent<PauseView>();
    });
    result = std::make_shared<Fibers::EnumeratorResult<PauseFlowResults>>();
    // A Manual fiber is stepped by the test itself, so the exception comes out of Step into the
    // try block below instead of out of the player's frame.
    Fibers::Fiber manual(composer->Runner()->RunPauseFlow(result), Fibers::FiberBucket::Manual);
    try {
        for (int i = 0; i < 5; ++i)
            manual.Step();
        // Reached only when none of the five steps threw.
        ADD_FAILURE() << "the template error ends the level's fiber";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "PauseView requires an 'Indent' settings container.");
    }
    manual.Terminate();
    EXPECT_EQ(gate->ActiveLeaseCount(), 0);
}

// Mirrors a retry, where the new HUD exists before the old one goes: tearing down the older button
// must not undo what the newer one set up.
TEST_F(PauseFlowTest, AnOlderHudGoingAfterANewerOneCameLeavesTheNewButtonWorking) {
    Engine::GameObject* retryHud = Engine::GameObject::Create("RetryHud");
    PauseButton* newer = MakeHudButton(*retryHud);
    // The immediate form finishes the old button's teardown before the click below, with no frame
    // in between.
    Engine::Object::DestroyImmediate(hud);
    // The fixture's destructor destroys whatever hud points to, so it must now point to the
    // surviving HUD.
    hud = retryHud;
    newer->button->onClick().Invoke();
    EXPECT_TRUE(composer->Request()->IsPauseRequested());
}

} // namespace PauseFlowTest
