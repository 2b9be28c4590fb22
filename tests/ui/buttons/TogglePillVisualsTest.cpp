/*
 * Checks visuals that slide a pin between two pivots while two captions cross-fade and a track
 * gradient blends. The first SetState jumps; a later change animates on unscaled time, provided
 * the component is active, enabled and has a duration above zero. ExpectShows checks a settled
 * state across pin, captions and gradient. The timing tests count frames of 1/60 s, where 17 bring
 * the pin to its pivot and an 18th ends the transition.
 */
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/ui/support/FakeGradientImage.h"
#include "tests/ui/support/WidgetFrames.h"
#include "ui/buttons/ToggleButtonVisuals.h"
#include "ui/buttons/ToggleGradientImage.h"

#include <gtest/gtest.h>

namespace TogglePillVisualsTest {

namespace {

using namespace Code::UI;
using UiWidgetTests::FakeGradientImage;

// The pivots lie 80 apart around zero, so a pin at 0 is in neither settled position.
constexpr float kOnX = 40.0f;
constexpr float kOffX = -40.0f;

class TogglePillVisualsTest : public UiWidgetTests::WidgetFrames {
protected:
    // Built inactive and then shown, as a template is, so the pill finds its caption graphics.
    TogglePillVisualsTest() {
        root = Engine::GameObject::Create("Pill");
        root->SetActive(false);
        Engine::GameObject* pinObject = Engine::GameObject::Create("Pin", root->transform());
        Engine::GameObject* onPivot = Engine::GameObject::Create("OnPivot", root->transform());
        Engine::GameObject* offPivot = Engine::GameObject::Create("OffPivot", root->transform());
        Engine::UI::RectTransform::Of(onPivot)->SetAnchoredPosition({kOnX, 0});
        Engine::UI::RectTransform::Of(offPivot)->SetAnchoredPosition({kOffX, 0});
        onLabel = Engine::GameObject::Create("OnLabel", root->transform());
        offLabel = Engine::GameObject::Create("OffLabel", root->transform());
        onText = onLabel->AddComponent<Engine::UI::Text>();
        offText = offLabel->AddComponent<Engine::UI::Text>();
        Engine::GameObject* gradientObject = Engine::GameObject::Create("Track", root->transform());
        fake = gradientObject->AddComponent<FakeGradientImage>();
        auto* gradient = gradientObject->AddComponent<ToggleGradientImage>(); // finds its image at first use

        pill = root->AddComponent<TogglePillVisuals>();
        pill->pin = Engine::UI::RectTransform::Of(pinObject);
        pill->onPinPivot = Engine::UI::RectTransform::Of(onPivot);
        pill->offPinPivot = Engine::UI::RectTransform::Of(offPivot);
        pill->gradientImages = {gradient};
        pill->onLabel = onLabel;
        pill->offLabel = offLabel;
        root->SetActive(true);
        // Keeps a plain pointer to the pin, so PinX reads the transform that the pill moves.
        pin = pill->pin.get();
    }

