/*
 * Checks rotations mostly by what they do to vectors, since a quaternion and its negation describe
 * the same rotation but compare as different. Where two rotations are compared directly,
 * Quaternion::Angle ignores that sign, operator== allows a small error, and Equals is kept for
 * results that must be exactly the identity. Angles are in degrees throughout. The tests cover
 * Euler conversion both ways, composition, interpolation and rotations built from directions.
 */
#include "platform/engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace QuaternionTest {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    // Written as "within tolerance" so that a NaN component, for which the comparison is false,
    // counts as a failure.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // The single-axis rows fix the direction of turning: +90 about z takes right to up, about y
    // forward to right, about x forward to down. The two-axis rows then tell the order apart.
    const Case cases[] = {
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        // Order matters: x before y keeps a pitched-down forward pointing down...
        {{90, 90, 0}, Vector3::forward, Vector3::down},
        // ...and z before y turns right into up, which the yaw then leaves alone.
        {{0, 90, 90}, Vector3::right, Vector3::up},
        {{0, 0, -90}, Vector3::up, Vector3::right},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
    }
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Angles come back in [0, 360): -30 reads as 330, and 725 loses two turns and reads as 5. The
    // x values stay on this side of the poles, where the angles are unique.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}}, {{10, 200, 350}, {10, 200, 350}}, {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},   {{0, 0, 725}, {0, 0, 5}},         {{80, 120, 170}, {80, 120, 170}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 angles = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_TRUE(Near(angles, c.out, 1e-3f)) << c.in.x << ", " << c.in.y << ", " << c.in.z;
    }
    // Past the pole the same rotation reads back with x folded into [-90, 90].
    const Quaternion pastPole = Quaternion::Euler(100, 0, 0);
    // Pitching by 100 equals pitching by 80 with y and z both turned by 180.
    EXPECT_TRUE(Near(pastPole.eulerAngles(), {80, 180, 180}, 1e-3f));
    // Reading the angles and rebuilding the rotation must lead back to the start, even though the
    // angles themselves changed.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(pastPole.eulerAngles()), pastPole), 0.01f);
    // At the pole y and z share an axis: the angles differ but the rotation is the same (possibly
    // as the negated quaternion, which operator== tells apart and Angle does not).
    const Quaternion pole = Quaternion::Euler(90, 30, 40);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(pole.eulerAngles()), pole), 0.01f);
    // The vector has three different non-zero components, so a leftover turn about any coordinate
    // axis would move it.
    EXPECT_TRUE(Near(Quaternion::Euler(pole.eulerAngles()) * Vector3(1, 2, 3), pole * Vector3(1, 2, 3)));
    EXPECT_NEAR(pole.eulerAngles().x, 90.0f, 1e-2f);
}

TEST(Quaternion, CompositionInverseAndAngleAxis) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 50, 60);
    const Vector3 v(1, 2, 3);
    // In a product the right-hand rotation acts first, the same order as applying b and then a to
    // the vector.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));
    EXPECT_TRUE(a * Quaternion::Inverse(a) == Quaternion::identity);
    EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::up) == Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Quaternion::AngleAxis(90, {0, 5, 0}) == Quaternion::Euler(0, 90, 0)); // axis normalised
    // A zero axis has no direction to turn about, so the result is exactly the identity and not
    // NaN.
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero).Equals(Quaternion::identity));
    EXPECT_FALSE(a == b);

    float angle = 0;
    Vector3 axis;
    // ToAngleAxis writes both results through its parameters. The axis went in with length sqrt(2)
    // and comes back with length 1.
    Quaternion::AngleAxis(70, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
}

TEST(Quaternion, AngleAndInterpolation) {
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0, 30)), 30.0f, 1e-2f);
    // Compared exactly: a rotation against itself must give 0, without a small angle left over
    // from rounding.
    EXPECT_EQ(Quaternion::Angle(quarter, quarter), 0.0f);
    EXPECT_TRUE(Quaternion::Slerp(Quaternion::identity, quarter, 0.5f) == Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Quaternion::Slerp(Quaternion::identity, quarter, 2.0f) == quarter);
    // Unclamped, t = 2 carries on past the target: twice 90 degrees is 180.
    EXPECT_TRUE(Quaternion::SlerpUnclamped(Quaternion::identity, quarter, 2.0f) ==
                Quaternion::Euler(0, 180, 0));
    // Halfway, a normalised straight blend meets the spherical one by symmetry, so both can be
    // held to 45 degrees. At other values of t they would differ slightly.
    EXPECT_TRUE(Quaternion::Lerp(Quaternion::identity, quarter, 0.5f) == Quaternion::Euler(0, 45, 0));
    // The same rotation written with all signs flipped still blends along the short arc.
    const Quaternion flipped(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    // The dot product with the identity is negative here, so one side must be negated before
    // blending or the path would run the long way round. Comparing rotated vectors keeps the sign
    // of the result out of the check.
    EXPECT_TRUE(Near(Quaternion::Slerp(Quaternion::identity, flipped, 0.5f) * Vector3::forward,
                     Quaternion::Euler(0, 45, 0) * Vector3::forward));
    // The step of 30 is smaller than the 90 degrees to go, so exactly the step is turned.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity,
                                  Quaternion::RotateTowards(Quaternion::identity, quarter, 30.0f)),
                30.0f, 1e-2f);
}

TEST(Quaternion, LookAndFromToRotations) {
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::right) * Vector3::up, Vector3::up));
    // A zero direction faces nowhere, and the answer is the identity.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero).Equals(Quaternion::identity));
    // Looking straight along the up vector still faces that way.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));
    // The target has length 3; only its direction counts.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right, {0, 3, 0}) * Vector3::right, Vector3::up));
    // Opposite vectors also have a zero cross product, and any perpendicular axis serves for the
    // half turn. The test therefore checks where the vector ends up, not the axis.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::right, Vector3::left) * Vector3::right, Vector3::left));
}

} // namespace

} // namespace QuaternionTest
