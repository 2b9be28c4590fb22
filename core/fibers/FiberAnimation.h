#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <functional>
#include <optional>

class AnimationCurveExtension {
public:
    // 0 without keys, else the time of the last key.
    static float Duration(const Engine::AnimationCurve& curve);
    static float EvaluateNormalized(const Engine::AnimationCurve& curve, float t);
};

// Time-driven animation routines to yield inside fibers. A missing transform or callback fails
// the step in which it is first used.
class FiberAnimation {
public:
    using Curve = std::optional<Engine::AnimationCurve>;
    using TransformRef = Engine::Ref<Engine::Transform>;

    static constexpr float kDefaultDuration = 0.25f;
    static constexpr float kMaxDeltaTime = 0.0333f;
    static constexpr float kShakeFactor = 0.6f;

    // When set, the next Animate to start runs to its end within its first step, and clears it.
    static bool FastForwardNextAnimation() { return fastForwardNextAnimation_; }
    static void SetFastForwardNextAnimation(bool value) { fastForwardNextAnimation_ = value; }

    static Engine::Vector3 LerpNoClamp(Engine::Vector3 s, Engine::Vector3 d, float t);

    // Feeds the curve-shaped factor to `lerpFunc` once per step, from 0 in the step it starts to
    // the curve's last value in the step its timer passes `duration`. Without a positive duration
    // it plays the curve at its own length (0.25 s without a curve).
    static Fibers::Routine Animate(float duration, Curve curve, std::function<void(float)> lerpFunc,
                                   bool shouldClampDeltaTime);
    static Fibers::Routine Animate(float duration, std::function<void(float)> lerpFunc);

    static Fibers::Routine ScaleTransform(TransformRef transform, Engine::Vector3 sourceScale,
                                          Engine::Vector3 destScale, Curve curve, float duration);
    static Fibers::Routine MoveTransform(TransformRef transform, Engine::Vector3 sourcePosition,
                                         Engine::Vector3 destPosition, Curve curve, float duration);
    static Fibers::Routine MoveLocalTransform(TransformRef transform, Engine::Vector3 sourcePosition,
                                              Engine::Vector3 destPosition, Curve curve, float duration);
    // Euler angles in degrees.
    static Fibers::Routine RotateTransform(TransformRef transform, Engine::Vector3 sourceAngles,
                                           Engine::Vector3 destAngles, Curve curve, float duration);
    static Fibers::Routine RotateTransform(TransformRef transform, Engine::Quaternion source,
                                           Engine::Quaternion dest, Curve curve, float duration);

    // However it ends, the transform is put back at `atPosition`.
    static Fibers::Routine ShakeLocalPosition(TransformRef transform, Engine::Vector3 atPosition, Curve curve,
                                              float duration, float amount, float tremor, float phase);
    static Fibers::Routine ShakeDecreasingLocalPosition(TransformRef transform, float duration, float amount,
                                                        float tremor, float phase);

private:
    static float Interpolate(float value, const Curve& curve);
    static inline bool fastForwardNextAnimation_ = false;
};
