/*
 * Checks that a linear spline converts distance to its parameter by arc length, with distances
 * outside the curve clamped to 0 or 1, and that empty, single-point and closed splines give
 * defined results.
 */
#include "platform/engine/render/Spline.h"

#include <cmath>
#include <gtest/gtest.h>

namespace SplineTest {

using Engine::Spline;
using Engine::Vector3;

TEST(SplineTest, LengthAndDistancesFollowTheArcNotTheParameter) {
    // Two segments of very different lengths: parameter 0.5 sits at the knot, distance does not.
    const Spline spline = Spline::Linear({{0, 0, 0}, {100, 0, 0}, {100, 300, 0}});
    EXPECT_NEAR(spline.GetLength(), 400.0f, 1e-2f);
    EXPECT_NEAR(spline.EvaluatePosition(0.5f).x, 100.0f, 1e-3f);
    // 250 is the first segment's 100 plus 150 of the second's 300, hence (100, 150). Plain 250 /
    // 400 = 0.625 would land at y = 75.
    const float t = spline.DistanceToNormalized(250.0f);
    const Vector3 p = spline.EvaluatePosition(t);
    EXPECT_NEAR(p.x, 100.0f, 0.5f);
    EXPECT_NEAR(p.y, 150.0f, 0.5f);
    EXPECT_EQ(spline.DistanceToNormalized(-5.0f), 0.0f);
    EXPECT_EQ(spline.DistanceToNormalized(1e6f), 1.0f);
    EXPECT_GT(spline.EvaluateTangent(0.9f).y, 0.0f);
}

TEST(SplineTest, DegenerateSplinesHaveNoLength) {
    EXPECT_EQ(Spline().GetLength(), 0.0f);
    EXPECT_EQ(Spline::Linear({{4, 2, 0}}).EvaluatePosition(0.7f), Vector3(4, 2, 0));
    EXPECT_EQ(Spline::Linear({{4, 2, 0}}).DistanceToNormalized(3.0f), 0.0f);
    // Closing adds a third segment from (10, 10) back to the origin, sqrt(200) long.
    const Spline closed = Spline::Linear({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
    EXPECT_NEAR(closed.GetLength(), 20.0f + std::sqrt(200.0f), 0.05f);
}

} // namespace SplineTest
