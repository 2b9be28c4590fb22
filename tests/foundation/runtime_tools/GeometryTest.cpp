/*
 * Checks the geometry helpers with small inputs whose results can be worked out by hand.
 * MeshBuilder gets the largest share: it gathers vertices, texture coordinates, colours and
 * triangle indices in parallel lists, and each added shape or combined builder has to shift its
 * indices past the vertices already there. The remaining tests cover curves, angles, averages,
 * rectangles and sort comparers, mostly at edges such as zero length, empty input and the limits
 * of an integer.
 */
#include "foundation/runtime_tools/Bezier.h"
#include "foundation/runtime_tools/MathExtensions.h"
#include "foundation/runtime_tools/MeshBuilder.h"
#include "foundation/runtime_tools/RectExtensions.h"
#include "foundation/runtime_tools/RectUtils.h"
#include "foundation/runtime_tools/SortUtils.h"
#include "foundation/runtime_tools/Vector2Extensions.h"
#include "platform/engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace GeometryTest {

using Engine::Color;
using Engine::Matrix4x4;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using KorvaneModules::RuntimeTools::Bezier;
using KorvaneModules::RuntimeTools::RectUtils;
using KorvaneModules::RuntimeTools::SortUtils;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Transformed and interpolated floats are compared per axis with a tolerance of 0.00001, because
// exact equality would be too strict for them.
MATCHER_P3(Vec3Near, x, y, z, "") {
    return std::abs(arg.x - x) < 1e-5f && std::abs(arg.y - y) < 1e-5f && std::abs(arg.z - z) < 1e-5f;
}

const Rect kUnitUV{0.0f, 0.0f, 1.0f, 1.0f};
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

} // namespace

TEST(MeshBuilder, QuadsAppendCornersUVsAndOffsetIndices) {
    MeshBuilder builder;
    builder.AddQuad(Matrix4x4::identity, {1, 1}, kUnitUV, kRed, false);
    EXPECT_THAT(builder.vertices,
                ElementsAre(Vec3Near(-1, -1, 0), Vec3Near(1, -1, 0), Vec3Near(1, 1, 0), Vec3Near(-1, 1, 0)));
    // The corners run counter-clockwise from the lower left. With the flag false the triangles go
    // round the other way, and with true they follow the corner order, as the second quad shows.
    EXPECT_THAT(builder.triangles, ElementsAre(0, 2, 1, 0, 3, 2));

    builder.AddQuad(Matrix4x4::identity, {1, 1}, Rect{0.5f, 0.25f, 0.5f, 0.5f}, kBlue, true);
    // Skips the first quad's six indices. Four vertices were already stored, so the second quad's
    // indices start at 4.
    EXPECT_THAT(std::vector<std::int32_t>(builder.triangles.begin() + 6, builder.triangles.end()),
                ElementsAre(4, 5, 6, 4, 6, 7));
    EXPECT_EQ(builder.uvs[4], Vector2(0.5f, 0.25f));
    // The third corner is the upper right, which takes the rectangle's far edge: 0.5 + 0.5 = 1 and
    // 0.25 + 0.5 = 0.75.
    EXPECT_EQ(builder.uvs[6], Vector2(1.0f, 0.75f));
    EXPECT_EQ(builder.colors.size(), 8u);
    EXPECT_EQ(builder.colors[7], kBlue);

    // Size is the half-extent, and the world matrix applies afterwards.
    MeshBuilder moved;
    moved.AddQuad(Matrix4x4::Translate({10, 0, 5}), {2, 3}, kUnitUV, kRed, false);
    // The lower-left corner is (-2, -3) before the move, and adding (10, 0, 5) gives (8, -3, 5).
    EXPECT_THAT(moved.vertices[0], Vec3Near(8, -3, 5));
    EXPECT_THAT(moved.vertices[2], Vec3Near(12, 3, 5));
}

TEST(MeshBuilder, InsetQuadBuildsAFrame) {
    MeshBuilder builder;
    builder.AddQuad(Matrix4x4::identity, {1, 1}, kUnitUV, kRed, false);
    builder.AddInsetQuad(Matrix4x4::identity, {2, 2}, kUnitUV, kRed, kBlue, 0.5f, false);
    // The plain quad comes first so that the frame starts at a non-zero offset. Its 4 vertices are
    // followed by an outer ring at 4 to 7 and an inner ring at 8 to 11.
    ASSERT_EQ(builder.vertices.size(), 12u);
    EXPECT_THAT(builder.vertices[4], Vec3Near(-2, -2, 0));
    // The inner ring is the outer one scaled by the factor: 2 * 0.5 = 1.
    EXPECT_THAT(builder.vertices[8], Vec3Near(-1, -1, 0));
    EXPECT_EQ(builder.colors[4], kBlue); // outer ring in the edge colour
    EXPECT_EQ(builder.colors[8], kRed);
    EXPECT_EQ(builder.uvs[8], builder.uvs[4]);
    // 6 indices come from the quad and 30 from the frame, which is ten triangles.
    ASSERT_EQ(builder.triangles.size(), 36u);
    EXPECT_THAT(std::vector<std::int32_t>(builder.triangles.begin() + 6, builder.triangles.begin() + 12),
                ElementsAre(4, 8, 9, 4, 9, 5));

    MeshBuilder collapsed;
    collapsed.AddInsetQuad(Matrix4x4::identity, {1, 1}, kUnitUV, kRed, kBlue, 0.0f, true);
    // A factor of 0 shrinks the inner ring to the centre point. The builder was empty, so its
    // indices match the static table for the true flag without any shift.
    EXPECT_THAT(collapsed.vertices[5], Vec3Near(0, 0, 0));
    EXPECT_THAT(collapsed.triangles, ElementsAreArray(MeshBuilder::insetQuadTriangles[1]));
}

