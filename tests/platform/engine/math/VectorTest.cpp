/*
 * Checks the vector types for arithmetic, lengths, angles, equality, indexing and conversion
 * between dimensions. Float results mostly go through Near or operator==, while Equals is used
 * where an exact value is expected. The integer vector is tested mainly at the limits of int,
 * where plain C++ arithmetic would be undefined. Very short vectors recur throughout, because
 * normalising them gives zero and not a direction.
 */
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/math/Vector4.h"
#include "platform/system/Exceptions.h"

#include <climits>
#include <gtest/gtest.h>

namespace VectorTest {

namespace {

using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Engine::Vector4;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // A component that is NaN fails its comparison, so it is reported and not taken as close.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

TEST(Vector3, OperationsTable) {
    const Vector3 a(1, 2, 3);
    const Vector3 b(4, -5, 6);
    struct Case {
        // Printed on failure, since the operands are no longer visible once the row holds only the
        // result.
        const char* name;
        Vector3 actual, expected;
    };
    // Some rows by hand: the cross product is (2*6 - 3*(-5), 3*4 - 1*6, 1*(-5) - 2*4) = (27, 6,
    // -13); the unclamped blend at t = 2 is (1 + 2*3, 2 - 2*7, 3 + 2*3) = (7, -12, 9); clamping
    // (3, 4, 0) from length 5 to 2.5 halves it; projecting on (0, 5, 0) gives 15 / 25 * 5 = 3,
    // whatever the length of the normal.
    const Case cases[] = {
        {"add", a + b, {5, -3, 9}},
        {"scale by float", a * 2.0f, {2, 4, 6}},
        {"scale component-wise", Vector3::Scale(a, b), {4, -10, 18}},
        {"cross right x up is forward", Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward},
        {"cross", Vector3::Cross(a, b), {27, 6, -13}},
        {"lerp clamps t", Vector3::Lerp(a, b, 2.0f), b},
        {"lerp unclamped extrapolates", Vector3::LerpUnclamped(a, b, 2.0f), {7, -12, 9}},
        {"normalized", Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}},
        {"normalized tiny is zero", Vector3(1e-6f, 0, 0).normalized(), Vector3::zero},
        {"normalized just above the cut", Vector3(2e-5f, 0, 0).normalized(), Vector3::right},
        {"move towards partial", Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3), {3, 0, 0}},
        {"move towards arrives", Vector3::MoveTowards(Vector3::zero, {1, 0, 0}, 3), {1, 0, 0}},
        {"clamp magnitude", Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}},
        {"clamp magnitude keeps short", Vector3::ClampMagnitude({3, 4, 0}, 6), {3, 4, 0}},
        {"min", Vector3::Min(a, b), {1, -5, 3}},
        {"max", Vector3::Max(a, b), {4, 2, 6}},
        {"project", Vector3::Project({2, 3, 0}, {0, 5, 0}), {0, 3, 0}},
        {"project on zero normal", Vector3::Project({2, 3, 0}, Vector3::zero), Vector3::zero},
        {"reflect", Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}},
    };
    // The operations already ran while the table was built; the loop only compares.
    for (const Case& c : cases)
        EXPECT_TRUE(Near(c.actual, c.expected)) << c.name;

    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 12.0f);
    // sqrt(4 + 9 + 36) = 7.
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::zero, {2, 3, 6}), 7.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, {1, 1, 0}), 45.0f);
    // A zero vector has no direction. The angle is defined as 0, which avoids a division by its
    // length.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // The cross product of right and forward points down, against the given axis, and that makes
    // the sign negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f);
}

TEST(Vector3, EqualityIsApproximateButEqualsIsExact) {
    const Vector3 v(1, 1, 1);
    // A difference of about 5e-6 counts as equal for operator== but not for Equals; at 2e-5
    // operator== no longer accepts it either.
    EXPECT_TRUE(v == Vector3(1.000005f, 1, 1));
    EXPECT_FALSE(v.Equals(Vector3(1.000005f, 1, 1)));
    EXPECT_FALSE(v == Vector3(1.00002f, 1, 1));
    EXPECT_TRUE(v != Vector3(1.00002f, 1, 1));
}

