/*
 * Checks a toggle that flips on a press, hands the new state to its visuals and then reports the
 * click. Two kinds of visuals are covered, one switching between an on object and an off object,
 * the other setting the blend of several gradient images. ToggleGradientImage is also driven
 * alone: SetState jumps, while BeginTransition must come before SetTransitionProgress has any
 * effect. FakeGradientImage keeps the last blend, its two end gradients and a count of blend sets
 * for the assertions.
 */
#include "ui/buttons/ToggleButton.h"

#include "platform/engine/ui/Selectable.h"
#include "tests/ui/support/FakeGradientImage.h"
#include "tests/ui/support/WidgetFrames.h"
#include "ui/buttons/ToggleButtonVisuals.h"
#include "ui/buttons/ToggleGradientImage.h"

#include <gtest/gtest.h>

namespace ToggleButtonTest {

namespace {

using namespace Code::UI;
using UiWidgetTests::FakeGradientImage;
using UiWidgetTests::SolidGradient;

class ToggleButtonTest : public UiWidgetTests::WidgetFrames {
protected:
    ToggleButtonTest() {
        root = Engine::GameObject::Create("Toggle");
        onState = Engine::GameObject::Create("On", root->transform());
        offState = Engine::GameObject::Create("Off", root->transform());
        states = root->AddComponent<ToggleButtonVisualStates>();
        states->onState = onState;
        states->offState = offState;
    }

    // A gradient image on an object of its own, with its fake image beside it.
    ToggleGradientImage* GradientImage(const char* name, FakeGradientImage** fake) {
        // Each image gets its own object, so that a ToggleGradientImage is paired with the fake
        // beside it and not with another image's fake.
        Engine::GameObject* object = Engine::GameObject::Create(name, root->transform());
        *fake = object->AddComponent<FakeGradientImage>();
        auto* image = object->AddComponent<ToggleGradientImage>();
        image->onGradient = SolidGradient(Engine::Color(0.1f, 0.9f, 0.2f));
        image->offGradient = SolidGradient(Engine::Color(0.6f, 0.6f, 0.6f));
        return image;
    }

    Engine::GameObject* root = nullptr;
    Engine::GameObject* onState = nullptr;
    Engine::GameObject* offState = nullptr;
    ToggleButtonVisualStates* states = nullptr;
};

TEST_F(ToggleButtonTest, InitializeShowsTheStateAndAPressFlipsItBeforeReporting) {
    auto* clickable = root->AddComponent<Engine::UI::Button>();
    // Inactive while the toggle is added and wired, so its visuals and button are already set when
    // it awakens.
    root->SetActive(false);
    auto* toggle = root->AddComponent<ToggleButton>();
    toggle->visuals = states;
    toggle->button = clickable;
    root->SetActive(true);
    int clicks = 0;
    bool shownWhenReported = false;
    // Samples the two objects during the callback. Reading them after the press would not show
    // whether the look changed before or after the report.
    auto clicked = toggle->Clicked().Subscribe([&] {
        ++clicks;
        shownWhenReported = !onState->activeSelf() && offState->activeSelf();
    });

    toggle->Initialize(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(onState->activeSelf());
    EXPECT_FALSE(offState->activeSelf());
    EXPECT_EQ(clicks, 0) << "initialising raises nothing";

    // The first flip goes through the engine button and the later one calls ToggleClicked
    // directly; both change state, look and click count alike.
    clickable->onClick().Invoke();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(shownWhenReported) << "listeners see the new look";

    toggle->ToggleClicked();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(onState->activeSelf());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ToggleButtonTest, AToggleWithoutVisualsStillFlips) {
    // Neither visuals nor Initialize are given, so the toggle starts off and a single flip turns
    // it on.
    auto* toggle = root->AddComponent<ToggleButton>();
    toggle->ToggleClicked();
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ToggleButtonTest, GradientVisualsJumpEveryImageAndShowTheOffObjectOnlyWhenOff) {
    FakeGradientImage* first = nullptr;
    FakeGradientImage* second = nullptr;
    auto* visuals = root->AddComponent<ToggleButtonGradientVisuals>();
    visuals->gradientImages = {GradientImage("A", &first), GradientImage("B", &second)};
    visuals->offStateObject = offState;

    // The sequence covers both directions of change. Nothing is stepped in between, so the values
    // must be final when SetState returns.
    for (bool isOn : {true, false, true}) {
        visuals->SetState(isOn);
        for (FakeGradientImage* fake : {first, second}) {
            EXPECT_FLOAT_EQ(fake->blend, isOn ? 1.0f : 0.0f);
            // The end gradients stay off to on in both states; the state shows in the blend alone,
            // 0 for off and 1 for on.
            EXPECT_EQ(fake->from, SolidGradient(Engine::Color(0.6f, 0.6f, 0.6f)))
                << "blends from the off look";
            EXPECT_EQ(fake->to, SolidGradient(Engine::Color(0.1f, 0.9f, 0.2f)));
        }
        EXPECT_EQ(offState->activeSelf(), !isOn);
    }
}

TEST_F(ToggleButtonTest, GradientImageTransitionsBlendOnFromWhereTheyAre) {
    FakeGradientImage* fake = nullptr;
    ToggleGradientImage* image = GradientImage("Blend", &fake);

    image->SetTransitionProgress(0.5f);
    EXPECT_EQ(fake->blendSets, 0) << "no transition prepared yet";

    // Puts the blend at 0, so the transition to on runs from 0 to 1 and progress 0.5 gives a blend
    // of 0.5.
    image->SetState(false);
    image->BeginTransition(true);
    image->SetTransitionProgress(0.5f);
    EXPECT_FLOAT_EQ(fake->blend, 0.5f);

    // The new transition starts from the current blend of 0.5 and heads for 0, so progress 0.5
    // gives 0.25. Starting from a full 1 would give 0.5 instead.
    image->BeginTransition(false); // turned back half-way
    image->SetTransitionProgress(0.5f);
    EXPECT_FLOAT_EQ(fake->blend, 0.25f);
    image->SetTransitionProgress(7.0f);
    EXPECT_FLOAT_EQ(fake->blend, 0.0f) << "progress is clamped";
    // Clamped to 0, this returns to 0.5, the blend recorded when the transition began, even though
    // the last value written was 0. Progress is thus measured from the start of the transition,
    // not from the previous call.
    image->SetTransitionProgress(-1.0f);
    EXPECT_FLOAT_EQ(fake->blend, 0.5f);

    image->SetState(true);
    const int sets = fake->blendSets;
    image->SetTransitionProgress(0.2f);
    EXPECT_EQ(fake->blendSets, sets) << "setting a state cancels the prepared transition";
    EXPECT_FLOAT_EQ(image->CurrentBlend(), 1.0f);
}

} // namespace

} // namespace ToggleButtonTest