TEST(MeshBuilder, CombineShiftsIndicesAndHandlesItself) {
    MeshBuilder a;
    MeshBuilder b;
    a.AddQuad(Matrix4x4::identity, {1, 1}, kUnitUV, kRed, false);
    b.AddQuad(Matrix4x4::Translate({5, 0, 0}), {1, 1}, kUnitUV, kBlue, false);
    a.Combine(b);
    EXPECT_EQ(a.vertices.size(), 8u);
    // The second builder's indices 0, 2, 1 become 4, 6, 5, because the first one already held 4
    // vertices.
    EXPECT_THAT(a.triangles, ElementsAre(0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6));
    EXPECT_EQ(a.colors[4], kBlue);

    // Source and target are the same object, so the lists grow while they are being read. The copy
    // has to cover just the elements present at the start. The last index was 6, and a shift by
    // the 8 old vertices gives 14.
    a.Combine(a);
    EXPECT_EQ(a.vertices.size(), 16u);
    EXPECT_EQ(a.triangles.size(), 24u);
    EXPECT_EQ(a.triangles[23], 14);

    MeshBuilder all;
    all.Combine(std::vector<MeshBuilder>{b, b});
    // The same quad is added twice, and its last index 2 moves by 4 in the second copy.
    EXPECT_EQ(all.triangles.back(), 6);
}

TEST(MeshBuilder, TransformApplyAndClear) {
    MeshBuilder builder;
    builder.AddQuad(Matrix4x4::identity, {1, 1}, kUnitUV, kRed, false);
    builder.TransformVertices(Matrix4x4::Scale({2, 2, 2}));
    EXPECT_THAT(builder.vertices[2], Vec3Near(2, 2, 0));

    // The mesh refuses indices past its vertices, so this also shows the vertices came first.
    Engine::Mesh mesh;
    builder.ApplyToMesh(mesh);
    EXPECT_EQ(mesh.vertexCount(), 4);
    EXPECT_THAT(mesh.triangles(), ElementsAre(0, 2, 1, 0, 3, 2));
    EXPECT_EQ(mesh.uv().size(), 4u);
    EXPECT_EQ(mesh.colors().size(), 4u);

    builder.Clear();
    EXPECT_TRUE(builder.vertices.empty() && builder.uvs.empty() && builder.colors.empty() &&
                builder.triangles.empty());
    EXPECT_EQ(mesh.vertexCount(), 4); // the mesh got copies
}

TEST(Bezier, CurvesAndThePerpendicularControlPoint) {
    const Vector3 from{0, 0, 0};
    const Vector3 to{4, 0, 0};
    // One control point gives a quadratic curve. At 0.5 the weights are 0.25, 0.5 and 0.25, so y
    // is 0.5 * 2 = 1.
    EXPECT_THAT(Bezier::CalculateBezierPoint(from, to, Vector3{2, 2, 0}, 0.5f), Vec3Near(2, 1, 0));
    // Two control points give a cubic curve. Both controls weigh 0.375 at the middle, so y is 2 *
    // 0.375 * 3 = 2.25.
    EXPECT_THAT(Bezier::CalculateBezierPoint(from, to, Vector3{0, 3, 0}, Vector3{4, 3, 0}, 0.5f),
                Vec3Near(2, 2.25f, 0));
    EXPECT_THAT(Bezier::CalculateBezierPoint(from, to, Vector3{2, 2, 0}, 2.0f),
                Vec3Near(8, -8, 0)); // t not clamped

    // Clockwise quarter turn of +x is -y.
    EXPECT_THAT(Bezier::GetPerpendicularControlPoint(from, to, 2.0f, 1.0f), Vec3Near(0, -2, 0));
    EXPECT_THAT(Bezier::GetPerpendicularControlPoint(from, to, 2.0f, -1.0f), Vec3Near(0, 2, 0));
    // The offset (0, -2, 0) is added to both end points to form the two controls of a cubic, so y
    // is 2 * 0.375 * -2 = -1.5.
    EXPECT_THAT(Bezier::CalculateBezierPoint(from, to, 2.0f, 1.0f, 0.5f), Vec3Near(2, -1.5f, 0));

    // Equal points: no offset, so the arc is a straight line.
    EXPECT_THAT(Bezier::GetPerpendicularControlPoint(to, to, 2.0f, 1.0f), Vec3Near(0, 0, 0));
    // With a zero offset the controls coincide with the end points. The curve stays on the line
    // but does not move evenly: at 0.25 the end point and its control weigh 0.015625 + 0.140625,
    // and 4 times that is 0.625, not 1.
    EXPECT_THAT(Bezier::CalculateBezierPoint(from, Vector3{0, 4, 0}, 0.0f, 1.0f, 0.25f),
                Vec3Near(0, 0.625f, 0));
}

