#pragma once

#include "platform/engine/math/Vector3.h"

class IQuadraticBezierCurveData;

// Motion along Bézier paths.
class TransformMoveUtility {
public:
    // With s the path's easing curve at `t` (normalised over the curve's length):
    // (1 - s)² start + 2 (1 - s) s intermediate + s² end.
    static Engine::Vector3 QuadraticBezierInterpolation(const IQuadraticBezierCurveData& data, float t);
};
