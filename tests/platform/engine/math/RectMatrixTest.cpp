/*
 * Checks rectangles, above all which edges count as inside and how edits keep the other edges, and
 * then 4x4 matrices. The matrix tests build a transform from position, rotation and scale and hold
 * it against the same steps done directly with Quaternion and Vector3, so the two must agree on
 * order and direction. Near has one overload for vectors and one for whole matrices.
 */
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Rect.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>

namespace RectMatrixTest {

namespace {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    // Walks the flat index over all 16 elements and reports the first one that is off, so a
    // failure names a single place.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "element " << i << ": " << actual[i] << " != " << expected[i];
    }
    return ::testing::AssertionSuccess();
}

TEST(Rect, ContainsIsHalfOpenAndOverlapsIsOpen) {
    const Rect r(1, 2, 4, 3); // x 1..5, y 2..5
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The lower edges belong to the rectangle and the upper ones do not: (1, 2) is in, x = 5 or y
    // = 5 is out. Two rectangles side by side therefore never both claim a point.
    const Case cases[] = {
        {{1, 2}, true}, {{4.99f, 4.99f}, true}, {{5, 3}, false}, {{3, 5}, false}, {{0.99f, 3}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;

    // The other rectangle spans 4 to 6 on both axes, so they share the square from 4 to 5.
    EXPECT_TRUE(r.Overlaps({4, 4, 2, 2}));
    EXPECT_FALSE(r.Overlaps({5, 2, 1, 1})); // touching edges only
    EXPECT_TRUE(r.center() == Vector2(3, 3.5f));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);

    const Rect inverted(5, 5, -4, -3); // the same area given from its far corner
    // With a negative width, x would have to be at least 5 and below 1 at once, so nothing is
    // inside until the flag swaps the edges.
    EXPECT_FALSE(inverted.Contains(Vector2(3, 3)));
    EXPECT_TRUE(inverted.Contains(Vector3(3, 3, 0), true));
    EXPECT_FALSE(inverted.Overlaps(r));
    EXPECT_TRUE(inverted.Overlaps(r, true));
}

TEST(Rect, MovingAnEdgeKeepsTheOtherOne) {
    Rect r(0, 0, 10, 10);
    // Raising the left edge from 0 to 4 leaves the right one at 10, so the width shrinks to 6.
    r.SetXMin(4);
    EXPECT_EQ(r, Rect(4, 0, 6, 10));
    r.SetYMax(3);
    EXPECT_EQ(r, Rect(4, 0, 6, 3));
    // Centring moves the rectangle and keeps its 6 by 3 size: the corner is 0 - 3 and 0 - 1.5.
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-3, -1.5f, 6, 3));
    EXPECT_TRUE(Rect::NormalizedToPoint(r, {0.5f, 1}) == Vector2(0, 1.5f));
    // x gives (3 + 3) / 6 = 1; y gives (5 + 1.5) / 3, about 2.17, and is cut to 1.
    EXPECT_TRUE(Rect::PointToNormalized(r, {3, 5}) == Vector2(1, 1)); // clamped
}

TEST(Matrix4x4, TRSTransformsPointsAndVectors) {
    const Vector3 position(1, 2, 3);
    const Quaternion rotation = Quaternion::Euler(10, 70, -30);
    const Vector3 scale(2, 0.5f, 3);
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 p(0.3f, -4, 2);
    // Scale comes first, then rotation, then translation. With an uneven scale and a turn about
    // all three axes, any other order would give a different point.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), rotation * Vector3::Scale(scale, p) + position));
    // MultiplyPoint also divides by w, which is 1 for this kind of matrix, so both must agree.
    EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p)));
    // A direction has no place, so the translation is left out.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(m.GetPosition(), position));
    EXPECT_TRUE(Near(m.lossyScale(), scale));
    // Compared by angle, since the rotation read back may carry the opposite sign.
    EXPECT_LT(Quaternion::Angle(m.rotation(), rotation), 0.05f);
    // The rightmost matrix acts first, so the product reads in the reverse of the order of the
    // steps.
    EXPECT_TRUE(
        Near(Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale), m));
    EXPECT_FLOAT_EQ(m.determinant(), 3.0f); // rotations keep volume: 2 * 0.5 * 3
}

TEST(Matrix4x4, InverseUndoesAndSingularGivesZero) {
    const Matrix4x4 m = Matrix4x4::TRS({5, -1, 2}, Quaternion::Euler(33, 12, 80), {1.5f, 2, 0.25f});
    EXPECT_TRUE(Near(m * m.inverse(), Matrix4x4::identity));
    EXPECT_TRUE(Near(m.inverse() * m, Matrix4x4::identity));
    const Vector3 p(7, 8, 9);
    // Wider tolerance, since two transforms with rounding follow each other on larger coordinates.
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f));
    // Flattening y makes the determinant 0. No inverse exists, and the zero matrix comes back in
    // its place without an exception.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    EXPECT_TRUE(Near(m.transpose().transpose(), m));
}

TEST(Matrix4x4, ProjectivePointsAndIndexing) {
    Matrix4x4 m = Matrix4x4::identity;
    m.SetRow(3, Vector4(0, 0, 1, 0)); // w = z
    // w takes the value of z, here 2, so (2, 4, 2) is halved.
    EXPECT_TRUE(Near(m.MultiplyPoint({2, 4, 2}), {1, 2, 1}));
    EXPECT_TRUE(Near(m.MultiplyPoint({2, 4, 0}), {2, 4, 0})); // w = 0: left undivided, not NaN
    // The call operator takes row, then column: the 1 written into row 3 is also the w of column
    // 2.
    EXPECT_EQ(m(3, 2), 1.0f);
    EXPECT_EQ(m.GetColumn(2).w, 1.0f);
    // The cast to void discards the value, as only the exception matters. 4 and 16 are the first
    // indices past the end.
    EXPECT_THROW((void)m(4, 0), System::IndexOutOfRangeException);
    EXPECT_THROW((void)m[16], System::IndexOutOfRangeException);
}

} // namespace

} // namespace RectMatrixTest
