/*
 * Computes points on Bézier paths, moves and scales transforms over time, and cuts an area into
 * nine slices. Each move function packs its path and easing into a callback and hands it to
 * MoveFor, which calls it once per resume with the elapsed share of the duration. Scaling runs
 * through FiberAnimation instead. SliceInfo stands apart: its constructors reduce their input to
 * four x and four y lines, from which GetRect picks one rectangle.
 */
#include "board/visuals/motion_utilities/MotionUtilities.h"

#include "board/visuals/goal_scaling/ScalingAnimatingGoal.h"
#include "core/fibers/FiberAnimation.h"
#include "foundation/runtime_tools/Bezier.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>

using KorvaneModules::RuntimeTools::Bezier;

namespace {

// Leaves z out, so a difference in depth between the ends does not make the path bend further.
float PlanarLength(Engine::Vector3 v) {
    return Engine::Vector2(v.x, v.y).magnitude();
}

} // namespace

void QuadraticMidPointBezier::SetIntermediateMidPoint(float distanceWeight) {
    InitializeIntermediatePoint();
    const Engine::Vector3 d(endPoint.x - startPoint.x, endPoint.y - startPoint.y, 0.0f);
    const float length = d.magnitude();
    // Ends that coincide would divide by zero; a zero direction gives a zero side below, and the
    // control point stays at the midpoint.
    const Engine::Vector3 n = length > 1e-5f ? d / length : Engine::Vector3();
    // Crossing the direction of travel with +z turns it a quarter turn clockwise in the plane.
    // From (0,0) to (4,0) the side is (0,-1), so a weight of 0.25 moves the control point from
    // (2,0) to (2,-1).
    Engine::Vector3 side = Engine::Vector3::Cross(n, {0.0f, 0.0f, 1.0f});
    side = side.magnitude() > 1e-5f ? side.normalized() : Engine::Vector3();
    intermediatePoint = intermediatePoint + side * (length * distanceWeight);
}

void QuadraticMidPointBezier::SetIntermediateMidPointWithDirection(float distanceWeight,
                                                                   Engine::Vector3 intermediateDirection) {
    InitializeIntermediatePoint();
    intermediatePoint =
        intermediatePoint + intermediateDirection * (PlanarLength(startPoint - endPoint) * distanceWeight);
}

namespace BoardEngine {

Engine::Vector3 TransformMoveUtility::QuadraticBezierInterpolation(float p,
                                                                   const IQuadraticBezierCurveData& data) {
    // Easing changes how far along the path the object is at p, not the shape of the path.
    const float e = AnimationCurveExtension::EvaluateNormalized(data.AnimationCurve(), p);
    return Bezier::BezierInterpolation(data.StartPoint(), data.IntermediatePoint(), data.EndPoint(), e);
}

Engine::Vector3 TransformMoveUtility::CubicBezierInterpolation(float p, const ICubicBezierCurveData& data) {
    const float e = AnimationCurveExtension::EvaluateNormalized(data.AnimationCurve(), p);
    return Bezier::BezierInterpolation(data.StartPoint(), data.IntermediatePoint(),
                                       data.SecondIntermediatePoint(), data.EndPoint(), e);
}

namespace {

// Steps by frame time and places the object at shares from 0 up to but not including 1. With a
// duration of 1 and steps of 0.25 it places at 0, 0.25, 0.5 and 0.75, then ends. A duration of
// zero or less places nothing. `place` is taken by value so that it lives in the coroutine's
// frame.
template <class Place>
Fibers::Routine MoveFor(Engine::Ref<Engine::Transform> object, float duration, Place place) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Checked again after every yield, since the object can be destroyed while the routine is
        // suspended.
        if (!object) co_return;
        place(*object, elapsed / duration);
        co_yield nullptr;
        elapsed += Engine::Time::deltaTime();
    }
}

} // namespace

Fibers::Routine
TransformMoveUtility::MoveOnQuadraticBezierCurve(Engine::Ref<Engine::Transform> object,
                                                 std::shared_ptr<const IQuadraticBezierCurveData> data,
                                                 float duration) {
    // The callback holds the shared pointer, so the path stays alive until the routine is gone.
    return MoveFor(object, duration, [data = std::move(data)](Engine::Transform& t, float p) {
        t.SetPosition(QuadraticBezierInterpolation(p, *data));
    });
}

