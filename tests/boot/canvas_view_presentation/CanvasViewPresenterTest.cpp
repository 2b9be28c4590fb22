/*
 * Exercises the canvas view presenter together with a real CameraStack and layer factory: each
 * shown view gets a layer with a camera and a render layer of its own, and hiding gives these
 * back. The tests look at the outcome in the stack, in the scene objects and in the recorded
 * events. Dialogs, which are views with a DialogMarker on a child, follow a further rule: only the
 * topmost one is drawn and takes taps. The last test steps the show and hide routines by hand to
 * check when events and animations happen.
 */
#include "boot/canvas_view_presentation/CanvasViewPresenter.h"

#include "boot/camera_stacking/CameraStack.h"
#include "boot/canvas_view_presentation/CanvasViewLayer.h"
#include "boot/canvas_view_presentation/CanvasViewSettings.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/ShownPicture.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputModule.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/boot/canvas_view_presentation/TestViews.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

namespace CanvasViewTests {

using KorvaneModules::CameraStacking::CameraStack;
using KorvaneModules::CameraStacking::ICameraLayer;
using KorvaneModules::ViewFramework::IView;

// A layer that is not a view's, as the map and the board add.
class MapLayer : public ICameraLayer {
public:
    // The camera belongs to its GameObject. The sort order of -1 equals that of a Bottom view,
    // which lets a test set the two against each other.
    MapLayer() : camera_(Engine::GameObject::Create("map camera")->AddComponent<Engine::Camera>()) {}
    void Cameras(std::vector<Engine::Camera*>& cameras) const override { cameras.push_back(camera_); }
    int SortOrder() const override { return -1; }
    void SetCameraEnabled(bool enabled) override { camera_->SetEnabled(enabled); }
    Engine::Camera* camera_;
};

class CanvasViewPresenterTest : public ::testing::Test {
protected:
    // Records shown and hidden events in one list, so that the tests can check their order as well
    // as their number.
    CanvasViewPresenterTest() {
        shown = presenter->ViewShown().Subscribe(
            [this](IView* view) { events.push_back("shown " + view->ViewGameObject()->name()); });
        hidden = presenter->ViewHidden().Subscribe(
            [this](IView* view) { events.push_back("hidden " + view->ViewGameObject()->name()); });
    }
    // The view has to be on show: FindLayer gives null for a hidden one, and the result is
    // dereferenced here.
    CanvasViewLayer& LayerOf(const std::shared_ptr<IView>& view) {
        auto* layer = dynamic_cast<CanvasViewLayer*>(presenter->FindLayer(view.get()).get());
        EXPECT_NE(layer, nullptr);
        return *layer;
    }
    // Counts the steps after which the routine still had work left, so a routine that ends in its
    // first step adds 0 frames.
    void RunToEnd(Fibers::Routine routine) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        while (fiber.Step())
            ++frames;
    }

    Engine::Player player;
    std::shared_ptr<CameraStack> stack = std::make_shared<CameraStack>();
    // Works on the stack created just above. 20 is the first render layer that it gives to a view.
    std::shared_ptr<CanvasViewLayerFactory> factory = std::make_shared<CanvasViewLayerFactory>(*stack, 20);
    std::shared_ptr<CanvasViewPresenter> presenter = std::make_shared<CanvasViewPresenter>(stack, factory);
    std::vector<std::string> events;
    // Declared after events, so the subscriptions are destroyed before the list that their
    // callbacks write to.
    Engine::Subscription shown, hidden;
    int frames = 0;
};

