/*
 * Steps the flying-token, label and bounce animations of a side button one frame at a time and
 * checks their timing, their order and the state they leave behind. The fixture builds the button,
 * replaces durations and curves with round values, and puts recording sounds in place of the real
 * ones. Begin puts a routine in a manually stepped fiber, Next passes one frame and then steps it,
 * and RunToEnd repeats Next until the routine ends. Times are therefore counted in frames of 0.02
 * s. Terminating the fiber stands for a caller that is cut off, after which the widgets must
 * already be in their rest state.
 */
#include "core/fibers/Fiber.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureButtonTokenLabelAnimator.h"
#include "liveops/feature_buttons/FeatureButtonTokenVisualAnimator.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "tests/ui/support/FakeSoundEffect.h"
#include "tests/ui/support/SideButton.h"
#include "tests/ui/support/WidgetFrames.h"

#include <gtest/gtest.h>
#include <memory>

namespace FeatureButtonFlyingTokensTest {

namespace {

using namespace Client::CanvasElements;
using namespace UiWidgetTests;

constexpr double kFrame = 0.02;

// Positions come out of float tweens, so they are compared by distance within a thousandth of a
// unit and not for equality.
bool Near(Engine::Vector3 a, Engine::Vector3 b) {
    return Engine::Vector3::Distance(a, b) < 1e-3f;
}

// Holds the button, its three animators and the objects they move. The raw pointers are looked up
// once here; the fiber is the member the fixture owns itself.
class FeatureButtonFlyingTokensTest : public WidgetFrames {
protected:
    FeatureButtonFlyingTokensTest() {
        button = NewSideButton();
        flight = &SideButtonComponent<FeatureButtonFlyingTokensAnimator>(button);
        token = &SideButtonComponent<FeatureButtonTokenVisualAnimator>(button);
        label = &SideButtonComponent<FeatureButtonTokenLabelAnimator>(button);
        tokenObject = ChildNamed(button, "Token");
        amountObject = ChildNamed(button, "Amount");
        burst = ChildNamed(button, "ArrivalBurst")->GetComponent<Engine::ParticleSystem>();
        // Two separate fakes, so that the creation sound and the arrival sound can be told apart
        // by their own play count and frame.
        created = button->AddComponent<FakeSoundEffect>();
        arrived = button->AddComponent<FakeSoundEffect>();
        token->tokenCreatedSoundEffect = created;
        token->tokenReachedFeatureButtonSoundEffect = arrived;
        // Round durations in frames of 0.02 s, and plain curves, so phases are easy to tell.
        token->inAnimationDuration = 0.2f;
        // With a flight of 0.4 s and a fraction of 0.5, the arrival burst is due 0.2 s, or 10
        // frames, into the flight.
        token->outAnimationDuration = 0.4f;
        token->tokenToButtonDelayPercentage = 0.5f;
        token->scaleInAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        token->scaleOutAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        token->moveOutAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        label->moveInDuration = 0.2f;
        label->scaleInDuration = 0.04f;
        label->moveInAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        Frame(kFrame); // the components start
    }

    Engine::Vector3 PositionOf(const char* name) { return ChildNamed(button, name)->transform()->position(); }
    float TokenAlpha() { return tokenObject->GetComponent<Engine::UI::CanvasGroup>()->alpha(); }
    float AmountAlpha() { return amountObject->GetComponent<Engine::UI::CanvasGroup>()->alpha(); }
    std::string AmountText() { return amountObject->GetComponent<Engine::UI::Text>()->text(); }

    // Starts a routine as its caller would, and steps it once after every frame.
    void Begin(Fibers::Routine routine) {
        // The manual bucket leaves stepping to the test. Assigning a new fiber destroys the one
        // before it, so a test may call Begin several times.
        fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
        fiber->Start(std::move(routine));
        // This first step runs the routine up to its first wait, so a test can check the starting
        // state before a frame has passed.
        fiber->Step();
    }
    // The frame comes before the step, so the routine wakes with the new time and frame count.
    bool Next() {
        Frame(kFrame);
        return fiber->Step();
    }
    // Steps until the routine ends; the number of frames it took.
    int RunToEnd(int limit = 500) {
        // The result equals the limit if the routine does not end, which is why callers expect
        // less than 500 (10 s). It is 0 if the routine ended in the first step of Begin.
        int frames = 0;
        while (!fiber->IsTerminated() && frames < limit) {
            Next();
            ++frames;
        }
        return frames;
    }