Fibers::Routine
TransformMoveUtility::MoveOnCubicBezierCurve(Engine::Ref<Engine::Transform> object,
                                             std::shared_ptr<const ICubicBezierCurveData> data,
                                             float duration) {
    return MoveFor(object, duration, [data = std::move(data)](Engine::Transform& t, float p) {
        t.SetPosition(CubicBezierInterpolation(p, *data));
    });
}

Fibers::Routine TransformMoveUtility::MoveFromToWorld(Engine::Ref<Engine::Transform> object,
                                                      Engine::Vector3 from, Engine::Vector3 to,
                                                      Engine::AnimationCurve curve, float duration) {
    return MoveFor(object, duration, [from, to, curve = std::move(curve)](Engine::Transform& t, float p) {
        // Only p is clamped, not the curve's result, so a curve that rises above 1 overshoots
        // `to`. The curve is read directly on 0 to 1, without the normalising used for the Bézier
        // paths.
        t.SetPosition(from + (to - from) * curve.Evaluate(std::clamp(p, 0.0f, 1.0f)));
    });
}

Fibers::Routine TransformMoveUtility::MoveFromToLocal(Engine::Ref<Engine::Transform> object,
                                                      Engine::Vector3 from, Engine::Vector3 to,
                                                      Engine::AnimationCurve curve, float duration) {
    return MoveFor(object, duration, [from, to, curve = std::move(curve)](Engine::Transform& t, float p) {
        t.SetLocalPosition(from + (to - from) * curve.Evaluate(std::clamp(p, 0.0f, 1.0f)));
    });
}

Fibers::Routine ScaleAnimationUtility::ScaleWithData(
    Engine::Ref<Engine::Transform> object,
    std::shared_ptr<const Sollery::BoardEngine::IScalingAnimatingGoal> scalingData, float duration) {
    return FiberAnimation::Animate(duration, [object, scalingData = std::move(scalingData)](float t) {
        // A destroyed object only skips the write; the animation itself is not ended from here.
        if (!object) return;
        const Engine::Vector3 s = scalingData->GetScaleAtPercentageTime(t);
        // With IgnoreZAxis the object's current z scale is written back, so only x and y animate.
        object->SetLocalScale({s.x, s.y, scalingData->IgnoreZAxis() ? object->localScale().z : s.z});
    });
}

SliceInfo::SliceInfo(const std::array<float, 4>& values) : xValues_(values), yValues_(values) {}

// Lines for a square in the units of `total`: 100 with an edge of 10 gives 0, 10, 90, 100 on both
// axes. An edge above half of `total` would put the inner lines out of order.
SliceInfo::SliceInfo(float total, float edge) {
    xValues_ = {0.0f, edge, total - edge, total};
    yValues_ = xValues_;
}

SliceInfo::SliceInfo(IntRectOffset area, int edgeSize, int totalImageX, int totalImageY) {
    const auto fx = static_cast<float>(totalImageX);
    const auto fy = static_cast<float>(totalImageY);
    xValues_ = {static_cast<float>(area.left) / fx, static_cast<float>(area.left + edgeSize) / fx,
                static_cast<float>(area.right - edgeSize) / fx, static_cast<float>(area.right) / fx};
    yValues_ = {static_cast<float>(area.bottom) / fy, static_cast<float>(area.bottom + edgeSize) / fy,
                static_cast<float>(area.top - edgeSize) / fy, static_cast<float>(area.top) / fy};
}

SliceInfo::FloatRectOffset SliceInfo::GetRect(Part part) const {
    static const std::map<Part, std::array<int, 4>> indicesPerPart{
        {Part::Left, {0, 1, 1, 2}},     {Part::Top, {1, 2, 2, 3}},         {Part::Bottom, {1, 2, 0, 1}},
        {Part::Center, {1, 2, 1, 2}},   {Part::Right, {2, 3, 1, 2}},       {Part::TopLeft, {0, 1, 2, 3}},
        {Part::TopRight, {2, 3, 2, 3}}, {Part::BottomRight, {2, 3, 0, 1}}, {Part::BottomLeft, {0, 1, 0, 1}}};
    const auto& [a, b, c, d] = indicesPerPart.at(part);
    return FloatRectOffset(xValues_[a], xValues_[b], yValues_[c], yValues_[d]);
}

} // namespace BoardEngine
