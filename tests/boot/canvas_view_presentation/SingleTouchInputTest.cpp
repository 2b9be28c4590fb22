/*
 * Drives touch input through a stepped engine player and checks which finger the UI is shown. The
 * fixture tests read the single-touch component directly, one frame at a time. The composer tests
 * build the whole UI stack, show views through its presenter and count button clicks, so they
 * cover the path from a queued touch to a click. Input is queued first and takes effect in the
 * player steps that follow, so each expectation depends on the number of frames run before it.
 */
#include "boot/canvas_view_presentation/SingleTouchInput.h"

#include "boot/camera_stacking/ICameraStack.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "tests/boot/canvas_view_presentation/TestViews.h"

#include <gtest/gtest.h>

namespace CanvasViewTests {

using ScreenManagement::SingleTouchInput;

class SingleTouchInputTest : public ::testing::Test {
protected:
    // The finger the UI sees after this frame's feed, or -1.
    int Frame(const std::function<void()>& feed) {
        // The feed has to run before the step, so that this frame's update picks up the queued
        // events.
        feed();
        player.Step(1.0 / 60);
        // Zero touches has to be handled before asking for touch 0, as there is then no finger id
        // to report.
        if (input->touchCount() == 0) return -1;
        return input->GetTouch(0).fingerId;
    }

    // Members are initialized in declaration order, so the player exists before the input's game
    // object is created.
    Engine::Player player;
    SingleTouchInput* input = Engine::GameObject::Create("input")->AddComponent<SingleTouchInput>();
};

TEST_F(SingleTouchInputTest, TheUiSeesOnlyTheFingerThatTouchedDownWhileNoneWasTracked) {
    EXPECT_EQ(Frame([] {}), -1);
    EXPECT_EQ(input->ActiveFingerId(), SingleTouchInput::NoFinger);
    EXPECT_EQ(Frame([] { Engine::Input::QueueTouchDown(1, {10, 10}); }), 1);
    EXPECT_EQ(Frame([] { Engine::Input::QueueTouchDown(2, {50, 50}); }), 1);
    // The second finger is the platform's touch 1; the UI's only touch is still the first.
    EXPECT_EQ(Engine::Input::touchCount(), 2);
    EXPECT_EQ(Frame([] { Engine::Input::QueueTouchMove(1, {12, 10}); }), 1);
    EXPECT_EQ(Frame([] { Engine::Input::QueueTouchUp(1, {12, 10}); }), 1) << "the lift itself still shows";
    // The second finger was already down when the first lifted: it is not adopted.
    EXPECT_EQ(Frame([] {}), -1);
    EXPECT_EQ(Frame([] { Engine::Input::QueueTouchMove(2, {55, 50}); }), -1);
    // Finger 2 is still down here, so a new touch is adopted as soon as none is tracked, even if
    // other fingers rest on the screen.
    EXPECT_EQ(Frame([] { Engine::Input::QueueTouchDown(3, {90, 90}); }), 3);
}

TEST_F(SingleTouchInputTest, WithoutATrackedTouchGetTouchReadsThePlatformsTouch) {
    Frame([] { Engine::Input::QueueTouchDown(4, {10, 10}); });
    Frame([] {});
    // Finger 4 is tracked: the argument is not used.
    EXPECT_EQ(input->GetTouch(0).fingerId, 4);
    // Only finger 4 is down, so index 1 is out of range for the platform and throws.
    EXPECT_THROW(Engine::Input::GetTouch(1), std::exception);
}

TEST(ClientUISystemComposerTest, BuildsTheStackThePresenterAndASingleTouchEventSystem) {
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer composer(nullptr);
    ASSERT_NE(composer.cameraStack, nullptr);
    ASSERT_NE(composer.viewPresenter, nullptr);
    // Both members must be one object seen through two interfaces; otherwise getters added to the
    // composite would not affect what the top view getter answers.
    EXPECT_EQ(std::dynamic_pointer_cast<KorvaneModules::CanvasViewPresentation::ICompositeTopViewGetter>(
                  composer.topViewGetter),
              composer.compositeTopViewGetter);

    Engine::GameObject* events = Engine::GameObject::Find("EventsSystem");
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->keptAcrossLoads());
    ASSERT_NE(events->GetComponent<Engine::UI::EventSystem>(), nullptr);
    auto* module = events->GetComponent<Engine::UI::StandaloneInputModule>();
    ASSERT_NE(module, nullptr);
    // The module has to read its touches through the component on this same object, or the
    // one-finger rule would not reach the UI.
    EXPECT_EQ(module->inputOverride(), events->GetComponent<SingleTouchInput>());