    Engine::GameObject* button = nullptr;
    FeatureButtonFlyingTokensAnimator* flight = nullptr;
    FeatureButtonTokenVisualAnimator* token = nullptr;
    FeatureButtonTokenLabelAnimator* label = nullptr;
    Engine::GameObject* tokenObject = nullptr;
    Engine::GameObject* amountObject = nullptr;
    Engine::ParticleSystem* burst = nullptr;
    FakeSoundEffect* created = nullptr;
    FakeSoundEffect* arrived = nullptr;
    std::unique_ptr<Fibers::Fiber> fiber;
};

TEST_F(FeatureButtonFlyingTokensTest, TheTokenIsHiddenUntilAFlight) {
    EXPECT_FALSE(tokenObject->activeSelf());
}

TEST_F(FeatureButtonFlyingTokensTest, AWholeFlightRunsItsPhasesInOrderAndLeavesNothingOnScreen) {
    // Taken before Begin, so the times below count from the frame of the routine's first step.
    const int start = Engine::Time::frameCount();
    Begin(flight->AnimateTokens(3));
    EXPECT_EQ(AmountText(), "+ 3");
    EXPECT_TRUE(amountObject->activeSelf());
    // The label is active from the first step but fully transparent; its slide and fade wait for
    // the token's pop-in.
    EXPECT_FLOAT_EQ(AmountAlpha(), 0.0f);
    EXPECT_TRUE(Near(amountObject->transform()->position(), PositionOf("AmountSpawn")));
    EXPECT_TRUE(tokenObject->activeSelf());
    EXPECT_TRUE(Near(tokenObject->transform()->position(), PositionOf("TokenSpawn")));
    EXPECT_FLOAT_EQ(tokenObject->transform()->localScale().x, 0.0f);

    // -1 means not seen yet. The checks in the loop keep the first frame on which the state holds,
    // since the burst and the landed label both last for many frames.
    int burstFrame = -1;
    int landedFrame = -1;
    // The phases add up to 0.2 + 0.2 + 0.12 + 0.2 + 0.4 = 1.12 s, or 56 frames. The bound of 200
    // leaves room for the tweens' extra frames and still stops a routine that hangs.
    while (!fiber->IsTerminated() && Engine::Time::frameCount() - start < 200) {
        Next();
        if (burstFrame < 0 && burst->isPlaying()) burstFrame = Engine::Time::frameCount();
        if (landedFrame < 0 && AmountAlpha() >= 1.0f &&
            Near(amountObject->transform()->position(), PositionOf("AmountEnd")))
            landedFrame = Engine::Time::frameCount();
    }
    ASSERT_TRUE(fiber->IsTerminated());
    auto seconds = [start](int frame) { return (frame - start) * kFrame; };
    // Pop-in 0.2 s, slide 0.2 s, landing bounce 3 × 0.04 s, pre-flight bounce 2 × 0.1 s, then the
    // flight of 0.4 s with its burst half-way. A tween's steps run from time 0 to past its end, so
    // each may take up to two frames more than its duration.
    const double slack = 2 * kFrame;
    // The creation sound marks the end of the pop-in and the start of the label's slide.
    EXPECT_NEAR(seconds(created->frame), 0.2, slack);
    EXPECT_NEAR(seconds(landedFrame) - seconds(created->frame), 0.2, slack);
    // Landing to burst is 0.12 + 0.2 + 0.2 = 0.52 s. The lower bound gives one frame for sampling,
    // so 0.50 s; the upper adds two frames for each of the five bounce tweens, so 0.72 s.
    EXPECT_GE(seconds(burstFrame) - seconds(landedFrame), 0.12 + 0.2 + 0.2 - kFrame);
    EXPECT_LE(seconds(burstFrame) - seconds(landedFrame), 0.12 + 0.2 + 0.2 + 5 * slack);
    EXPECT_NEAR(seconds(arrived->frame) - seconds(burstFrame), 0.2, slack);
    EXPECT_LT(created->frame, landedFrame);
    EXPECT_LT(burstFrame, arrived->frame);
    EXPECT_EQ(created->plays, 1);
    EXPECT_EQ(arrived->plays, 1);
    EXPECT_FALSE(tokenObject->activeSelf());
    EXPECT_FALSE(amountObject->activeSelf());
    EXPECT_FLOAT_EQ(TokenAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(amountObject->transform()->localScale().x, 1.0f);
}

TEST_F(FeatureButtonFlyingTokensTest, TheAmountIsShownUncheckedAfterAPlusAndABlank) {
    // Zero and negative amounts are neither hidden nor given another sign: -2 reads "+ -2".
    for (int amount : {0, 7, -2, 12345}) {
        label->SetAmount(amount);
        EXPECT_EQ(AmountText(), "+ " + std::to_string(amount));
    }
}

// Clean-up has to happen inside Terminate, because no frame runs between that call and the checks.
TEST_F(FeatureButtonFlyingTokensTest, TerminatingTheCallerInAnyPhaseHidesTokenAndLabel) {
    // Frames into the flight: pop-in, slide, landing bounce, pre-flight bounce, flight.
    for (int frames : {0, 4, 14, 22, 28, 40}) {
        Begin(flight->AnimateTokens(1));
        for (int i = 0; i < frames; ++i)
            Next();
        // The largest cut is at 40 frames, or 0.8 s, well before the nominal end at 1.12 s. If the
        // flight had already finished, the checks below would prove nothing about a cut.
        ASSERT_FALSE(fiber->IsTerminated()) << frames;
        fiber->Terminate();
        EXPECT_FALSE(tokenObject->activeSelf()) << frames;
        EXPECT_FALSE(amountObject->activeSelf()) << frames;
        EXPECT_FLOAT_EQ(amountObject->transform()->localScale().x, 1.0f) << "a cut bounce leaves scale one";
    }
}

TEST_F(FeatureButtonFlyingTokensTest, ACutSlideLeavesTheLabelAtItsEndPoint) {
    label->SetAmount(2);
    Begin(label->AnimateIn());
    // Two frames are 0.04 s of the 0.2 s slide, so the label is still far from its end point when
    // the fiber is cut.
    Next();
    Next();
    fiber->Terminate();
    EXPECT_TRUE(Near(amountObject->transform()->position(), PositionOf("AmountEnd")));
    EXPECT_FLOAT_EQ(AmountAlpha(), 1.0f) << "the cut fade-in ends at its end alpha";
}

// The fraction is not limited to 1: 1.5 of a 20-frame flight calls back after 30 frames, when the
// token has already arrived.
TEST_F(FeatureButtonFlyingTokensTest, TheArrivalCallbackFollowsItsFractionOfTheFlight) {
    struct Case {
        float fraction;
        int fromFlightStart; // frames from the flight's first frame to the callback
    };
    // The bounce before the flight takes 2 × 0.1 s; the flight 0.4 s, 20 frames.
    for (const Case c : {Case{0.0f, 0}, Case{0.5f, 10}, Case{1.0f, 20}, Case{1.5f, 30}}) {
        token->tokenToButtonDelayPercentage = c.fraction;
        // The pop-in is run to its end first, so the token is shown and at its spawn point when
        // AnimateOut begins.
        Begin(token->AnimateIn());
        RunToEnd();
        int calledAt = -1;
        // The callback writes to a local by reference. The loop below runs until the routine has
        // ended, so the call happens while that local exists.
        Begin(token->AnimateOut([&calledAt] { calledAt = Engine::Time::frameCount(); }));
        const Engine::Vector3 spawn = PositionOf("TokenSpawn");
        int flightStart = -1;
        while (!fiber->IsTerminated()) {
            Next();
            if (flightStart < 0 && !Near(tokenObject->transform()->position(), spawn))
                flightStart = Engine::Time::frameCount() - 1; // the first flight frame places it at the spawn
        }
        ASSERT_GE(calledAt, 0) << c.fraction;
        EXPECT_NEAR(calledAt - flightStart, c.fromFlightStart, 1) << c.fraction;
        // The parallel run ends in the step after its last routine.
        EXPECT_EQ(arrived->frame, std::max(calledAt, flightStart + 20) + 1)
            << "the arrival sound waits for all three";
        EXPECT_FLOAT_EQ(TokenAlpha(), 0.0f);
    }
}

TEST_F(FeatureButtonFlyingTokensTest, MissingCallbackSoundsAndBurstAreSkipped) {
    token->tokenCreatedSoundEffect = nullptr;
    token->tokenReachedFeatureButtonSoundEffect = nullptr;
    flight->tokenReachedButtonParticleSystem = nullptr;
    Begin(flight->AnimateTokens(4));
    EXPECT_LT(RunToEnd(), 500);
    EXPECT_FALSE(burst->isPlaying());
    // The fakes are still components of the button but no longer assigned, so their counts stay at
    // zero.
    EXPECT_EQ(created->plays + arrived->plays, 0);

    Begin(token->AnimateIn());
    RunToEnd();
    Begin(token->AnimateOut(nullptr));
    EXPECT_LT(RunToEnd(), 500);
}

// A zero flight duration skips the movement, yet the token still bounces and ends transparent.
// Each bounce tween then lasts until the last key of the scale-out curve, here 0.2 s.
TEST_F(FeatureButtonFlyingTokensTest, WithoutAnOutDurationNothingFliesAndTheBounceTakesItsCurve) {
    token->outAnimationDuration = 0.0f;
    token->scaleOutAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f);
    Begin(token->AnimateIn());
    RunToEnd();
    const Engine::Vector3 spawn = tokenObject->transform()->position();
    Begin(token->AnimateOut(nullptr));
    const int frames = RunToEnd();
    EXPECT_NEAR(frames * kFrame, 0.4, 0.06) << "two bounce tweens of the curve's 0.2 s";
    EXPECT_TRUE(Near(tokenObject->transform()->position(), spawn));
    EXPECT_FLOAT_EQ(TokenAlpha(), 0.0f);
}

// Adds the bounce of the button itself, which scales the child named "Button" and not the token or
// label.
class FeatureButtonBounceTest : public FeatureButtonFlyingTokensTest {
protected:
    FeatureButtonBounceTest() {
        bounce = &SideButtonComponent<FeatureButtonBounceAnimator>(button);
        target = ChildNamed(button, "Button")->transform();
        // A resting scale other than one shows whether the bounce returns to the scale it found or
        // just resets to one.
        target->SetLocalScale({0.8f, 0.8f, 1.0f});
    }
    FeatureButtonBounceAnimator* bounce = nullptr;
    Engine::Transform* target = nullptr;
};

TEST_F(FeatureButtonBounceTest, TheButtonSwellsByTheCurveAndEndsExactlyAtItsScale) {
    // The curve value is added to one and multiplied by the resting scale: the middle key gives
    // 0.8 × (1 + 1) = 1.6. The last key would leave 0.8 × 1.3 = 1.04, so the exact rest needs a
    // step of its own.
    bounce->bounceAnimationCurve = Engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.3f}});
    bounce->bounceAnimationDuration = 0.2f;
    Begin(bounce->Animate());
    float peak = 0.0f;
    while (!fiber->IsTerminated()) {
        Next();
        peak = std::max(peak, target->localScale().x);
    }
    EXPECT_NEAR(peak, 1.6f, 0.05f) << "up to double its scale";
    EXPECT_TRUE(Near(target->localScale(), {0.8f, 0.8f, 1.0f})) << "a curve ending above 0 still rests";
}

