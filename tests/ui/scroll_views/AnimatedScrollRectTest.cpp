/*
 * Checks which element a scroll list centres on, how it animates there and how it shares touches
 * with the buttons inside it. The fixture builds a small list by hand on a 400 by 800 screen and
 * lays it out at once, so positions can be read before a frame has run. Animation and touches then
 * advance only through the player's steps, which makes each expected value a matter of arithmetic.
 * Vertical positions are normalised, with 1 at the top of the list and 0 at its end.
 */
#include "ui/scroll_views/AnimatedScrollRect.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/scroll_views/KorvaneUIScrollPanelButton.h"

#include <gtest/gtest.h>

namespace AnimatedScrollRectTest {

using namespace KorvaneModules::KorvaneUI;
using Engine::Vector2;
using Engine::UI::RectTransform;

RectTransform* Child(Engine::GameObject* parent, const std::string& name, Vector2 size) {
    auto* go = Engine::GameObject::Create(name, parent->transform());
    auto* rect = RectTransform::Of(go);
    rect->SetSizeDelta(size);
    return rect;
}

// A vertical list of three 100-high elements 10 apart in a 150-high viewport.
class AnimatedScrollRectTest : public testing::Test {
protected:
    AnimatedScrollRectTest() {
        Engine::Screen::SetResolution(400, 800);
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
        view = Child(canvas->gameObject(), "view", {200, 150});
        view->gameObject()->AddComponent<Engine::UI::Image>();
        // Kept inactive while it is put together, so that the scroll rect comes alive at
        // SetActive(true) below with its content, layout group and curve already set.
        view->gameObject()->SetActive(false);
        scroll = view->gameObject()->AddComponent<AnimatedScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        // 320 is three elements of 100 and two gaps of 10, which leaves 320 - 150 = 170 to scroll.
        content = Child(view->gameObject(), "content", {200, 320});
        content->SetPivot({0.5f, 1.0f});
        content->SetAnchorMin({0.5f, 1.0f});
        content->SetAnchorMax({0.5f, 1.0f});
        auto* group = content->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
        group->spacing = 10.0f;
        group->childForceExpandHeight = false;
        for (const char* name : {"a", "b", "c"}) {
            auto* item = Child(content->gameObject(), name, {200, 100});
            item->gameObject()->AddComponent<Engine::UI::Image>();
        }
        scroll->SetContent(content);
        scroll->layoutGroup = group;
        scroll->animationDuration = 1.0f;
        // On a straight line over 1 s, the share of the way covered equals the seconds elapsed.
        scroll->animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        view->gameObject()->SetActive(true);
        // The elements get their places from the layout group, and the first test reads them
        // without stepping a frame.
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        canvas->UpdateRoot();
    }

    Engine::Player player;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    AnimatedScrollRect* scroll = nullptr;
};

TEST_F(AnimatedScrollRectTest, ElementsAreCentredAndIndicesClamped) {
    EXPECT_FLOAT_EQ(scroll->GetElementPosition(1), 85.0f); // 100 + 10 + 50 - 75
    // 85 of the 170 that can be scrolled. This value grows downwards, while the scroll rect's
    // vertical position is 1 minus it.
    EXPECT_FLOAT_EQ(scroll->GetNormalizedElementPosition(1), 0.5f);
    const struct {
        int index;
        // Index -3 is taken as the first element and 99 as the third. Centring the third would
        // need 220 + 50 - 75 = 195, past the 170 there is, so the list rests at its end.
        float vertical;
    } cases[] = {{1, 0.5f}, {-3, 1.0f}, {99, 0.0f}}; // 1 is the top of a vertical list
    for (const auto& c : cases) {
        scroll->JumpTo(c.index);
        EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), c.vertical) << c.index;
    }
    // 120 - 150 leaves no distance to divide by, and the result has to be a plain 0.
    content->SetSizeDelta({200, 120}); // not longer than the viewport
    EXPECT_EQ(scroll->GetNormalizedElementPosition(2), 0.0f);
}

TEST_F(AnimatedScrollRectTest, ScrollToAnimatesFromTheStartOfTheListEachTime) {
    scroll->ScrollTo(2);
    player.Step(0.25);
    // One frame of time already counts in the first applied value.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 0.25f, 1e-3f);
    player.Step(0.25);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);
    // Called halfway through the first animation, at 0.5, which is also where element 1 lies.
    // Going on from there would stay at 0.5, so the 0.875 expected below shows that it starts
    // again from the top.
    scroll->ScrollTo(1);
    player.Step(0.25);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 0.5f * 0.25f, 1e-3f);
    // With the step above this makes 1.5 s, past the 1 s duration, so the list has come to rest on
    // its target.
    for (int i = 0; i < 5; ++i)
        player.Step(0.25);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

TEST_F(AnimatedScrollRectTest, ADragOnAPanelButtonScrollsAndDoesNotClick) {
    auto* button =
        content->transform()->GetChild(0)->gameObject()->AddComponent<KorvaneUIScrollPanelButton>();
    int clicks = 0;
    auto subscription = button->onClick().AddListener([&clicks] { ++clicks; });
    // The view is centred on the screen and spans y 325 to 475, so the first element covers 375 to
    // 475 and holds this point.
    const Vector2 onButton{200, 450};
    Engine::Input::QueueTouchDown(0, onButton);
    // Press, move and release each get a frame of their own, so the event system handles them as
    // separate stages of one drag.
    player.Step(0.016);
    Engine::Input::QueueTouchMove(0, onButton + Vector2(0, 60));
    player.Step(0.016);
    EXPECT_TRUE(scroll->IsDragging());
    Engine::Input::QueueTouchUp(0, onButton + Vector2(0, 60));
    player.Step(0.016);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);

    // The drag moved the content up by at most 60, so the button reaches no higher than 435 to 535
    // and is still under this point.
    Engine::Input::QueueTap(onButton);
    player.Step(0.016);
    player.Step(0.016);
    EXPECT_EQ(clicks, 1); // a tap still clicks
}

} // namespace AnimatedScrollRectTest
