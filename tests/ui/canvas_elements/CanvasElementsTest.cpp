/*
 * Checks a set of small canvas widgets: a floating message, a scroll limiter, a parallax layer, a
 * radial progress bar and a toggle for several objects. The fixture supplies a canvas, sized
 * children and a scroll view whose content is larger than its window. Several widgets are added to
 * inactive objects, wired and then shown, so their fields are set by the time they start. Those
 * that work over time are checked by running frames, while scroll and progress changes are
 * expected to take effect within the call.
 */
#include "ui/canvas_elements/CanvasElements.h"

#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "tests/ui/support/WidgetFrames.h"

#include <gtest/gtest.h>

namespace CanvasElementsTest {

namespace {

using namespace Client::CanvasElements;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;

class CanvasElementsTest : public UiWidgetTests::WidgetFrames {
protected:
    // Without a parent the child goes directly under the canvas. The size is set on its
    // RectTransform, since the scroll range of a view depends on it.
    Engine::GameObject* Child(const std::string& name, Vector2 size, Engine::Transform* parent = nullptr) {
        auto* go = Engine::GameObject::Create(name, parent != nullptr ? parent : canvas->transform());
        RectTransform::Of(go)->SetSizeDelta(size);
        return go;
    }
    // A view 100 x 100 over content 300 x 500, so both axes can move.
    Engine::UI::ScrollRect* ScrollView() {
        auto* view = Child("Scroll", {100, 100});
        auto* content = Child("Content", {300, 500}, view->transform());
        auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
        scroll->SetContent(RectTransform::Of(content));
        // Leaves positions beyond the ends as they are, so any limit a test observes comes from
        // LimitScroll and not from the scroll view.
        scroll->SetMovementType(Engine::UI::ScrollRect::MovementType::Unrestricted);
        // Updates the canvas before a test sets or reads normalized positions, which depend on the
        // sizes of view and content.
        canvas->UpdateRoot();
        return scroll;
    }

    Engine::UI::Canvas* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
};

TEST_F(CanvasElementsTest, FloatAwayTextDriftsFadesAndHides) {
    auto* host = Child("Float", {200, 50});
    host->SetActive(false);
    // The height of 20 and the label's opacity of 0.8 are the laid-out values that every message
    // starts from; both differ from the defaults so that a wrong start shows.
    host->transform()->SetLocalPosition({10, 20, 0});
    auto* floating = host->AddComponent<FloatAwayText>();
    auto* label = Child("Label", {200, 50}, host->transform())->AddComponent<Engine::UI::Text>();
    label->SetColor(Engine::Color(1, 1, 1, 0.8f));
    floating->text = label;
    // The linear curve carries the text from y 20 up by 100 to 120, while the opacity curve falls
    // from 1 to 0 and scales the laid-out 0.8.
    floating->movement = {0, 100};
    floating->movementCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    floating->opacityCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);
    host->SetActive(true);
    // Runs the widget's first frame, after which the label is hidden until a message is shown.
    Frame();
    EXPECT_FALSE(label->gameObject()->activeSelf()) << "hidden until a message comes";

    language.runtime->translations = {{"Thanks!", "Merci !"}};
    floating->ShowMessage("Thanks!");
    EXPECT_TRUE(label->gameObject()->activeSelf());
    // Half a second in, the message is under way: the checks below want it strictly between its
    // start and its end and already partly faded.
    Frames(30, 1.0 / 60.0);
    EXPECT_EQ(label->text(), "Merci !");
    EXPECT_GT(host->transform()->localPosition().y, 20.0f);
    EXPECT_LT(host->transform()->localPosition().y, 120.0f);
    EXPECT_LT(label->color().a, 0.8f);

    // A new message restarts from the laid-out place, transparent, with its own text.
    floating->ShowMessage("");
    // This first frame still shows time zero of the curves, so the height is back at 20 and the
    // opacity at the full 0.8, with nothing left over from the interrupted message.
    Frame();
    EXPECT_EQ(label->text(), "");
    EXPECT_NEAR(host->transform()->localPosition().y, 20.0f, 1e-4f);
    EXPECT_NEAR(label->color().a, 0.8f, 1e-4f) << "the fade starts at the laid-out opacity";
    // 90 frames are 1.5 s, enough to finish. The label is hidden while the object rests at the end
    // of its path, so it is the next message that moves it back to the start.
    Frames(90, 1.0 / 60.0);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_NEAR(host->transform()->localPosition().y, 120.0f, 1e-3f);
}

TEST_F(CanvasElementsTest, AssetModelInstantiatesTheGamesFloatAwayText) {
    CanvasElementsAssetModel model;
    FloatAwayText* created = model.CreateFloatAwayText();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name(), "FloatAwayText(Clone)");
    ASSERT_NE(created->text.get(), nullptr);
    // Gives the new instance its first frame before the message, in the same order as the test
    // above.
    Frame();
    created->ShowMessage("Not yet!");
    Frames(30);
    EXPECT_EQ(created->text->text(), "Not yet!");
    EXPECT_TRUE(created->text->gameObject()->activeSelf());
    Frames(60);
    EXPECT_FALSE(created->text->gameObject()->activeSelf()) << "hidden once the message has floated away";
}