TEST_F(CanvasViewPresenterTest, ShowingPutsTheViewOnALayerOfItsOwnOnce) {
    auto view = MakeView("Popup");
    // A child object, to see further down that the render layer is set on the whole view and not
    // only on its root.
    Engine::GameObject::Create("Label", view->ViewGameObject()->transform());
    presenter->ShowInstantly(view);
    // The view is already on show, so this call adds neither a layer nor an event.
    presenter->ShowInstantly(view);
    EXPECT_EQ(events, (std::vector<std::string>{"shown Popup"}));
    ASSERT_EQ(stack->Layers().size(), 1u);

    CanvasViewLayer& layer = LayerOf(view);
    Engine::GameObject* root = layer.Root();
    EXPECT_EQ(root->name(), "Layer (Popup)");
    EXPECT_EQ(view->ViewGameObject()->transform()->parent(), root->transform());
    Engine::Camera* camera = layer.Camera();
    EXPECT_EQ(camera->gameObject()->name(), "Camera (Popup)");
    EXPECT_EQ(camera->transform()->parent(), root->transform());
    EXPECT_EQ(camera->nearClipPlane(), -100.0f);
    EXPECT_EQ(camera->farClipPlane(), 100.0f);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_EQ(camera->backgroundColor(), Engine::Color(0, 0, 0, 1));
    // One bit only: 1 << 20 makes the camera draw just the objects on layer 20, which is where the
    // view and its label are put below.
    EXPECT_EQ(camera->cullingMask(), 1 << 20);

    auto* canvas = view->GetComponent<Engine::UI::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), Engine::UI::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera(), camera);
    EXPECT_EQ(canvas->planeDistance(), 0.0f);
    auto* scaler = view->GetComponent<Engine::UI::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode(), Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution(), Engine::Vector2(1284, 2778));
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    EXPECT_NE(view->GetComponent<Engine::UI::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(view->ViewGameObject()->layer(), 20);
    EXPECT_EQ(Engine::GameObject::Find("Layer (Popup)/Popup/Label")->layer(), 20);
    EXPECT_EQ(presenter->Get(), view);
}

TEST_F(CanvasViewPresenterTest, HidingReturnsTheViewAndDestroysOnlyTheLayer) {
    auto never = MakeView("Never");
    presenter->HideInstantly(never);
    EXPECT_TRUE(events.empty());

    auto view = MakeView("Popup");
    presenter->ShowInstantly(view);
    // Ref turns false once its object is destroyed, which a plain pointer could not show.
    Engine::Ref<Engine::GameObject> root = LayerOf(view).Root();
    Engine::Camera* camera = LayerOf(view).Camera();
    presenter->HideInstantly(view);
    presenter->HideInstantly(view);
    EXPECT_EQ(events, (std::vector<std::string>{"shown Popup", "hidden Popup"}));
    EXPECT_TRUE(stack->Layers().empty());
    EXPECT_EQ(presenter->FindLayer(view.get()), nullptr);
    EXPECT_EQ(view->ViewGameObject()->transform()->parent(), nullptr);
    // Hiding switches the camera off at once, but the layer's objects last until the next frame.
    // The camera can therefore still be read here, and the root is gone only after the step.
    EXPECT_FALSE(camera->enabled());
    player.Step(1.0 / 60);
    EXPECT_FALSE(root);
    // The view was taken out from under the layer's root before that was destroyed, or it would
    // have gone with it.
    EXPECT_TRUE(Engine::IsAlive(view->ViewGameObject()));
    // The view keeps what the layer gave it.
    EXPECT_EQ(view->ViewGameObject()->layer(), 20);
    EXPECT_NE(view->GetComponent<Engine::UI::CanvasScaler>(), nullptr);
    // Its render layer is free again.
    auto next = MakeView("Next");
    presenter->ShowInstantly(next);
    EXPECT_EQ(LayerOf(next).CullingIndex(), 20);
}

TEST_F(CanvasViewPresenterTest, SortOrderComesFromTheSortedViewBeforeOnTop) {
    auto bottom = MakeView("Bottom");
    // On top is set as well, to show that it loses: the view's own sort order gives -1, not
    // INT_MAX.
    bottom->SetOnTop(true);
    bottom->sortOrder = CanvasViewSortOrder::Bottom;
    auto top = MakeView("Top");
    top->sortOrder = CanvasViewSortOrder::Top;
    // The plain views bring no sort order of their own, so the on-top flag alone decides between
    // INT_MAX and 0.
    auto onTop = MakeView<PlainCanvasView>("OnTop");
    onTop->SetOnTop(true);
    auto plain = MakeView<PlainCanvasView>("Plain");
    EXPECT_EQ(CanvasViewLayer::ResolveSortOrder(*bottom), -1);
    EXPECT_EQ(CanvasViewLayer::ResolveSortOrder(*top), INT_MAX);
    EXPECT_EQ(CanvasViewLayer::ResolveSortOrder(*onTop), INT_MAX);
    EXPECT_EQ(CanvasViewLayer::ResolveSortOrder(*plain), 0);
}

TEST_F(CanvasViewPresenterTest, AmongEqualSortOrdersTheLastShownIsOnTop) {
    auto first = MakeView("First");
    auto second = MakeView("Second");
    presenter->ShowInstantly(first);
    presenter->ShowInstantly(second);
    EXPECT_EQ(presenter->Get(), second);
    // The greater depth is drawn later, so the view shown last covers the first.
    EXPECT_GT(LayerOf(second).Camera()->depth(), LayerOf(first).Camera()->depth());
    presenter->HideInstantly(second);
    EXPECT_EQ(presenter->Get(), first);
}

