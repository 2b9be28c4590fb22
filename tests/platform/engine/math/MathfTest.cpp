/*
 * Checks the scalar helpers: rounding, wrapping, angles, interpolation, damping and powers of two.
 * Functions with many edge cases are run from tables whose rows give the input and the expected
 * results, and SCOPED_TRACE names the failing input. The damping test differs in that it steps a
 * simulation frame by frame, feeding value and velocity back into the next call.
 */
#include "platform/engine/math/Mathf.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace MathfTest {

namespace {

using Engine::Mathf;

// Adding a half and truncating would turn 2.5 into 3, but ties go to the even neighbour, 2.
// Converting a float beyond the int range is undefined in C++, so the huge and infinite rows need
// explicit saturation to INT_MAX or INT_MIN.
TEST(Mathf, RoundingGoesHalfToEvenAndSaturates) {
    struct Case {
        float in;
        int round, floor, ceil;
    };
    const Case cases[] = {
        {0.5f, 0, 0, 1},
        {1.5f, 2, 1, 2},
        {2.5f, 2, 2, 3},
        {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1},
        {-2.5f, -2, -3, -2},
        {2.4f, 2, 2, 3},
        {-2.6f, -3, -3, -2},
        {1e20f, INT_MAX, INT_MAX, INT_MAX},
        {-1e20f, INT_MIN, INT_MIN, INT_MIN},
        {Mathf::Infinity, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
    }
    // NaN lies on neither side of the range, so it gets 0 and not one of the limits.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::FloorToInt(std::nanf("")), 0);
    EXPECT_FLOAT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Round(3.5f), 4.0f);
}

// Repeat measures from the start of the period that holds t: -1 lies in the period from -3 to 0, 2
// past its start. PingPong repeats over twice the length and folds the second half back, length -
// |x - length|. Repeat therefore never returns the length itself (6 gives 0), while PingPong does
// reach it.
TEST(Mathf, RepeatAndPingPongWrapNegativeTimes) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    const Case cases[] = {
        {7.0f, 3.0f, 1.0f, 1.0f},  // pingpong: repeat(7, 6) = 1
        {-1.0f, 3.0f, 2.0f, 1.0f}, // repeat(-1, 6) = 5 -> 3 - |5 - 3|
        {-3.0f, 3.0f, 0.0f, 3.0f}, // repeat(-3, 6) = 3 -> the far end
        {4.5f, 3.0f, 1.5f, 1.5f},  // repeat(4.5, 6) = 4.5 -> 3 - 1.5
        {6.0f, 3.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
    // The raw difference is 340 degrees, and going back 20 is shorter.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // 1080 is three whole turns and counts as 0.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(1080.0f, 90.0f), 90.0f);
    // Half a turn is equally long both ways, and the positive sign is the one expected.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, -190.0f), 170.0f);
    // The result runs on from the start angle and is not wrapped: 350 + 0.5 * 20 = 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f); // t clamped to 1
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(Mathf, SignLerpsAndMoveTowards) {
    // Zero counts as positive, negative zero included, so Sign never returns 0 for these inputs.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
    // A reversed range works too: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f); // no division by zero
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // Only 2 remain and the step is 3, so it lands on the target and does not pass it.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -1.0f), -1.0f); // a negative step moves away
    // 10 * (3t^2 - 2t^3) at t = 0.25: 10 * (0.1875 - 0.03125)
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

// The tolerance grows with the operands: a gap near 5e-4 passes at 1000, while 1e-5 is too much at
// 1. Against 0 there is no magnitude to scale with, so the 1e-7 that passes beside 1 fails there.
TEST(Mathf, ApproximatelyIsRelativeAndTightNearZero) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0005f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // 300 frames of 1/60 s make five seconds. SmoothDamp updates velocity through the reference,
    // so the same variable has to go into each call of one motion.
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // Asserting both bounds in every frame catches a brief overshoot that the final value
        // would hide.
        ASSERT_GE(value, previous) << frame;
        ASSERT_LE(value, 10.0f) << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);

    // Capped at 2 units per second, one second covers little more than 2 units.
    float capped = 0.0f;
    float cappedVelocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        capped = Mathf::SmoothDamp(capped, 100.0f, cappedVelocity, 0.3f, 2.0f, 1.0f / 60.0f);
    // The lower bound shows that the cap slows the motion without stopping it.
    EXPECT_GT(capped, 1.0f);
    EXPECT_LT(capped, 2.5f);

    // Sitting on the target with a paused clock keeps a finite velocity.
    float still = 0.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, still, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(still, 0.0f);
}

TEST(Mathf, PowersOfTwo) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
    EXPECT_EQ(Mathf::NextPowerOfTwo(8), 8);
    // 5 is 1 away from 4 and 3 away from 8; 7 is nearer to 8.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    // Zero needs its own check, since the usual test n & (n - 1) == 0 holds for it as well.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
}

} // namespace

} // namespace MathfTest
