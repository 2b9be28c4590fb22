#include "platform/engine/math/AnimationCurve.h"

#include "platform/engine/math/Mathf.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>

namespace AnimationCurveTest {

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::Mathf;

std::vector<float> Times(const AnimationCurve& curve) {
    std::vector<float> times;
    for (const Keyframe& key : curve.keys())
        times.push_back(key.time);
    return times;
}

TEST(AnimationCurve, HermiteBetweenKeys) {
    // Keys (0, 0) leaving with slope 2 and (2, 4) arriving with slope -1; dt = 2, so the scaled
    // tangents are m0 = 2 * 2 = 4 and m1 = -1 * 2 = -2.
    const AnimationCurve curve{Keyframe(0, 0, 0, 2), Keyframe(2, 4, -1, 0)};
    // t = 1, s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125
    //   0.5*0 + 0.125*4 + 0.5*4 + (-0.125)*(-2) = 0.5 + 2 + 0.25 = 2.75
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.75f);
    // t = 0.5, s = 0.25: h10 = 0.015625 - 0.125 + 0.25 = 0.140625, h01 = -0.03125 + 0.1875 = 0.15625,
    //   h11 = 0.015625 - 0.0625 = -0.046875
    //   0.140625*4 + 0.15625*4 + (-0.046875)*(-2) = 0.5625 + 0.625 + 0.09375 = 1.28125
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.28125f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 4.0f);
}

TEST(AnimationCurve, EndsClampAndDegenerateCurves) {
    const AnimationCurve curve{Keyframe(1, 3, 0, 5), Keyframe(2, 7, 5, 0)};
    EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(99.0f), 7.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(Mathf::Infinity), 7.0f);

    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    const AnimationCurve single{Keyframe(4, 9, 100, 100)};
    EXPECT_FLOAT_EQ(single.Evaluate(-1.0f), 9.0f);
    EXPECT_FLOAT_EQ(single.Evaluate(4.0f), 9.0f);
    EXPECT_FLOAT_EQ(single.Evaluate(50.0f), 9.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const AnimationCurve outStep{Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5, 0, 0),
                                 Keyframe(2, 0, 0, 0)};
    EXPECT_FLOAT_EQ(outStep.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(outStep.Evaluate(0.999f), 1.0f);
    EXPECT_FLOAT_EQ(outStep.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(outStep.Evaluate(1.5f), 2.5f); // the next segment is a plain ease from 5 to 0

    const AnimationCurve inStep{Keyframe(0, 1, 0, 0), Keyframe(1, 5, Mathf::NegativeInfinity, 0)};
    EXPECT_FLOAT_EQ(inStep.Evaluate(0.75f), 1.0f);
}

TEST(AnimationCurve, Constructors) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_NEAR(linear.Evaluate(0.6f), 3.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 7.5f, 1e-5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(3.0f), 10.0f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Flat tangents: 3s^2 - 2s^3 at s = 0.25 is 0.1875 - 0.03125
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);

    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 5, 2.5f).Evaluate(3.0f), 2.5f);
    // Start and end at one time give a single key instead of a division by zero.
    const AnimationCurve point = AnimationCurve::Linear(1, 2, 1, 8);
    EXPECT_EQ(point.length(), 1);
    EXPECT_FLOAT_EQ(point.Evaluate(5.0f), 2.0f);
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
    AnimationCurve curve{Keyframe(2, 20), Keyframe(0, 0)};
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 2}));
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(-1, -10)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 99)), -1); // a key already sits at time 1
    EXPECT_EQ(Times(curve), (std::vector<float>{-1, 0, 1, 2}));
    EXPECT_FLOAT_EQ(curve[2].value, 10.0f);

    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 3);
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 1, 2, 3}));
    // Moving onto another key's time keeps the moved key's old time.
    EXPECT_EQ(curve.MoveKey(3, Keyframe(1, 31)), 3);
    EXPECT_FLOAT_EQ(curve[3].value, 31.0f);
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 1, 2, 3}));

    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_THROW(curve.RemoveKey(3), System::ArgumentOutOfRangeException);
    EXPECT_THROW((void)curve[-1], System::ArgumentOutOfRangeException);
}

} // namespace

} // namespace AnimationCurveTest