TEST_F(CanvasElementsTest, LimitScrollCapsOverscrollHorizontalFirst) {
    struct Case {
        Vector2 limits;
        Vector2 asked;
        Vector2 kept;
    };
    // Positions past the ends, as an unrestricted drag reports them.
    const Case cases[] = {
        {{0, 0}, {-0.5f, 1.5f}, {0, 1}},
        {{0, 0}, {0.3f, 0.7f}, {0.3f, 0.7f}},
        {{0.1f, 0}, {-0.5f, 0.5f}, {-0.1f, 0.5f}},
        {{0.1f, 0}, {1.5f, -2.0f}, {1.1f, 0.0f}},
    };
    for (const Case& c : cases) {
        // A fresh view for each case, so no scroll position or limiter carries over from the one
        // before.
        Engine::UI::ScrollRect* scroll = ScrollView();
        scroll->gameObject()->SetActive(false);
        auto* limit = scroll->gameObject()->AddComponent<LimitScroll>();
        limit->scrollRect = scroll;
        limit->limits = c.limits;
        scroll->gameObject()->SetActive(true);
        // The limiter corrects the position within this call, as no frame follows. A limit extends
        // the range 0 to 1 at both ends, so with 0.1 an x of 1.5 is held at 1.1 and one of -0.5 at
        // -0.1.
        scroll->SetNormalizedPosition(c.asked);
        EXPECT_NEAR(scroll->normalizedPosition().x, c.kept.x, 1e-4f) << c.asked.x << ", " << c.asked.y;
        EXPECT_NEAR(scroll->normalizedPosition().y, c.kept.y, 1e-4f) << c.asked.x << ", " << c.asked.y;
    }
}

TEST_F(CanvasElementsTest, ParallaxMovesAgainstTheScrollPerAxis) {
    Engine::UI::ScrollRect* scroll = ScrollView();
    auto* layer = Child("Layer", {10, 10});
    layer->transform()->SetLocalPosition({5, 6, 7});
    layer->SetActive(false);
    auto* parallax = layer->AddComponent<ScrollParallax>();
    parallax->follow = scroll;
    // A zero locks the layer's x, so only vertical scrolling may move it.
    parallax->axisMultiplier = {0, 1};
    layer->SetActive(true);
    Frame();
    // The origin of the scroll range, where the layer has to sit exactly at its laid-out place.
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_EQ(layer->transform()->localPosition(), Vector3(5, 6, 7));
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    // The shift is the scroll position times the full content height of 500, not the 400 that can
    // be scrolled: 6 - 250 gives -244. The x of 5 and the z of 7 stay.
    EXPECT_EQ(layer->transform()->localPosition(), Vector3(5, 6 - 0.5f * 500, 7));
}

TEST_F(CanvasElementsTest, RadialBarMapsProgressIntoItsFillRange) {
    auto* bar = Child("Radial", {10, 10})->AddComponent<RadialProgressBar>();
    auto* image = bar->gameObject()->AddComponent<Engine::UI::Image>();
    bar->image = image;
    bar->minFillAmount = 0.2f;
    bar->maxFillAmount = 0.8f;
    struct Case {
        // fill is what the image shows after mapping into the range; currentFill is the plain
        // progress before it.
        float current, total, fill, currentFill;
    };
    // Progress p becomes 0.2 + p * 0.6, so 3 of 4 gives 0.2 + 0.45 = 0.65. A total of zero or
    // below counts as no progress and shows the minimum of 0.2.
    const Case cases[] = {
        {0.5f, 1, 0.5f, 0.5f}, {3, 4, 0.65f, 0.75f}, {2, 0, 0.2f, 0.0f}, {1, -1, 0.2f, 0.0f}};
    for (const Case& c : cases) {
        bar->SetProgress(c.current, c.total);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fill) << c.current << " of " << c.total;
        EXPECT_FLOAT_EQ(bar->CurrentFill(), c.currentFill) << c.current << " of " << c.total;
    }
}

TEST_F(CanvasElementsTest, RadialBarAnimatesOverThreeQuartersOfASecond) {
    auto* bar = Child("Radial", {10, 10})->AddComponent<RadialProgressBar>();
    auto* image = bar->gameObject()->AddComponent<Engine::UI::Image>();
    bar->image = image;
    // Not a manual fiber: it is the frames run below that carry the animation on.
    Fibers::Fiber caller(bar->AnimateProgress(0.25f, 1.0f));
    // 20 frames of 0.025 s make 0.5 s, inside the 0.75 s, so the image must be between the two
    // ends.
    Frames(20, 0.025);
    EXPECT_GT(image->fillAmount(), 0.25f);
    EXPECT_LT(image->fillAmount(), 1.0f);
    // CurrentFill keeps the starting value while the image moves, and takes the end value once the
    // animation is over.
    EXPECT_FLOAT_EQ(bar->CurrentFill(), 0.25f);
    // Brings the time to 0.8 s, past the end, so the coroutine must have finished.
    Frames(12, 0.025);
    EXPECT_TRUE(caller.IsTerminated());
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(bar->CurrentFill(), 1.0f);
}

TEST_F(CanvasElementsTest, MultiToggleSetsEveryListedObject) {
    auto* toggle = Child("Toggle", {10, 10})->AddComponent<MultiSceneObjectToggle>();
    // Called while the list is still empty, which has to be harmless.
    toggle->SetActive(false);
    auto* a = Child("a", {1, 1});
    auto* b = Child("b", {1, 1});
    // Both objects sit under the canvas and not under the toggle, so they change through this list
    // and not through their parent.
    toggle->activeWhenToggle = {a, b};
    toggle->SetActive(false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    toggle->SetActive(true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    FeatureTypeDropdown dropdown{"LevelRush"};
    EXPECT_EQ(dropdown.FeatureType(), "LevelRush");
}

} // namespace

} // namespace CanvasElementsTest
