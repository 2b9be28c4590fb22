/*
 * Computes the scale of a flying goal piece as a function of the flight fraction. The caller hands
 * over the start and end scale through SetControlPoints and then asks for the scale at any
 * fraction. The variants build on two shapes, one straight blend and one of three joined segments,
 * and the curve variants multiply these by an evaluated curve. Nothing is stored between calls, so
 * fractions may be asked for in any order.
 */
#include "board/visuals/goal_scaling/ScalingAnimatingGoal.h"

#include <algorithm>

namespace Sollery::BoardEngine {

namespace {

Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t) {
    return a + (b - a) * t;
}
float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

Engine::Vector3 Linear(Engine::Vector3 start, Engine::Vector3 end, float startMultiplier, float endMultiplier,
                       float p) {
    return Lerp(start * startMultiplier, end * endMultiplier, Clamp01(p));
}

} // namespace

Engine::Vector3 ScalingAnimatingGoal::GetScaleAtPercentageTime(float percentage) const {
    return Linear(StartScale, EndScale, startScaleMultiplier, endScaleMultiplier, percentage);
}

Engine::Vector3 AnimationCurveScalingAnimatingGoal::GetScaleAtPercentageTime(float percentage) const {
    return ScalingAnimatingGoal::GetScaleAtPercentageTime(percentage) * curve.Evaluate(percentage);
}

Engine::Vector3 FixedScalingAnimatingGoal::GetScaleAtPercentageTime(float /*percentage*/) const {
    return useEndScale ? EndScale : StartScale;
}

// The segments share their end scales, so the size doesn't jump at t1 or t2. With the default
// settings and both scales 1, p = 0.5 is halfway through the middle segment: (0.5 - 0.3) / 0.4 =
// 0.5, between 1.2 and 0.8, giving 1.0.
Engine::Vector3 IntermediatesScalingAnimatingGoal::GetScaleAtPercentageTime(float p) const {
    const float t1 = startingIntermediatePointTimePercent;
    const float t2 = endingIntermediatePointTimePercent;
    const float m1 = startingIntermediatePointScaleMultiplier;
    const float m2 = endingIntermediatePointScaleMultiplier;
    // With t1 = 0 a p of 0 or more skips this branch, so p / t1 isn't reached with a zero divisor.
    if (p < t1) return Lerp(StartScale * startScaleMultiplier, StartScale * m1, Clamp01(p / t1));
    if (p < t2) return Lerp(StartScale * m1, EndScale * m2, Clamp01((p - t1) / (t2 - t1)));
    return Lerp(EndScale * m2, EndScale * endScaleMultiplier, Clamp01((p - t2) / (1.0f - t2)));
}

Engine::Vector3 IntermediatesAnimationCurveScalingAnimatingGoal::GetScaleAtPercentageTime(float p) const {
    const float t1 = startingIntermediatePointTimePercent;
    const float t2 = endingIntermediatePointTimePercent;
    // The branches below must split at the same t1 and t2 as the base method, or a curve would be
    // applied to another segment's scale.
    const Engine::Vector3 scale = IntermediatesScalingAnimatingGoal::GetScaleAtPercentageTime(p);
    if (p < t1) return scale * startingCurve.Evaluate(p / t1);
    if (p < t2) return scale * intermediateCurve.Evaluate((p - t1) / (t2 - t1));
    return scale * endingCurve.Evaluate((p - t2) / (1.0f - t2));
}

Engine::Vector3 DefaultGoalScalingAnimation::GetScaleAtPercentageTime(float percentage) const {
    return Linear(StartScale, EndScale, startScaleMultiplier, endScaleMultiplier, percentage);
}

} // namespace Sollery::BoardEngine