TEST_F(CanvasViewPresenterTest, HidingAFullScreenViewBelowTheTopSwitchesTheViewsBelowItBackOn) {
    auto below = MakeView("Below");
    auto fullScreen = MakeView("FullScreen");
    fullScreen->hideViewsBelow = true;
    auto above = MakeView("Above");
    presenter->ShowInstantly(below);
    presenter->ShowInstantly(fullScreen);
    presenter->ShowInstantly(above);
    EXPECT_FALSE(LayerOf(below).Camera()->enabled());
    // The raycaster is switched together with the camera, so a view that is not drawn takes no
    // taps either.
    EXPECT_FALSE(below->GetComponent<Engine::UI::GraphicRaycaster>()->enabled());
    // The hiding view leaves from the middle of the stack, not from the top. The view below it
    // must come back on even though the top view has not changed.
    presenter->HideInstantly(fullScreen);
    EXPECT_TRUE(LayerOf(below).Camera()->enabled());
    EXPECT_TRUE(below->GetComponent<Engine::UI::GraphicRaycaster>()->enabled());
    EXPECT_EQ(stack->Layers().size(), 2u);
    EXPECT_EQ(presenter->Get(), above);
}

// A popup as the templates build it: the dialog's mark sits on its dimmer, a child of the view.
std::shared_ptr<TestView> MakeDialog(const std::string& name) {
    auto view = MakeView(name);
    // The marker is on a child, so looking at the view's own object would not be enough to
    // recognise a dialog.
    Engine::GameObject::Create("Backdrop", view->ViewGameObject()->transform())->AddComponent<DialogMarker>();
    return view;
}

class OneDialogAtATime : public CanvasViewPresenterTest {
protected:
    // Drawn and answering taps, as the player sees it.
    bool Faced(const std::shared_ptr<TestView>& view) {
        // The camera gives the answer. The two checks after it make sure that the raycaster and
        // the stack's list of cameras agree with it, so the three cannot drift apart unseen.
        const bool drawn = LayerOf(view).Camera()->enabled();
        EXPECT_EQ(view->GetComponent<Engine::UI::GraphicRaycaster>()->enabled(), drawn);
        const auto& cameras = stack->OrderedAndEnabledCameras();
        EXPECT_EQ(std::ranges::find(cameras, LayerOf(view).Camera()) != cameras.end(), drawn);
        return drawn;
    }
};

TEST_F(OneDialogAtATime, ADialogShownOverAnotherHidesItUntilItCloses) {
    auto screen = MakeView("Home");
    auto failed = MakeDialog("Failed");
    auto lives = MakeDialog("Lives");
    presenter->ShowInstantly(screen);
    presenter->ShowInstantly(failed);
    presenter->ShowInstantly(lives);
    // The home screen is no dialog, so it stays visible beneath the one that is open.
    EXPECT_TRUE(Faced(screen));
    EXPECT_FALSE(Faced(failed));
    EXPECT_TRUE(Faced(lives));
    // Both are still shown to their owners: no event tells the covered one it went.
    EXPECT_EQ(events, (std::vector<std::string>{"shown Home", "shown Failed", "shown Lives"}));
    EXPECT_EQ(presenter->Get(), lives);

    // The covered dialog never left the stack, so closing the upper one is enough to bring it
    // back, without another show.
    presenter->HideInstantly(lives);
    EXPECT_TRUE(Faced(failed));
    EXPECT_TRUE(Faced(screen));
}

TEST_F(OneDialogAtATime, ADialogAskedForUnderATopDialogWaitsForItToClose) {
    auto alert = MakeDialog("Alert");
    // The Top order keeps the alert above the prompt, although the prompt is shown later. Which
    // dialog has to wait is decided by position in the stack, not by time.
    alert->sortOrder = CanvasViewSortOrder::Top;
    auto prompt = MakeDialog("Prompt");
    presenter->ShowInstantly(alert);
    presenter->ShowInstantly(prompt);
    EXPECT_TRUE(Faced(alert));
    EXPECT_FALSE(Faced(prompt));
    EXPECT_EQ(presenter->Get(), alert);

    // Closing the one waiting leaves the alert as it was.
    presenter->HideInstantly(prompt);
    EXPECT_TRUE(Faced(alert));
    // Shown again, the prompt has to wait a second time, and it appears once the alert goes.
    presenter->ShowInstantly(prompt);
    presenter->HideInstantly(alert);
    EXPECT_TRUE(Faced(prompt));
}

