#pragma once

#include "board/visuals/motion_utilities/IQuadraticBezierCurveData.h"

// A quadratic path whose control point sits beside the middle of its chord.
class QuadraticMidPointBezier final : public IQuadraticBezierCurveData {
public:
    const Engine::AnimationCurve& AnimationCurve() const override { return curve_; }
    void SetAnimationCurve(Engine::AnimationCurve curve) { curve_ = std::move(curve); }
    Engine::Vector3 StartPoint() const override { return start_; }
    void SetStartPoint(Engine::Vector3 p) { start_ = p; }
    Engine::Vector3 IntermediatePoint() const override { return intermediate_; }
    void SetIntermediatePoint(Engine::Vector3 p) { intermediate_ = p; }
    Engine::Vector3 EndPoint() const override { return end_; }
    void SetEndPoint(Engine::Vector3 p) { end_ = p; }

    // The midpoint of start and end.
    void InitializeIntermediatePoint();
    // The midpoint moved by `direction` (as given, not normalised) times `distanceWeight` times
    // the distance between the ends in x and y.
    void SetIntermediateMidPointWithDirection(float distanceWeight, Engine::Vector3 direction);

private:
    Engine::AnimationCurve curve_;
    Engine::Vector3 start_;
    Engine::Vector3 intermediate_;
    Engine::Vector3 end_;
};
