/*
 * Runs the animation routines frame by frame and compares what they report with values worked out
 * by hand. Each test sets `frames.deltaTime`, starts a routine on a Manual fiber and steps it
 * itself, so the number of steps and the factor at each one are repeatable. Callback routines are
 * checked through the recorded `calls`, transform routines through the object they move. Failures
 * are expected from a step, not from creating or starting the routine.
 */
#include "core/fibers/FiberAnimation.h"

#include "platform/engine/core/GameObject.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <cmath>

namespace FiberAnimationTest {

using namespace Fibers;
using namespace FiberTests;
using Engine::AnimationCurve;
using Engine::Vector3;

namespace {

class FiberAnimationTest : public FiberTest {
protected:
    void TearDown() override {
        // The flag is static, so one left set by a test that failed early would make the next
        // test's animation run in a single step.
        FiberAnimation::SetFastForwardNextAnimation(false);
        FiberTest::TearDown();
    }

    // Steps `routine` to its end; returns the step count.
    int Run(Routine routine, int limit = 1000) {
        Fiber fiber(FiberBucket::Manual);
        fiber.Start(std::move(routine));
        // Starts at 1 because the last Step, the one returning false, is not counted in the loop:
        // five true steps and a false one give 6. A routine that does not end returns limit + 1,
        // so the caller's check fails instead of hanging.
        int steps = 1;
        while (fiber.Step()) {
            if (++steps > limit) break;
        }
        return steps;
    }

    // Grows across runs until a test clears it. The function from Record holds `this`, so it must
    // not outlive the fixture.
    std::vector<float> calls;
    std::function<void(float)> Record() {
        return [this](float f) { calls.push_back(f); };
    }
};

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
    // Leaves this helper on a size mismatch, before the loop could index past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << "call " << i;
}

TEST_F(FiberAnimationTest, LinearFactorsAndStepCounts) {
    frames.deltaTime = 0.25f;
    EXPECT_EQ(Run(FiberAnimation::Animate(1, Record())), 6);
    // The factor is elapsed time over duration, starting at 0. The fifth step reaches 1, and the
    // sixth makes a closing call with 1 and ends, so 1 comes twice.
    ExpectNear(calls, {0, 0.25f, 0.5f, 0.75f, 1, 1});
    calls.clear();
    frames.deltaTime = 0.05f;
    Run(FiberAnimation::Animate(0, Record())); // the default 0.25 s
    // 0.25 s in frames of 0.05 s gives calls after 0 to 5 frames, six in all, plus the closing
    // one.
    EXPECT_EQ(calls.size(), 7u);
    EXPECT_NEAR(calls[1], 0.2f, 1e-5f);
}

TEST_F(FiberAnimationTest, CurveIsStretchedToTheDurationOrPlayedAtItsLength) {
    const AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 10); // value 5 per second
    frames.deltaTime = 0.5f;
    // Duration 0 plays the curve at its own 2 s, so a 0.5 s frame adds 2.5. Below, a duration of 1
    // squeezes it: 0.25 of the duration reads the curve at 0.5 s, which is 2.5 again.
    EXPECT_EQ(Run(FiberAnimation::Animate(0, curve, Record(), false)), 6);
    ExpectNear(calls, {0, 2.5f, 5, 7.5f, 10, 10});
    calls.clear();
    frames.deltaTime = 0.25f;
    EXPECT_EQ(Run(FiberAnimation::Animate(1, curve, Record(), false)), 6);
    ExpectNear(calls, {0, 2.5f, 5, 7.5f, 10, 10});
}

TEST_F(FiberAnimationTest, ClampedDeltaTime) {
    frames.deltaTime = 0.5f;
    Run(FiberAnimation::Animate(0.1f, std::nullopt, Record(), true));
    // The 0.5 s frame counts as 0.0333 s, which is 0.333 of the 0.1 s duration. Unclamped, the
    // first frame would already pass the end. A cap of exactly 1/30 s would miss the 1e-5
    // tolerance.
    ExpectNear(calls, {0, 0.333f, 0.666f, 0.999f, 1});
}

TEST_F(FiberAnimationTest, FastForwardRunsInOneStepOnce) {
    frames.deltaTime = 0.25f;
    FiberAnimation::SetFastForwardNextAnimation(true);
    EXPECT_EQ(Run(FiberAnimation::Animate(1, Record())), 1);
    // The same six calls as at normal speed, made without yielding between them; the flag is used
    // up by this one run.
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_FALSE(FiberAnimation::FastForwardNextAnimation());
    calls.clear();
    EXPECT_EQ(Run(FiberAnimation::Animate(1, Record())), 6);
}

TEST_F(FiberAnimationTest, FastForwardEndsWhenFramesDoNotAdvance) {
    // Time that stands still or runs backwards would never reach the duration, so a loop without
    // yields could not end. Only the first and the closing call are made.
    for (float dt : {0.0f, -0.1f}) {
        calls.clear();
        frames.deltaTime = dt;
        FiberAnimation::SetFastForwardNextAnimation(true);
        EXPECT_EQ(Run(FiberAnimation::Animate(1, Record())), 1) << dt;
        ExpectNear(calls, {0, 1});
    }
}

TEST_F(FiberAnimationTest, MissingCallbackFailsTheStep) {
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(FiberAnimation::Animate(1, nullptr));
    // Animate and Start only set the routine up; its body first runs, and throws, here.
    EXPECT_THROW(fiber.Step(), System::NullReferenceException);
}