// The map's drifting petal under a dialog whose dimmer the templates mark: the dimmer is drawn as a
// cover, and the petal's drift under it stays ambient motion, which a resting window draws on.
TEST_F(OneDialogAtATime, ADialogsDimmerCoversAmbientMotionThatDriftsOnUnderIt) {
    using Change = Engine::ShownPicture::Change;
    Engine::Screen::SetResolution(200, 200);
    auto map = std::make_shared<MapLayer>();
    // The map's camera draws only render layer 0, where the petal is, while the views' layers
    // start at 20. Neither camera draws the other's objects.
    map->camera_->SetCullingMask(1);
    map->camera_->SetOrthographic(true);
    // Moves the camera back along z, so that the petal at z 0 lies in front of it.
    map->camera_->transform()->SetPosition({0, 0, -10});
    stack->Add(map);
    auto* petal = Engine::GameObject::Create("petal")->AddComponent<Engine::SpriteRenderer>();
    petal->SetSprite(Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4),
                                            Engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f));
    // Marks the petal's movement as ambient, which is what separates AmbientOnly from Other in the
    // comparisons below.
    petal->SetAmbientMotion(true);
    auto notice = MakeView("Notice");
    auto wheel = MakeView("Wheel");
    // Put together here instead of by MakeDialog, because this dimmer also needs an Image to be
    // drawn at all. The anchors from 0 to 1 stretch it over the whole view.
    Engine::GameObject* backdrop =
        Engine::GameObject::Create("Backdrop", wheel->ViewGameObject()->transform());
    Engine::UI::RectTransform::Of(backdrop)->SetAnchorMin({0, 0});
    Engine::UI::RectTransform::Of(backdrop)->SetAnchorMax({1, 1});
    backdrop->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0, 0, 0, 0.6f));
    backdrop->AddComponent<DialogMarker>();
    // Gives the view without a marker a picture too, so that it is drawn and still must not count
    // as a cover.
    Engine::GameObject::Create("Board", notice->ViewGameObject()->transform())
        ->AddComponent<Engine::UI::Image>();

    // Inside this test the name stands for the picture and hides the fixture's subscription.
    Engine::ShownPicture shown;
    float drift = 0.0f;
    // Moves the petal by 0.5, draws, and compares with the picture kept last. A changed picture
    // replaces the kept one, so each call reports only what happened since the call before.
    const auto driftAndCompare = [&] {
        petal->transform()->SetPosition({drift += 0.5f, 0, 0});
        Engine::DrawList list = Engine::DrawList::Build();
        const Change change = shown.Compare(list);
        if (change != Change::None) shown.Keep(std::move(list));
        return change;
    };
    presenter->ShowInstantly(notice);
    // The first picture is taken with the notice already on show, so the next comparison differs
    // by the petal's movement alone.
    shown.Keep(Engine::DrawList::Build());
    EXPECT_EQ(driftAndCompare(), Change::AmbientOnly) << "a view that is no dialog covers nothing";
    const auto coversDrawn = [] {
        std::vector<std::string> covers;
        // Builds a new draw list at each call and leaves the kept picture alone, so asking for the
        // covers does not disturb the comparisons.
        for (const auto& command : Engine::DrawList::Build().commands)
            if (command.covers) covers.push_back(command.source);
        return covers;
    };
    EXPECT_TRUE(coversDrawn().empty());
    presenter->ShowInstantly(wheel);
    EXPECT_EQ(coversDrawn(), std::vector<std::string>{"Backdrop"});
    // The dialog's arrival counts once as Other. That picture is then kept, and the next drifts
    // under the dimmer are ambient again.
    EXPECT_EQ(driftAndCompare(), Change::Other) << "the dialog comes";
    EXPECT_EQ(driftAndCompare(), Change::AmbientOnly);
    EXPECT_EQ(driftAndCompare(), Change::AmbientOnly);
    presenter->HideInstantly(wheel);
    EXPECT_TRUE(coversDrawn().empty());
    // The same holds on the way out: one Other for the dimmer that is gone, then ambient motion
    // only.
    EXPECT_EQ(driftAndCompare(), Change::Other) << "the dialog goes";
    EXPECT_EQ(driftAndCompare(), Change::AmbientOnly);
}

