/*
 * Evaluates an eased quadratic Bézier path at one moment.
 */
#include "board/visuals/motion_utilities/TransformMoveUtility.h"

#include "board/visuals/motion_utilities/IQuadraticBezierCurveData.h"
#include "core/fibers/FiberAnimation.h"

Engine::Vector3 TransformMoveUtility::QuadraticBezierInterpolation(const IQuadraticBezierCurveData& data,
                                                                   float t) {
    const float s = AnimationCurveExtension::EvaluateNormalized(data.AnimationCurve(), t);
    // The three weights below add up to 1; at s = 0.5 they are 0.25, 0.5 and 0.25.
    const float u = 1.0f - s;
    return data.StartPoint() * (u * u) + data.IntermediatePoint() * (2.0f * u * s) +
           data.EndPoint() * (s * s);
}