TEST_F(FiberAnimationTest, TransformRoutines) {
    auto* object = Engine::GameObject::Create("animated");
    Engine::Transform* t = object->transform();
    frames.deltaTime = 0.5f;
    // Overshoots to 1.2 in the middle and comes back.
    AnimationCurve overshoot({Engine::Keyframe(0, 0), Engine::Keyframe(0.5f, 1.2f), Engine::Keyframe(1, 1)});
    std::vector<float> xs;
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(FiberAnimation::MoveLocalTransform(t, Vector3(0, 0, 0), Vector3(10, 0, 0), overshoot, 1));
    while (fiber.Step())
        xs.push_back(t->localPosition().x);
    xs.push_back(t->localPosition().x);
    // The second frame is at factor 0.5, where the curve gives 1.2, so x is 0 + 10 * 1.2 = 12.
    // Clamping the factor to 1 would give 10.
    EXPECT_NEAR(xs[1], 12.0f, 1e-4f);
    EXPECT_NEAR(xs.back(), 10.0f, 1e-4f);

    Run(FiberAnimation::ScaleTransform(t, Vector3(1, 1, 1), Vector3(3, 3, 3), std::nullopt, 1));
    EXPECT_NEAR(t->localScale().y, 3.0f, 1e-5f);
    Run(FiberAnimation::RotateTransform(t, Vector3(0, 0, 0), Vector3(0, 0, 90), std::nullopt, 1));
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-3f);
    Run(FiberAnimation::RotateTransform(t, Engine::Quaternion::identity, Engine::Quaternion::Euler(0, 0, 45),
                                        std::nullopt, 1));
    EXPECT_NEAR(t->localEulerAngles().z, 45.0f, 1e-3f);
    Run(FiberAnimation::MoveTransform(t, Vector3(0, 0, 0), Vector3(0, 4, 0), std::nullopt, 1));
    EXPECT_NEAR(t->position().y, 4.0f, 1e-5f);
    Engine::Object::DestroyImmediate(object);
}

TEST_F(FiberAnimationTest, ShakeReturnsToItsPositionHoweverItEnds) {
    auto* object = Engine::GameObject::Create("shaken");
    Engine::Transform* t = object->transform();
    t->SetLocalPosition(Vector3(1, 2, 0));
    frames.deltaTime = 0.1f;
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(FiberAnimation::ShakeDecreasingLocalPosition(t, 1, 5, 20, 0.3f));
    fiber.Step();
    fiber.Step();
    EXPECT_GT((t->localPosition() - Vector3(1, 2, 0)).magnitude(), 0.01f); // shaking
    // Cuts the shake off halfway, so the position can only come back through clean-up that also
    // runs on termination.
    fiber.Terminate();
    EXPECT_TRUE(t->localPosition() == Vector3(1, 2, 0));

    // One step of the plain shake: factor 0.5 of a linear curve gives the formula's offset.
    frames.deltaTime = 0.5f;
    Fiber plain(FiberBucket::Manual);
    plain.Start(FiberAnimation::ShakeLocalPosition(t, Vector3(0, 0, 0), std::nullopt, 1, 2, 3, 0.5f));
    plain.Step();
    plain.Step();
    // The second step is at 0.5 of the 1 s duration. The base is zero, so the position is the bare
    // offset: x = 2 * sin(2.0) * 0.5, about 0.909, and y = 2 * cos(1.4) * 0.5, about 0.170.
    const float f = 0.5f;
    EXPECT_NEAR(t->localPosition().x, 2 * (std::sin(3 * f + 0.5f) * f), 1e-5f);
    EXPECT_NEAR(t->localPosition().y, 2 * (std::cos(0.5f + 3 * f * 0.6f) * f), 1e-5f);
    while (plain.Step()) {
    }
    EXPECT_TRUE(t->localPosition() == Vector3(0, 0, 0));
    Engine::Object::DestroyImmediate(object);
}

TEST_F(FiberAnimationTest, DestroyedTransformFailsTheStep) {
    auto* object = Engine::GameObject::Create("gone");
    // Taken while the transform still exists, so the routine starts with a reference whose target
    // has gone since.
    FiberAnimation::TransformRef ref(object->transform());
    Engine::Object::DestroyImmediate(object);
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(FiberAnimation::ScaleTransform(ref, Vector3(), Vector3(1, 1, 1), std::nullopt, 1));
    EXPECT_THROW(fiber.Step(), System::NullReferenceException);
}

TEST(AnimationCurveExtensionTest, DurationAndNormalized) {
    EXPECT_EQ(AnimationCurveExtension::Duration(AnimationCurve()), 0.0f);
    const AnimationCurve curve = AnimationCurve::Linear(0, 0, 4, 8);
    EXPECT_EQ(AnimationCurveExtension::Duration(curve), 4.0f);
    // 0.5 of the 4 s length is time 2, where a line rising 2 per second gives 4.
    EXPECT_NEAR(AnimationCurveExtension::EvaluateNormalized(curve, 0.5f), curve.Evaluate(2), 1e-6f);
    EXPECT_NEAR(AnimationCurveExtension::EvaluateNormalized(curve, 0.5f), 4.0f, 1e-5f);
}

} // namespace

} // namespace FiberAnimationTest