TEST_F(OneDialogAtATime, ViewsThatAreNoDialogsNeitherWaitNorHideOne) {
    auto dialog = MakeDialog("Dialog");
    auto bar = MakeView("SaveNotice");
    // A view with the highest sort order above an open dialog. Without a marker it neither
    // switches the dialog off nor is held back by it.
    bar->sortOrder = CanvasViewSortOrder::Top;
    auto screen = MakeView("Screen");
    presenter->ShowInstantly(dialog);
    presenter->ShowInstantly(bar);
    presenter->ShowInstantly(screen);
    EXPECT_TRUE(Faced(dialog));
    EXPECT_TRUE(Faced(bar));
    EXPECT_TRUE(Faced(screen));
}

TEST_F(OneDialogAtATime, ACoveredDialogStaysOffWhenAFullScreenViewAboveItGoes) {
    auto below = MakeDialog("Below");
    auto fullScreen = MakeView("FullScreen");
    fullScreen->hideViewsBelow = true;
    auto above = MakeDialog("Above");
    presenter->ShowInstantly(below);
    presenter->ShowInstantly(fullScreen);
    presenter->ShowInstantly(above);
    // Below had two reasons to be off: the full-screen view and the dialog over it. Taking away
    // the first leaves the second, so it must not be switched on yet.
    presenter->HideInstantly(fullScreen);
    EXPECT_FALSE(Faced(below));
    EXPECT_TRUE(Faced(above));
    presenter->HideInstantly(above);
    EXPECT_TRUE(Faced(below));
}

TEST_F(CanvasViewPresenterTest, TopViewIsNothingWhenAnotherLayerIsOnTop) {
    auto view = MakeView("Popup");
    // Gives the view the same order as the map layer, -1, so the layer added later ends up on top.
    view->sortOrder = CanvasViewSortOrder::Bottom;
    presenter->ShowInstantly(view);
    auto board = std::make_shared<MapLayer>();
    stack->Add(board);
    // The board's layer sorts at -1 too, and came last.
    EXPECT_EQ(stack->Top(), board);
    // The top layer belongs to no view, and the presenter does not go on to look for the next view
    // beneath it.
    EXPECT_EQ(presenter->Get(), nullptr);

    CompositeTopViewGetter composite;
    EXPECT_EQ(composite.Get(), nullptr);
    // The composite now asks the presenter, which still has nothing to offer while the board is on
    // top. It finds the view once the board is removed, and nothing again after the presenter is
    // unregistered.
    composite.Register(presenter);
    auto fixed = std::make_shared<CompositeTopViewGetter>();
    EXPECT_EQ(composite.Get(), nullptr);
    stack->Remove(board);
    EXPECT_EQ(composite.Get(), view);
    composite.Unregister(presenter);
    EXPECT_EQ(composite.Get(), nullptr);
}

TEST_F(CanvasViewPresenterTest, ATemplatesOwnScalerIsKept) {
    auto view = MakeView("Scaled");
    // The scaler is on the view before it is shown, so the layer adds no second one and leaves its
    // resolution, match value and scale mode as they are.
    auto* own = view->ViewGameObject()->AddComponent<Engine::UI::CanvasScaler>();
    own->SetReferenceResolution({100, 200});
    own->SetMatchWidthOrHeight(0.25f);
    presenter->ShowInstantly(view);
    EXPECT_EQ(view->ViewGameObject()->GetComponents<Engine::UI::CanvasScaler>().size(), 1u);
    EXPECT_EQ(own->referenceResolution(), Engine::Vector2(100, 200));
    EXPECT_EQ(own->matchWidthOrHeight(), 0.25f);
    EXPECT_EQ(own->uiScaleMode(), Engine::UI::CanvasScaler::ScaleMode::ConstantPixelSize);
}

TEST_F(CanvasViewPresenterTest, ReferenceResolutionReachesOnlyLaterLayers) {
    auto before = MakeView("Before");
    presenter->ShowInstantly(before);
    CanvasViewSettings::SetReferenceResolution({1080, 1920});
    auto after = MakeView("After");
    presenter->ShowInstantly(after);
    // The setting is shared by the whole process, so it is put back before the checks, for the
    // tests that follow. It also shows that a layer keeps the resolution it was made with: the
    // second view stays at 1080 by 1920.
    CanvasViewSettings::SetReferenceResolution({1284, 2778});
    EXPECT_EQ(before->GetComponent<Engine::UI::CanvasScaler>()->referenceResolution(),
              Engine::Vector2(1284, 2778));
    EXPECT_EQ(after->GetComponent<Engine::UI::CanvasScaler>()->referenceResolution(),
              Engine::Vector2(1080, 1920));
}

