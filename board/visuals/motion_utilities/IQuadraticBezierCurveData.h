/*
 * Declares the read-only interface through which movement code gets a quadratic path's three
 * points and its easing.
 */
#pragma once

#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

// A quadratic Bézier path with its easing curve.
class IQuadraticBezierCurveData {
public:
    virtual ~IQuadraticBezierCurveData() = default;
    virtual const Engine::AnimationCurve& AnimationCurve() const = 0;
    virtual Engine::Vector3 StartPoint() const = 0;
    // The control point: it pulls the path towards itself, which generally does not pass through
    // it.
    virtual Engine::Vector3 IntermediatePoint() const = 0;
    virtual Engine::Vector3 EndPoint() const = 0;
};
