/*
 * Checks how a goal's scale follows from two control points and a fraction of time, and how the
 * animator helpers play, freeze and wait for a state. The scaling tests are plain arithmetic on
 * descriptions that were first given their points with SetControlPoints. The animator tests step a
 * fiber and a Player by hand in turn, so a wait is measured in frames of fixed length and not in
 * real time.
 */
#include "board/visuals/animator_helpers/AnimatorExtensions.h"
#include "board/visuals/goal_scaling/ScalingAnimatingGoal.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace GoalScalingTest {

using namespace Sollery::BoardEngine;
using Engine::Vector3;

// Compares axis by axis, so a failure names the axis; the tolerance is there because values such
// as 1.2 have no exact float.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(GoalScalingTest, LinearDescriptionsClampAndApplyTheirMultipliers) {
    DefaultGoalScalingAnimation linear(2.0f, 0.5f, true);
    linear.SetControlPoints({1, 1, 1}, {4, 4, 2});
    EXPECT_TRUE(linear.IgnoreZAxis());
    // From 2 × start to 0.5 × end.
    struct Case {
        float p;
        Vector3 expected;
    };
    // Both ends come to 2 in x and y (2 x 1 and 0.5 x 4), so z alone shows the movement, from 2 to
    // 1 with 1.5 half-way. The fractions -1 and 3 are held at the ends.
    for (const Case& c : {Case{-1.0f, {2, 2, 2}}, Case{0.0f, {2, 2, 2}}, Case{0.5f, {2, 2, 1.5f}},
                          Case{1.0f, {2, 2, 1}}, Case{3.0f, {2, 2, 1}}})
        ExpectNear(linear.GetScaleAtPercentageTime(c.p), c.expected);

    FixedScalingAnimatingGoal fixed;
    // The multiplier must leave the result alone: the start scale comes back as it was given, not
    // tripled.
    fixed.startScaleMultiplier = 3.0f;
    fixed.SetControlPoints({1, 2, 3}, {4, 5, 6});
    ExpectNear(fixed.GetScaleAtPercentageTime(0.2f), {1, 2, 3});
    ExpectNear(fixed.GetScaleAtPercentageTime(0.9f), {1, 2, 3});
    fixed.useEndScale = true;
    ExpectNear(fixed.GetScaleAtPercentageTime(0.0f), {4, 5, 6});
}

TEST(GoalScalingTest, CurveDescriptionsEvaluateTheirCurveUnclamped) {
    AnimationCurveScalingAnimatingGoal curved;
    // At 0.5 this curve gives 1 and the linear part gives (2,2,2), so their product is still 2.
    curved.curve = Engine::AnimationCurve::Linear(0, 0, 1, 2);
    curved.SetControlPoints({1, 1, 1}, {3, 3, 3});
    ExpectNear(curved.GetScaleAtPercentageTime(0.5f), {2, 2, 2});
    // The linear part holds at the end value, the curve goes on past 1.
    const float beyond = curved.curve.Evaluate(1.5f);
    // The curve's own answer at 1.5 is used, so the check holds however the curve goes on past its
    // last key.
    ExpectNear(curved.GetScaleAtPercentageTime(1.5f), Vector3(3, 3, 3) * beyond);
}