TEST(Vector3, IndexingAndConversions) {
    Vector3 v(1, 2, 3);
    // The index operator gives access to the component itself, so the write has to show up in the
    // sum 1 + 2 + 7.
    v[2] = 7;
    EXPECT_EQ(v[0] + v[1] + v[2], 10.0f);
    EXPECT_THROW((void)v[3], System::IndexOutOfRangeException);
    // A negative index must be refused as well as one past the end.
    EXPECT_THROW((void)Vector2(1, 2)[-1], System::IndexOutOfRangeException);

    // The conversions are implicit: going down drops the extra components, going up fills them
    // with 0.
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_TRUE(flat.Equals({1, 2}));
    const Vector3 lifted = Vector2(4, 5);
    EXPECT_TRUE(lifted.Equals({4, 5, 0}));
    const Vector4 widened = Vector3(1, 2, 3);
    EXPECT_TRUE(widened.Equals({1, 2, 3, 0}));
    EXPECT_TRUE(Vector3(Vector4(1, 2, 3, 4)).Equals({1, 2, 3}));
}

TEST(Vector2, OperationsAndAngles) {
    EXPECT_TRUE((Vector2(2, 3) * Vector2(4, 5)).Equals({8, 15}));
    EXPECT_TRUE(Vector2(3, 4).normalized() == Vector2(0.6f, 0.8f));
    // Below the length limit the result is the zero vector, not a unit vector blown up from noise.
    EXPECT_TRUE(Vector2(0, 1e-6f).normalized().Equals(Vector2::zero));
    // The perpendicular is a quarter turn counter-clockwise, the same direction in which
    // SignedAngle counts as positive.
    EXPECT_TRUE(Vector2::Perpendicular(Vector2::right).Equals(Vector2::up));
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 10}, 4) == Vector2(0, 4));
    EXPECT_TRUE(Vector2::ClampMagnitude({0, 10}, 2) == Vector2(0, 2));

    // SmoothDamp keeps its state in velocity, so it lives outside the loop. Five seconds of frames
    // against a smoothing time of 0.2 s is ample for reaching the target.
    Vector2 velocity;
    Vector2 position;
    for (int frame = 0; frame < 300; ++frame)
        position =
            Vector2::SmoothDamp(position, {3, 4}, velocity, 0.2f, Engine::Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_TRUE(position == Vector2(3, 4));
}

TEST(Vector2Int, ArithmeticWrapsAndDivisionByZeroThrows) {
    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4), Vector2Int(4, 6));
    EXPECT_EQ(Vector2Int(1, 2) * 3, Vector2Int(3, 6));
    // Division truncates toward zero, so -7 / 2 is -3 and not -4.
    EXPECT_EQ(Vector2Int(7, -7) / 2, Vector2Int(3, -3));
    // Signed overflow is undefined in C++, so the wrap from INT_MAX to INT_MIN has to be made on
    // purpose.
    EXPECT_EQ(Vector2Int(INT_MAX, 0) + Vector2Int::right, Vector2Int(INT_MIN, 0));
    // The true quotient, 2147483648, does not fit an int, and dividing directly would be
    // undefined. It wraps back to INT_MIN.
    EXPECT_EQ(Vector2Int(INT_MIN, 0) / -1, Vector2Int(INT_MIN, 0));
    // An integer division by zero raises no C++ exception by itself, so the divisor must be
    // checked first.
    EXPECT_THROW(Vector2Int(1, 1) / 0, System::DivideByZeroException);
    // Ties go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, 3.5f}), Vector2Int(2, 4));
    // Flooring goes downwards and not toward zero, so -0.5 becomes -1.
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.5f}), Vector2Int(-1, 1));
    EXPECT_FLOAT_EQ(Vector2Int(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vector2Int(3, 4).sqrMagnitude(), 25);
    Vector2Int clamped(10, -10);
    // Clamp changes the vector in place: x comes down from 10 to 5, y up from -10 to 0.
    clamped.Clamp({0, 0}, {5, 5});
    EXPECT_EQ(clamped, Vector2Int(5, 0));
    const Vector2 asFloat = Vector2Int(2, -3);
    EXPECT_TRUE(asFloat.Equals({2, -3}));
}

TEST(Vector4, NormalizeAndLerp) {
    EXPECT_TRUE(Vector4(2, 0, 0, 0).normalized().Equals({1, 0, 0, 0}));
    EXPECT_TRUE(Vector4(1e-6f, 0, 0, 0).normalized().Equals(Vector4::zero));
    EXPECT_TRUE(Vector4::Lerp(Vector4::zero, Vector4::one, 0.25f) == Vector4(0.25f, 0.25f, 0.25f, 0.25f));
    // sqrt(1 + 4 + 4 + 16) = 5, so w counts toward the length.
    EXPECT_FLOAT_EQ(Vector4(1, 2, 2, 4).magnitude(), 5.0f);
}

} // namespace

} // namespace VectorTest
