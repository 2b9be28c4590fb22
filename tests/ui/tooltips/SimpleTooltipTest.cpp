/*
 * Takes tooltips through showing, scaling in, closing and resetting, and checks their events,
 * position and visibility. A widget asks to be shown and the handler grants this to one widget at
 * a time; the grant comes back when closing begins, on reset, on destruction or when there is no
 * content. The handler reaches the camera through a fake camera stack, and with it the widget is
 * nudged onto the screen. Scaling runs over frames, so tests step the player to see it finish.
 */
#include "ui/tooltips/SimpleTooltip.h"

#include "boot/camera_stacking/ICameraLayer.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/support/WidgetFrames.h"

#include <gtest/gtest.h>

namespace SimpleTooltipTest {

namespace {

using namespace Client::Tooltips;
using namespace KorvaneModules::CameraStacking;
using Engine::Vector2;
using Engine::UI::RectTransform;

// Contributes one fixed camera to the stack and ignores requests to enable or disable it. The
// pointer is not owned; the camera belongs to its scene object.
class OneCameraLayer final : public ICameraLayer {
public:
    explicit OneCameraLayer(Engine::Camera* camera) : camera_(camera) {}
    void Cameras(std::vector<Engine::Camera*>& cameras) const override { cameras.push_back(camera_); }
    int SortOrder() const override { return 0; }
    void SetCameraEnabled(bool) override {}

private:
    Engine::Camera* camera_;
};

// Keeps its layers in the order they were added, with the last one as the top. The ordered camera
// list stays empty in these tests, so the camera can be reached through the layers alone. The
// members are public so that a test can clear them.
class FixedCameraStack final : public ICameraStack {
public:
    Engine::Signal<const CameraStackChangeDetails&>& Changed() override { return changed; }
    const std::vector<Engine::Camera*>& OrderedAndEnabledCameras() const override { return cameras; }
    const std::vector<std::shared_ptr<ICameraLayer>>& Layers() const override { return layers; }
    std::shared_ptr<ICameraLayer> Top() const override { return layers.empty() ? nullptr : layers.back(); }
    void Add(std::shared_ptr<ICameraLayer> layer) override { layers.push_back(std::move(layer)); }
    void Remove(const std::shared_ptr<ICameraLayer>&) override {}

    Engine::Signal<const CameraStackChangeDetails&> changed;
    std::vector<Engine::Camera*> cameras;
    std::vector<std::shared_ptr<ICameraLayer>> layers;
};

class SimpleTooltipTest : public UiWidgetTests::WidgetFrames {
protected:
    SimpleTooltipTest() {
        Engine::Screen::SetResolution(1000, 2000);
        // An orthographic camera whose view is the screen, so canvas pixels are screen pixels.
        auto* cameraObject = Engine::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the view height, so 1000 covers 2000 units. At the
        // screen's 1:2 aspect the width is 1000, and centring the camera on (500, 1000) puts the
        // lower left corner at the origin.
        camera->SetOrthographicSize(1000);
        cameraObject->transform()->SetPosition({500, 1000, -10});
        stack->Add(std::make_shared<OneCameraLayer>(camera));
    }

    // A 200 x 100 panel centred at `at` with one content child unless `empty`.
    SimpleTooltipWidget* Widget(Vector2 at = {500, 1000}, bool empty = false) {
        auto* root = Engine::GameObject::Create("Tooltip", canvas->transform());
        // Kept inactive until all fields are set, so the widget first wakes fully wired.
        root->SetActive(false);
        // Anchors at opposite corners and a zero size delta stretch the root over the whole
        // canvas.
        RectTransform::Of(root)->SetAnchorMin({0, 0});
        RectTransform::Of(root)->SetAnchorMax({1, 1});
        RectTransform::Of(root)->SetSizeDelta({0, 0});
        auto* pivot = Engine::GameObject::Create("Pivot", root->transform());
        auto* rect = RectTransform::Of(pivot);
        // Both anchors sit in the lower left corner, so the anchored position is measured in
        // pixels from there.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta({200, 100});
        rect->SetAnchoredPosition(at);
        auto* content = Engine::GameObject::Create("Content", pivot->transform());
        // A child under the content root is what makes the tooltip count as having something to
        // show.
        if (!empty) Engine::GameObject::Create("Reward", content->transform());
        auto* widget = root->AddComponent<SimpleTooltipWidget>();
        widget->activablePivot = pivot->transform();
        widget->scalePivot = pivot->transform();
        widget->contentRoot = RectTransform::Of(content);
        // Both curves last 0.2 s. The 20 frames that the tests wait take about 0.33 s and so
        // outlast them.
        widget->scaleCurveIn = Engine::AnimationCurve::Linear(0, 0, 0.2f, 1);
        widget->scaleCurveOut = Engine::AnimationCurve::Linear(0, 1, 0.2f, 0);
        root->SetActive(true);
        // Lays the canvas out now, so the corners are current when a test shows the widget
        // straight away.
        canvas->UpdateRoot();
        return widget;
    }
    static Engine::GameObject* Pivot(SimpleTooltipWidget* w) { return w->activablePivot->gameObject(); }
    static Vector2 Position(SimpleTooltipWidget* w) {
        return RectTransform::Of(w->scalePivot->gameObject())->anchoredPosition();
    }
    // Spends one frame on the key going down and another on it coming up, so the key is released
    // again for whatever follows.
    void Press() {
        Engine::Input::QueueKey(Engine::KeyCode::Space, true);
        Frame();
        Engine::Input::QueueKey(Engine::KeyCode::Space, false);
        Frame();
    }