TEST(GoalScalingTest, IntermediatesGrowThenShrinkThenSettle) {
    IntermediatesScalingAnimatingGoal goal;
    // Between the ends 1 and 2 the scale passes 1.2 at 0.3 and 1.6 at 0.7, and runs straight in
    // between: 0.15 is half of the first stretch and gives 1.1.
    goal.SetControlPoints({1, 1, 1}, {2, 2, 2});
    ExpectNear(goal.GetScaleAtPercentageTime(0.0f), {1, 1, 1});
    ExpectNear(goal.GetScaleAtPercentageTime(0.15f), {1.1f, 1.1f, 1.1f});
    ExpectNear(goal.GetScaleAtPercentageTime(0.3f), {1.2f, 1.2f, 1.2f});
    ExpectNear(goal.GetScaleAtPercentageTime(0.5f), {1.4f, 1.4f, 1.4f}); // half-way from 1.2 to 1.6
    ExpectNear(goal.GetScaleAtPercentageTime(0.7f), {1.6f, 1.6f, 1.6f});
    ExpectNear(goal.GetScaleAtPercentageTime(1.0f), {2, 2, 2});

    IntermediatesAnimationCurveScalingAnimatingGoal curved;
    curved.SetControlPoints({1, 1, 1}, {2, 2, 2});
    for (float p : {0.0f, 0.2f, 0.3f, 0.6f, 0.7f, 0.9f, 1.0f})
        ExpectNear(curved.GetScaleAtPercentageTime(p), goal.GetScaleAtPercentageTime(p));
    // A curve that is 2 throughout doubles the middle stretch: 1.4 x 2 = 2.8 at 0.5.
    curved.intermediateCurve = Engine::AnimationCurve({{0.0f, 2.0f}, {1.0f, 2.0f}});
    ExpectNear(curved.GetScaleAtPercentageTime(0.5f), {2.8f, 2.8f, 2.8f});
}

class AnimatorExtensionsTest : public ::testing::Test {
protected:
    AnimatorExtensionsTest() {
        auto controller = std::make_shared<Engine::AnimatorController>();
        Engine::AnimatorControllerLayer layer;
        Engine::AnimatorState opening;
        opening.name = "Open";
        // Half a second is four player steps of 0.125, and both numbers are exact in binary, so
        // the frame count can't drift by one.
        opening.motion = std::make_shared<Engine::AnimationClip>("Open", 0.5f, Engine::WrapMode::Default);
        Engine::AnimatorState idle;
        idle.name = "Idle";
        idle.motion = std::make_shared<Engine::AnimationClip>("Idle", 1.0f, Engine::WrapMode::Loop);
        layer.states = {idle, opening};
        controller->layers.push_back(layer);
        animator->SetRuntimeAnimatorController(controller);
    }
    // The fiber is stepped before the player, so the final step that finds the state finished adds
    // no frame. A routine that never ends gives 51 instead of hanging the test.
    int FramesUntilDone(Fibers::Routine routine) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        int frames = 0;
        while (fiber.Step()) {
            player.Step(0.125);
            if (++frames > 50) break;
        }
        return frames;
    }

    Engine::Player player;
    // Set by its initializer, after the player and before the constructor's body, which already
    // hands the controller to it.
    Engine::Animator* animator = Engine::GameObject::Create("furnace")->AddComponent<Engine::Animator>();
    const int open = Engine::Animator::StringToHash("Open");
};

TEST_F(AnimatorExtensionsTest, PlayUntilEndWaitsForTheStateAndLeavesTheEndSpeed) {
    EXPECT_EQ(FramesUntilDone(AnimatorExtensions::PlayUntilEnd(animator, open, 0, 1.0f, 0.0f)), 4);
    EXPECT_EQ(animator->speed(), 0.0f);
    player.Step(0.125);
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "frozen on the last frame";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, open);
}

TEST_F(AnimatorExtensionsTest, StartOfAnimationFreezesAndAnotherStateKeepsTheWaitGoing) {
    AnimatorExtensions::SetToStartOfAnimation(*animator, open, 0);
    EXPECT_EQ(animator->speed(), 0.0f);
    // One step as long as the whole clip: with the speed at 0 it must not move the state at all.
    player.Step(0.5);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    AnimatorExtensions::PlayFromStart(*animator, open, 0);
    EXPECT_EQ(animator->speed(), 1.0f);
    Fibers::Fiber wait(AnimatorExtensions::PlayWithNoSpeedChange(animator, open, 0),
                       Fibers::FiberBucket::Manual);
    EXPECT_TRUE(wait.Step());
    // Another state before the end: the played state never finishes.
    animator->Play("Idle", 0, 0.0f);
    // Ten steps make 1.25 seconds, well past the half second of "Open", so the wait must be
    // following that state and not the time gone by.
    for (int i = 0; i < 10; ++i) {
        player.Step(0.125);
        EXPECT_TRUE(wait.Step());
    }
}

} // namespace GoalScalingTest