TEST(MathExtensions, DirectionToDegreesAndAverages) {
    EXPECT_EQ(MathExtensions::DirectionToDegrees({1, 0}), 0.0f);
    EXPECT_NEAR(MathExtensions::DirectionToDegrees({0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(MathExtensions::DirectionToDegrees({0, -1}), 270.0f, 1e-4f);
    EXPECT_NEAR(MathExtensions::DirectionToDegrees({-1, 0}), 180.0f, 1e-4f);
    // A direction just below the positive x axis has a tiny negative angle, about -0.0057 degrees.
    // It has to wrap to slightly under 360 without reaching it.
    const float nearlyFull = MathExtensions::DirectionToDegrees({1, -0.0001f});
    EXPECT_GT(nearlyFull, 359.99f);
    EXPECT_LT(nearlyFull, 360.0f);

    // The sum of integers is divided as a float, so the result is about 2.33 and not 2.
    EXPECT_EQ(MathExtensions::Average(std::vector<int>{1, 2, 4}), 7.0f / 3.0f);
    EXPECT_EQ(MathExtensions::Average(std::deque<float>{0.5f, 1.5f}), 1.0f);
    // An empty list gives NaN without throwing, so callers that may pass one have to test for it.
    EXPECT_TRUE(std::isnan(MathExtensions::Average(std::vector<float>{})));
}

TEST(VectorAndRectHelpers, AspectNormalCornersAndBounds) {
    // A zero height would mean dividing by zero, and the answer is 0 instead.
    EXPECT_EQ(Vector2Extensions::Aspect({3, 0}), 0.0f);
    EXPECT_EQ(Vector2Extensions::Aspect({3, 2}), 1.5f);
    EXPECT_EQ(Vector2Extensions::GetNormal({2, 0}), Vector2(0, 1));
    // A vector this short has no usable direction, so the result is the zero vector and not a unit
    // normal.
    EXPECT_EQ(Vector2Extensions::GetNormal({0.000001f, 0}), Vector2(0, 0));

    // The values are x, y, width and height, and y grows upward: the top is 2 + 4 = 6 and the
    // right edge 1 + 3 = 4.
    const Rect r{1, 2, 3, 4};
    EXPECT_EQ(RectExtensions::TopLeft(r), Vector2(1, 6));
    EXPECT_EQ(RectExtensions::TopRight(r), Vector2(4, 6));
    EXPECT_EQ(RectExtensions::BottomLeft(r), Vector2(1, 2));
    EXPECT_EQ(RectExtensions::BottomRight(r), Vector2(4, 2));
    EXPECT_EQ(RectExtensions::Size(r), Vector2(3, 4));

    EXPECT_EQ(RectUtils::GetBounds({}), Rect(0, 0, 0, 0));
    EXPECT_EQ(RectUtils::GetBounds({r}), r);
    // The union runs from -1 to 4 across and from 2 to 15 upward, which gives a width of 5 and a
    // height of 13.
    EXPECT_EQ(RectUtils::GetBounds({r, Rect{-1, 5, 1, 10}}), Rect(-1, 2, 5, 13));
}

TEST(SortUtils, OrdersExtremeScoresWithoutOverflow) {
    // A comparer that returned a - b would overflow on these limits, for example the highest value
    // minus -1, and could report the wrong order.
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int32_t> scores{5, highest, -3, lowest, 0, 5};
    std::sort(scores.begin(), scores.end(),
              [](auto a, auto b) { return SortUtils::AscendingSort(a, b) < 0; });
    EXPECT_THAT(scores, ElementsAre(lowest, -3, 0, 5, 5, highest));
    std::sort(scores.begin(), scores.end(),
              [](auto a, auto b) { return SortUtils::DescendingSort(a, b) < 0; });
    EXPECT_THAT(scores, ElementsAre(highest, 5, 5, 0, -3, lowest));
    EXPECT_EQ(SortUtils::AscendingSort(7, 7), 0);
    EXPECT_GT(SortUtils::AscendingSort(highest, -1), 0);
}

} // namespace GeometryTest