TEST_F(FeatureButtonBounceTest, ACutBounceRestoresTheScale) {
    Begin(bounce->Animate());
    Next();
    Next();
    // Makes sure the bounce has moved the scale, so that the check after the cut shows a real
    // restore.
    ASSERT_GT(target->localScale().x, 0.8f);
    fiber->Terminate();
    EXPECT_TRUE(Near(target->localScale(), {0.8f, 0.8f, 1.0f}));
}

TEST_F(FeatureButtonBounceTest, WithoutADurationTheBounceLastsItsCurve) {
    struct Case {
        Engine::AnimationCurve curve;
        double seconds;
    };
    // The first curve lasts until its last key at 0.6 s, and a curve without keys gets 0.25 s. The
    // tolerance of 0.03 s is one and a half frames.
    const Case cases[] = {{Engine::AnimationCurve({{0.0f, 0.0f}, {0.3f, 0.5f}, {0.6f, 0.0f}}), 0.6},
                          {Engine::AnimationCurve(), 0.25}};
    for (const Case& c : cases) {
        bounce->bounceAnimationDuration = 0.0f;
        bounce->bounceAnimationCurve = c.curve;
        Begin(bounce->Animate());
        EXPECT_NEAR(RunToEnd() * kFrame, c.seconds, 0.03);
    }
}

} // namespace

} // namespace FeatureButtonFlyingTokensTest
