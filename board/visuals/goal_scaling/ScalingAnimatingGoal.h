#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

namespace Sollery::BoardEngine {

// How a flying goal piece's scale changes on its way: a pure function of the start and end scale
// and the fraction of the flight done.
class IScalingAnimatingGoal {
public:
    virtual ~IScalingAnimatingGoal() = default;
    virtual bool IgnoreZAxis() const = 0;
    virtual void SetControlPoints(Engine::Vector3 startScale, Engine::Vector3 endScale) = 0;
    virtual Engine::Vector3 GetScaleAtPercentageTime(float percentage) const = 0;
};

// From the start scale to the end scale, each times its multiplier, linearly and clamped.
class ScalingAnimatingGoal : public Engine::ScriptBehaviour, public IScalingAnimatingGoal {
public:
    ScalingAnimatingGoal() = default;
    ScalingAnimatingGoal(const ScalingAnimatingGoal&) = default;

    Engine::Vector3 StartScale;
    Engine::Vector3 EndScale;
    // Template settings.
    float startScaleMultiplier = 1.0f;
    float endScaleMultiplier = 1.0f;
    bool ignoreZAxis = true;

    bool IgnoreZAxis() const override { return ignoreZAxis; }
    void SetControlPoints(Engine::Vector3 startScale, Engine::Vector3 endScale) override {
        StartScale = startScale;
        EndScale = endScale;
    }
    Engine::Vector3 GetScaleAtPercentageTime(float percentage) const override;
};

// The linear scale times a curve evaluated at the unclamped fraction.
class AnimationCurveScalingAnimatingGoal final : public ScalingAnimatingGoal {
public:
    AnimationCurveScalingAnimatingGoal() = default;
    AnimationCurveScalingAnimatingGoal(const AnimationCurveScalingAnimatingGoal&) = default;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Engine::Vector3 GetScaleAtPercentageTime(float percentage) const override;
};

// The start scale, or the end scale, all the way.
class FixedScalingAnimatingGoal final : public ScalingAnimatingGoal {
public:
    FixedScalingAnimatingGoal() = default;
    FixedScalingAnimatingGoal(const FixedScalingAnimatingGoal&) = default;
    bool useEndScale = false;
    Engine::Vector3 GetScaleAtPercentageTime(float percentage) const override;
};

// Grows towards an intermediate scale, shrinks towards a second one, then settles on the end.
class IntermediatesScalingAnimatingGoal : public ScalingAnimatingGoal {
public:
    IntermediatesScalingAnimatingGoal() = default;
    IntermediatesScalingAnimatingGoal(const IntermediatesScalingAnimatingGoal&) = default;
    float startingIntermediatePointTimePercent = 0.3f;
    float endingIntermediatePointTimePercent = 0.7f;
    float startingIntermediatePointScaleMultiplier = 1.2f;
    float endingIntermediatePointScaleMultiplier = 0.8f;
    Engine::Vector3 GetScaleAtPercentageTime(float percentage) const override;
};

// The intermediates scale times the curve of the current segment at its local fraction.
class IntermediatesAnimationCurveScalingAnimatingGoal final : public IntermediatesScalingAnimatingGoal {
public:
    IntermediatesAnimationCurveScalingAnimatingGoal() = default;
    IntermediatesAnimationCurveScalingAnimatingGoal(const IntermediatesAnimationCurveScalingAnimatingGoal&) =
        default;
    Engine::AnimationCurve startingCurve = Flat();
    Engine::AnimationCurve intermediateCurve = Flat();
    Engine::AnimationCurve endingCurve = Flat();
    Engine::Vector3 GetScaleAtPercentageTime(float percentage) const override;

private:
    static Engine::AnimationCurve Flat() { return Engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.0f}}); }
};

// The same as ScalingAnimatingGoal, as a plain object.
class DefaultGoalScalingAnimation final : public IScalingAnimatingGoal {
public:
    DefaultGoalScalingAnimation(float startScaleMultiplier, float endScaleMultiplier, bool ignoreZAxis)
        : startScaleMultiplier(startScaleMultiplier), endScaleMultiplier(endScaleMultiplier),
          ignoreZAxis(ignoreZAxis) {}

    Engine::Vector3 StartScale;
    Engine::Vector3 EndScale;
    float startScaleMultiplier;
    float endScaleMultiplier;
    bool ignoreZAxis;

    bool IgnoreZAxis() const override { return ignoreZAxis; }
    void SetControlPoints(Engine::Vector3 startScale, Engine::Vector3 endScale) override {
        StartScale = startScale;
        EndScale = endScale;
    }
    Engine::Vector3 GetScaleAtPercentageTime(float percentage) const override;
};

} // namespace Sollery::BoardEngine
