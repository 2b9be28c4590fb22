#pragma once

#include "platform/engine/math/Vector3.h"

namespace KorvaneModules::RuntimeTools {

// Quadratic and cubic Bezier points. t is not clamped: values outside [0, 1] extrapolate.
class Bezier {
public:
    static Engine::Vector3 BezierInterpolation(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2,
                                               float t) {
        const float u = 1.0f - t;
        return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
    }
    static Engine::Vector3 BezierInterpolation(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2,
                                               Engine::Vector3 p3, float t) {
        const float u = 1.0f - t;
        return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
    }

    static Engine::Vector3 CalculateBezierPoint(Engine::Vector3 from, Engine::Vector3 to,
                                                Engine::Vector3 controlA, float t) {
        return BezierInterpolation(from, controlA, to, t);
    }
    static Engine::Vector3 CalculateBezierPoint(Engine::Vector3 from, Engine::Vector3 to,
                                                Engine::Vector3 controlA, Engine::Vector3 controlB, float t) {
        return BezierInterpolation(from, controlA, controlB, to, t);
    }
    // An arc that bulges sideways by `weight`, to the side the sign of `direction` picks.
    static Engine::Vector3 CalculateBezierPoint(Engine::Vector3 from, Engine::Vector3 to, float weight,
                                                float direction, float t) {
        const Engine::Vector3 offset = GetPerpendicularControlPoint(from, to, weight, direction);
        return BezierInterpolation(from, from + offset, to + offset, to, t);
    }

    // In the x-y plane: the direction from `from` to `to` turned a quarter turn clockwise, scaled
    // by weight * direction; zero for (nearly) equal points.
    static Engine::Vector3 GetPerpendicularControlPoint(Engine::Vector3 from, Engine::Vector3 to,
                                                        float weight, float direction) {
        const Engine::Vector3 d = (to - from).normalized();
        const Engine::Vector3 p = Engine::Vector3::Cross(d, {0.0f, 0.0f, 1.0f}).normalized();
        return p * weight * direction;
    }
};

} // namespace KorvaneModules::RuntimeTools