    // Declared before the handler, whose initialiser takes it. The camera layer is added later, in
    // the constructor body, and is seen because both share the same stack object.
    std::shared_ptr<FixedCameraStack> stack = std::make_shared<FixedCameraStack>();
    Engine::Camera* camera = nullptr;
    SimpleTooltipHandler handler{stack};
    Engine::UI::Canvas* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
};

// Uses no fixture, so no handler is created here to prepare the widget. Show must log and stop
// before it raises ShowInvoked.
TEST(SimpleTooltipWidgetTest, ShowBeforeInitializationLogsAndChangesNothing) {
    TestSupport::LogCapture logs;
    auto* widget = Engine::GameObject::Create("Loose")->AddComponent<SimpleTooltipWidget>();
    int asked = 0;
    auto sub = widget->ShowInvoked().Subscribe([&](SimpleTooltipWidget*) { ++asked; });
    widget->Show();
    EXPECT_TRUE(logs.Contains("SimpleTooltipWidget was not initialized correctly"));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(widget->IsOpen());
}

TEST_F(SimpleTooltipTest, OpensScalesInAndClosesOnTheNextPress) {
    SimpleTooltipWidget* widget = Widget();
    EXPECT_FALSE(Pivot(widget)->activeSelf());
    int shown = 0, hidden = 0;
    auto s = widget->Shown().Subscribe([&](SimpleTooltipWidget*) { ++shown; });
    auto h = widget->Hidden().Subscribe([&](SimpleTooltipWidget*) { ++hidden; });
    widget->Show();
    EXPECT_TRUE(widget->IsOpen());
    EXPECT_TRUE(Pivot(widget)->activeSelf());
    EXPECT_EQ(shown, 1);
    // The scale-in is under way at this point, and a second Show must neither raise Shown again
    // nor start it over.
    widget->Show();
    EXPECT_EQ(shown, 1) << "showing an open tooltip restarts nothing";
    Frames(20);
    EXPECT_FLOAT_EQ(widget->scalePivot->localScale().x, 1.0f);
    EXPECT_EQ(Position(widget), Vector2(500, 1000)) << "on screen: no nudge";

    // Any press closes the tooltip, not just one on the panel; here it is a key.
    Press();
    EXPECT_EQ(hidden, 1);
    Frames(20);
    EXPECT_FALSE(widget->IsOpen());
    EXPECT_FALSE(Pivot(widget)->activeSelf());
    EXPECT_FLOAT_EQ(widget->scalePivot->localScale().x, 0.0f);
}

TEST_F(SimpleTooltipTest, OneTooltipAtATimeAndTheGrantBelongsToItsHolder) {
    SimpleTooltipWidget* first = Widget();
    SimpleTooltipWidget* second = Widget();
    int secondShown = 0;
    auto s = second->Shown().Subscribe([&](SimpleTooltipWidget*) { ++secondShown; });
    // The first widget takes the grant. The second is refused quietly: it does not open, raises no
    // event and is not queued.
    first->Show();
    second->Show();
    EXPECT_FALSE(second->IsOpen());
    EXPECT_EQ(secondShown, 0);

    // Tearing down a widget that holds no grant leaves the holder's grant alone.
    Engine::Object::DestroyImmediate(second->gameObject());
    // A third widget tests whether the grant is still taken after the refused one was destroyed.
    SimpleTooltipWidget* third = Widget();
    third->Show();
    EXPECT_FALSE(third->IsOpen());

    // The grant is free as soon as closing starts, so the third widget may open while the first is
    // still shrinking.
    first->Hide();
    Frame();
    EXPECT_FALSE(handler.IsThereActiveTooltip()) << "released as closing begins";
    EXPECT_TRUE(first->IsOpen()) << "still closing";
    third->Show();
    EXPECT_TRUE(third->IsOpen());
    // Reset closes without a scale-out: the grant and the pivot are released within the call.
    third->Reset();
    EXPECT_FALSE(handler.IsThereActiveTooltip());
    EXPECT_FALSE(Pivot(third)->activeSelf());
}

TEST_F(SimpleTooltipTest, AnEmptyOpenShowsNothingAndGivesTheGrantBack) {
    SimpleTooltipWidget* empty = Widget({500, 1000}, true);
    int shown = 0;
    auto s = empty->Shown().Subscribe([&](SimpleTooltipWidget*) { ++shown; });
    // The request is granted before the content turns out to be empty, so the grant has to be
    // handed back or no later tooltip could open.
    empty->Show();
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(empty->IsOpen());
    EXPECT_FALSE(handler.IsThereActiveTooltip());
    SimpleTooltipWidget* other = Widget();
    other->Show();
    EXPECT_TRUE(other->IsOpen());
    // Destroying the holder releases the grant.
    Engine::Object::DestroyImmediate(other->gameObject());
    EXPECT_FALSE(handler.IsThereActiveTooltip());
}

TEST_F(SimpleTooltipTest, HideWhileOpeningAndResetWhileClosing) {
    SimpleTooltipWidget* widget = Widget();
    int hidden = 0, resets = 0;
    auto h = widget->Hidden().Subscribe([&](SimpleTooltipWidget*) { ++hidden; });
    auto r = widget->ResetInvoked().Subscribe([&](SimpleTooltipWidget*) { ++resets; });
    widget->Show();
    // Three frames are 0.05 s, a quarter of the opening scale, so Hide interrupts it halfway up.
    // The two scales must not fight over the final value.
    Frames(3);
    widget->Hide();
    Frames(20);
    EXPECT_FALSE(Pivot(widget)->activeSelf()) << "the closing scale wins";
    EXPECT_FLOAT_EQ(widget->scalePivot->localScale().x, 0.0f);
    EXPECT_FALSE(widget->IsOpen());

    widget->Show();
    Frames(20);
    widget->Hide();
    Frame();
    widget->Show();
    Frame();
    // One for each Hide so far. The ignored Show adds nothing, and the Reset below raises its own
    // event instead of another Hidden.
    EXPECT_EQ(hidden, 2) << "showing a closing tooltip does nothing";
    EXPECT_LT(widget->scalePivot->localScale().x, 1.0f) << "and it goes on closing";
    widget->Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(Pivot(widget)->activeSelf());
    EXPECT_FALSE(widget->IsOpen());
}

TEST_F(SimpleTooltipTest, NudgesOnceByTheOffscreenCornersPlusTheMargin) {
    struct Case {
        const char* name;
        Vector2 at;
        bool camera;
        Vector2 moved;
    };
    // Centre x 70 puts the left corners at -30: two corners each corrected by 30 + 50.
    const Case cases[] = {
        {"left edge out", {70, 1000}, true, {70 + 160, 1000}},
        {"top edge out", {500, 1990}, true, {500, 1990 - 2 * (40 + 50)}},
        // Three corners out: two left of the screen by 50, two below it by 20.
        {"corner out", {50, 30}, true, {50 + 2 * (50 + 50), 30 + 2 * (20 + 50)}},
        {"on screen", {500, 1000}, true, {500, 1000}},
        {"no camera", {70, 1000}, false, {70, 1000}},
    };
    // Corrections add up over the corners: each one outside contributes its distance plus a margin
    // of 50 on that axis. At (500, 1990) the two top corners are 40 out, which moves the panel
    // down by 2 * 90 = 180. At (50, 30) each axis has two offending corners, with the lower left
    // one counted in both, giving +200 and +140.
    for (const Case& c : cases) {
        // Emptying the stack affects every later iteration as well, so the case without a camera
        // has to stay last.
        if (!c.camera) stack->layers.clear();
        SimpleTooltipWidget* widget = Widget(c.at);
        widget->Show();
        EXPECT_EQ(Position(widget), c.moved) << c.name;
        widget->Reset();
        widget->Show();
        EXPECT_EQ(Position(widget), c.moved) << c.name << ": later shows never move it again";
        // Gives the grant back; otherwise the next case's widget would be refused.
        widget->Reset();
    }
}

} // namespace

} // namespace SimpleTooltipTest