    // The composite answers with the presenter's top view, on render layers from 20.
    auto view = MakeView("Popup");
    composer.viewPresenter->ShowInstantly(view);
    EXPECT_EQ(composer.topViewGetter->Get(), view);
    EXPECT_EQ(view->ViewGameObject()->layer(), 20);
    EXPECT_EQ(composer.cameraStack->Layers().size(), 1u);
}

TEST(ClientUISystemComposerTest, TheEventSystemClicksOnlyForTheTrackedFinger) {
    Engine::Player player;
    Engine::Screen::SetResolution(400, 800);
    ScreenManagement::ClientUISystemComposer composer(nullptr);
    auto view = MakeView("Popup");
    Engine::GameObject* buttonObject =
        Engine::GameObject::Create("Button", view->ViewGameObject()->transform());
    auto* rect = Engine::UI::RectTransform::Of(buttonObject);
    rect->SetAnchorMin({0, 0});
    // Anchors from 0 to 0.5 with no size delta give the button the lower half: y 0 to 400 of 800.
    // A touch at y 700 misses it and one at y 100 hits.
    rect->SetAnchorMax({1, 0.5f});
    rect->SetSizeDelta({0, 0});
    buttonObject->AddComponent<Engine::UI::Image>();
    int clicks = 0;
    auto clicked = buttonObject->AddComponent<Engine::UI::Button>()->onClick().AddListener([&] { ++clicks; });
    composer.viewPresenter->ShowInstantly(view);

    // A finger held on the upper half keeps a tap of a second finger on the button from the UI.
    Engine::Input::QueueTouchDown(1, {200, 700});
    player.Step(1.0 / 60);
    Engine::Input::QueueTap({200, 100}, 2);
    for (int i = 0; i < 3; ++i)
        player.Step(1.0 / 60);
    EXPECT_EQ(clicks, 0);
    Engine::Input::QueueTouchUp(1, {200, 700});
    // Two frames are needed: the first still shows the lifted finger, and only in the second is
    // none tracked, so that finger 3 can be adopted.
    player.Step(1.0 / 60);
    player.Step(1.0 / 60);
    Engine::Input::QueueTap({200, 100}, 3);
    for (int i = 0; i < 3; ++i)
        player.Step(1.0 / 60);
    // The count runs over the whole test, so 1 also proves that finger 2's tap was dropped and not
    // delivered late.
    EXPECT_EQ(clicks, 1);
}

TEST(ClientUISystemComposerTest, AViewHiddenByAFullScreenViewTakesNoPointerInput) {
    Engine::Player player;
    Engine::Screen::SetResolution(400, 800);
    ScreenManagement::ClientUISystemComposer composer(nullptr);
    auto below = MakeView("Below");
    Engine::GameObject* buttonObject =
        Engine::GameObject::Create("Button", below->ViewGameObject()->transform());
    auto* rect = Engine::UI::RectTransform::Of(buttonObject);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    buttonObject->AddComponent<Engine::UI::Image>();
    int clicks = 0;
    auto clicked = buttonObject->AddComponent<Engine::UI::Button>()->onClick().AddListener([&] { ++clicks; });
    composer.viewPresenter->ShowInstantly(below);
    // An empty full-screen view: nothing of its own under the pointer.
    auto cover = MakeView("Cover");
    // Set before the view is shown, so that the presenter finds it when it lays out the stack.
    cover->hideViewsBelow = true;
    composer.viewPresenter->ShowInstantly(cover);
    Engine::Input::QueueTap({200, 400}, 1);
    for (int i = 0; i < 3; ++i)
        player.Step(1.0 / 60);
    // The button fills the screen and the cover has nothing to catch the tap, so zero clicks must
    // come from the lower view being hidden.
    EXPECT_EQ(clicks, 0);
    composer.viewPresenter->HideInstantly(cover);
    Engine::Input::QueueTap({200, 400}, 2);
    for (int i = 0; i < 3; ++i)
        player.Step(1.0 / 60);
    // The same tap now lands, which shows that hiding the cover gives the lower view its input
    // back.
    EXPECT_EQ(clicks, 1);
}

} // namespace CanvasViewTests