    float PinX() const { return pin->anchoredPosition().x; }
    // Holds for a settled pill only: the caption not in use is both transparent and inactive,
    // whereas both captions are active during a slide.
    void ExpectShows(bool isOn) {
        EXPECT_FLOAT_EQ(PinX(), isOn ? kOnX : kOffX);
        EXPECT_FLOAT_EQ(onText->color().a, isOn ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(offText->color().a, isOn ? 0.0f : 1.0f);
        EXPECT_EQ(onLabel->activeSelf(), isOn);
        EXPECT_EQ(offLabel->activeSelf(), !isOn);
        EXPECT_FLOAT_EQ(fake->blend, isOn ? 1.0f : 0.0f);
    }
    void Frames60(int count) { Frames(count, 1.0 / 60.0); }

    Engine::GameObject* root = nullptr;
    Engine::GameObject* onLabel = nullptr;
    Engine::GameObject* offLabel = nullptr;
    Engine::UI::Text* onText = nullptr;
    Engine::UI::Text* offText = nullptr;
    FakeGradientImage* fake = nullptr;
    TogglePillVisuals* pill = nullptr;
    Engine::UI::RectTransform* pin = nullptr;
};

TEST_F(TogglePillVisualsTest, TheFirstStateJumpsAndLaterOnesAnimateToTheTargetOnThe17thStep) {
    // There is no earlier state to slide from, so the pill jumps and no frame is needed before the
    // check.
    pill->SetState(false);
    ExpectShows(false);
    EXPECT_FALSE(pill->IsTransitionRunning());
    EXPECT_TRUE(pill->CanAnimateTransition());

    pill->SetState(true);
    Frame(1.0 / 60.0);
    EXPECT_TRUE(onLabel->activeSelf() && offLabel->activeSelf()) << "both captions show while it slides";
    EXPECT_GT(PinX(), kOffX);
    EXPECT_GT(fake->blend, 0.0f);
    // With the frame above this makes 16 steps, or 16/60 s, just short of the end. The 17th step
    // passes the duration and lands exactly on the pivot.
    Frames60(15); // 16 steps: elapsed 0.267 s
    EXPECT_LT(PinX(), kOnX);
    Frame(1.0 / 60.0); // 17th: elapsed 0.283 s
    EXPECT_FLOAT_EQ(PinX(), kOnX);
    // Arriving and finishing take separate steps. The transition still counts as running here and
    // the old caption stays active until the next frame applies the end state.
    EXPECT_TRUE(pill->IsTransitionRunning());
    EXPECT_TRUE(offLabel->activeSelf());
    Frame(1.0 / 60.0); // 18th: applied
    EXPECT_FALSE(pill->IsTransitionRunning());
    ExpectShows(true);
}

TEST_F(TogglePillVisualsTest, TheAnimationRunsOnUnscaledTime) {
    pill->SetState(false);
    Engine::Time::SetTimeScale(0.0f);
    pill->SetState(true);
    // 17 frames to arrive and one to finish, the same count as at normal speed, so the stopped
    // game clock has no influence.
    Frames60(18);
    ExpectShows(true);
}

TEST_F(TogglePillVisualsTest, TheSameStateAgainDoesNothingEvenMidAnimation) {
    pill->SetState(false);
    pill->SetState(true);
    Frames60(8);
    pill->SetState(true);
    // 8 and 9 frames make the 17 of the first animation. Had the repeated call restarted it, the
    // pin would be 9 frames in and short of its pivot.
    Frames60(9);
    EXPECT_FLOAT_EQ(PinX(), kOnX) << "still on the first animation's clock";
    Frame(1.0 / 60.0);
    EXPECT_FALSE(pill->IsTransitionRunning());
}

TEST_F(TogglePillVisualsTest, TurningBackMidWayStartsFromWhereThePinAndCaptionsAre) {
    pill->SetState(false);
    pill->SetState(true);
    Frames60(8);
    const float x = PinX();
    const float onAlpha = onText->color().a;
    const float blend = fake->blend;
    // Makes sure the pin is well away from both ends; near a pivot the comparisons below could
    // hold without a real turn-back.
    ASSERT_GT(x, kOffX + 10.0f);
    ASSERT_LT(x, kOnX - 10.0f);

    pill->SetState(false);
    Frame(1.0 / 60.0);
    EXPECT_LT(PinX(), x);
    // The lower bound rules out a jump towards the off pivot, and the check before it rules out a
    // restart from the on pivot, which would put the pin to the right of x.
    EXPECT_GT(PinX(), x - 1.0f) << "a smootherstep starts slowly from the current position";
    EXPECT_LT(onText->color().a, onAlpha);
    EXPECT_GT(onText->color().a, onAlpha - 0.05f);
    EXPECT_LT(fake->blend, blend);
    EXPECT_GT(fake->blend, blend - 0.05f) << "the gradients blend on from their current blend";
    // 18 frames again after the turn: the way back takes the full duration, although the distance
    // left is shorter.
    Frames60(17);
    ExpectShows(false);
    EXPECT_FALSE(pill->IsTransitionRunning());
}

TEST_F(TogglePillVisualsTest, ADurationOfZeroAlwaysJumps) {
    // No frame runs between SetState and the checks, so each state must be complete when the call
    // returns.
    pill->transitionDuration = 0.0f;
    for (bool isOn : {true, false, true}) {
        pill->SetState(isOn);
        EXPECT_FALSE(pill->IsTransitionRunning());
        ExpectShows(isOn);
    }
}

TEST_F(TogglePillVisualsTest, WhileInactiveItJumpsAndShowsTheStateAgainWhenEnabled) {
    pill->SetState(false);
    root->SetActive(false);
    EXPECT_FALSE(pill->CanAnimateTransition());
    // An inactive object cannot animate, so the new state is applied at once and remembered for
    // the next enabling.
    pill->SetState(true);
    EXPECT_FALSE(pill->IsTransitionRunning());
    EXPECT_FLOAT_EQ(PinX(), kOnX);

    pin->SetAnchoredPosition({0, 0}); // moved by something else while hidden
    // Enabling applies the remembered state again, which takes the pin from 0 back to 40 without a
    // frame.
    root->SetActive(true);
    ExpectShows(true);
    EXPECT_TRUE(pill->CanAnimateTransition());
}

TEST_F(TogglePillVisualsTest, DisablingMidAnimationStopsItWhereItWasUntilEnabledAgain) {
    pill->SetState(false);
    pill->SetState(true);
    Frames60(6);
    const float x = PinX();
    // Disables the component while its object stays active, so stopping must not depend on the
    // whole object being hidden.
    pill->SetEnabled(false);
    EXPECT_FALSE(pill->IsTransitionRunning());
    // 30 frames are more than the 18 a full slide needs, so an animation still running would have
    // moved the pin.
    Frames60(30);
    EXPECT_FLOAT_EQ(PinX(), x);

    // Enabling does not resume the slide: the last requested state is shown in full at once.
    pill->SetEnabled(true);
    ExpectShows(true);
}

} // namespace

} // namespace TogglePillVisualsTest
