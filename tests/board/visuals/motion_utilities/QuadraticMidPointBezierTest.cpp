#include "board/visuals/motion_utilities/QuadraticMidPointBezier.h"

#include "board/visuals/motion_utilities/TransformMoveUtility.h"

#include <gtest/gtest.h>

namespace QuadraticMidPointBezierTest {

using Engine::Vector3;

TEST(QuadraticMidPointBezierTest, TheControlPointSitsBesideTheMiddleByTheGivenDirection) {
    QuadraticMidPointBezier path;
    path.SetStartPoint({0, 0, 4});
    path.SetEndPoint({2, 0, 0});
    path.SetIntermediateMidPointWithDirection(0.5f, {0, 2, 0}); // not normalised: twice as far
    EXPECT_EQ(path.IntermediatePoint(), Vector3(1, 2, 2));      // the chord is measured in x and y
    path.SetAnimationCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_EQ(TransformMoveUtility::QuadraticBezierInterpolation(path, 0.5f), Vector3(1, 1, 2));
    EXPECT_EQ(TransformMoveUtility::QuadraticBezierInterpolation(path, 1.0f), Vector3(2, 0, 0));
    // The easing curve remaps the progress (over its own length) before the path is evaluated.
    path.SetAnimationCurve(Engine::AnimationCurve::Linear(0, 0, 2, 0.5f));
    EXPECT_EQ(TransformMoveUtility::QuadraticBezierInterpolation(path, 1.0f),
              TransformMoveUtility::QuadraticBezierInterpolation(
                  [] {
                      QuadraticMidPointBezier p;
                      p.SetStartPoint({0, 0, 4});
                      p.SetEndPoint({2, 0, 0});
                      p.SetIntermediateMidPointWithDirection(0.5f, {0, 2, 0});
                      p.SetAnimationCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1));
                      return p;
                  }(),
                  0.5f));
}

} // namespace QuadraticMidPointBezierTest
