#include "board/visuals/motion_utilities/MotionUtilities.h"

#include <gtest/gtest.h>

namespace QuadraticMidPointBezierTest {

using BoardEngine::TransformMoveUtility;
using Engine::Vector3;

QuadraticMidPointBezier Path(Engine::AnimationCurve curve) {
    QuadraticMidPointBezier path;
    path.startPoint = {0, 0, 4};
    path.endPoint = {2, 0, 0};
    path.SetIntermediateMidPointWithDirection(0.5f, {0, 2, 0}); // not normalised: twice as far
    path.curve = std::move(curve);
    return path;
}

TEST(QuadraticMidPointBezierTest, TheControlPointSitsBesideTheMiddleByTheGivenDirection) {
    const QuadraticMidPointBezier path = Path(Engine::AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_EQ(path.IntermediatePoint(), Vector3(1, 2, 2)); // the chord is measured in x and y
    EXPECT_EQ(TransformMoveUtility::QuadraticBezierInterpolation(0.5f, path), Vector3(1, 1, 2));
    EXPECT_EQ(TransformMoveUtility::QuadraticBezierInterpolation(1.0f, path), Vector3(2, 0, 0));
    // The easing curve remaps the progress (over its own length) before the path is evaluated.
    EXPECT_EQ(TransformMoveUtility::QuadraticBezierInterpolation(
                  1.0f, Path(Engine::AnimationCurve::Linear(0, 0, 2, 0.5f))),
              TransformMoveUtility::QuadraticBezierInterpolation(0.5f, path));
}

} // namespace QuadraticMidPointBezierTest