TEST_F(CanvasViewPresenterTest, AViewFromThePersistentSceneReturnsToIt) {
    auto persistent = MakeView("Persistent");
    Engine::Object::DontDestroyOnLoad(persistent->ViewGameObject());
    auto scene = MakeView("SceneView");
    presenter->ShowInstantly(persistent);
    presenter->ShowInstantly(scene);
    // Under its layer the view no longer counts as kept across loads. The presenter has to
    // remember where it came from and restore that on hiding.
    EXPECT_FALSE(persistent->ViewGameObject()->keptAcrossLoads());
    presenter->HideInstantly(persistent);
    presenter->HideInstantly(scene);
    EXPECT_TRUE(persistent->ViewGameObject()->keptAcrossLoads());
    EXPECT_FALSE(scene->ViewGameObject()->keptAcrossLoads());
    Engine::Ref<Engine::GameObject> persistentObject = persistent->ViewGameObject();
    Engine::Ref<Engine::GameObject> sceneObject = scene->ViewGameObject();
    // Loading an empty scene shows that the flag is real: the persistent view survives and the
    // ordinary one is destroyed.
    Engine::Scene::LoadEmpty();
    EXPECT_TRUE(persistentObject);
    EXPECT_FALSE(sceneObject);
}

TEST_F(CanvasViewPresenterTest, FromTheThirteenthViewOnLayersShareRenderLayer31WithAWarning) {
    TestSupport::LogCapture logs;
    std::vector<std::shared_ptr<TestView>> views;
    // Layers 20 to 31 are twelve indices, so views 0 to 11 get one each. Views 12 and 13 both fall
    // back to 31, with one warning for each.
    for (int i = 0; i < 14; ++i) {
        views.push_back(MakeView("View" + std::to_string(i)));
        presenter->ShowInstantly(views.back());
    }
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(LayerOf(views[static_cast<std::size_t>(i)]).CullingIndex(), 20 + i);
    EXPECT_EQ(LayerOf(views[12]).CullingIndex(), 31);
    EXPECT_EQ(LayerOf(views[13]).CullingIndex(), 31);
    EXPECT_EQ(logs.Messages(KorvaneModules::KorvaneLogging::Level::Warning).size(), 2u);
    // One of the sharers leaving does not free 31 for a lower index: the other still draws there.
    presenter->HideInstantly(views[13]);
    // This view had 20 + 3 = 23 to itself, so 23 is the index that becomes free for the next view.
    presenter->HideInstantly(views[3]);
    auto next = MakeView("Next");
    presenter->ShowInstantly(next);
    EXPECT_EQ(LayerOf(next).CullingIndex(), 23);
}

TEST_F(CanvasViewPresenterTest, AnimatedShowAndHideRaiseAroundTheAnimations) {
    auto view = MakeView("Animated");
    auto* animator = view->ViewGameObject()->AddComponent<TestRevealAnimator>();
    // The animator's own object only: one on a child is not looked at.
    auto child = MakeView("Child");
    child->ViewGameObject()->transform()->SetParent(view->ViewGameObject()->transform());

    RunToEnd(presenter->Show(view));
    EXPECT_EQ(events, (std::vector<std::string>{"shown Animated"}));
    EXPECT_EQ(animator->animateInRuns, 1);
    // The entrance animation takes two frames, and the routine waits for both before it ends.
    EXPECT_EQ(frames, 2);
    // Showing a visible view again plays the animation a second time, but adds no layer and raises
    // no event.
    RunToEnd(presenter->Show(view));
    EXPECT_EQ(animator->animateInRuns, 2);
    EXPECT_EQ(stack->Layers().size(), 1u);
    EXPECT_EQ(events.size(), 1u);

    Fibers::Fiber hide(presenter->Hide(view), Fibers::FiberBucket::Manual);
    // One step only: the exit animation has begun, and the hidden event must still be held back.
    EXPECT_TRUE(hide.Step());
    EXPECT_EQ(events.size(), 1u) << "hidden only after the exit animation";
    while (hide.Step()) {
    }
    EXPECT_EQ(animator->animateOutRuns, 1);
    EXPECT_EQ(events.back(), "hidden Animated");

    auto instant = MakeView<PlainCanvasView>("Instant");
    frames = 0;
    // Without an animator the routine ends in its first step, so no frame passes before the view
    // is on show.
    RunToEnd(presenter->Show(instant));
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(events.back(), "shown Instant");
}

} // namespace CanvasViewTests
