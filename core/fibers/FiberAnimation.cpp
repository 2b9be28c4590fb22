/*
 * Moves, scales, rotates and shakes transforms over time. The transform routines wrap their target
 * in a callback and hand it to Animate, which turns elapsed time into a factor, shapes it with the
 * optional curve and calls back until the duration has passed. Frame time comes from
 * FiberEnvironment. A static fast-forward flag, shared by all animations, is consumed by the next
 * Animate body to run.
 */
#include "core/fibers/FiberAnimation.h"

#include "core/fibers/FiberEnvironment.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

float AnimationCurveExtension::Duration(const Engine::AnimationCurve& curve) {
    return curve.length() == 0 ? 0.0f : curve.keys().back().time;
}

// Maps t from 0..1 onto the curve's own time span: with a last key at 2, t = 0.5 evaluates at time
// 1.
float AnimationCurveExtension::EvaluateNormalized(const Engine::AnimationCurve& curve, float t) {
    return curve.Evaluate(Duration(curve) * t);
}

// Leaves t unbounded, so a curve can overshoot: from 10 to 20 with t = 1.2 gives 22.
Engine::Vector3 FiberAnimation::LerpNoClamp(Engine::Vector3 s, Engine::Vector3 d, float t) {
    return Engine::Vector3(s.x + (d.x - s.x) * t, s.y + (d.y - s.y) * t, s.z + (d.z - s.z) * t);
}

float FiberAnimation::Interpolate(float value, const Curve& curve) {
    return curve && curve->length() > 0 ? curve->Evaluate(value) : value;
}

namespace {

// Called on each callback, so a transform destroyed midway raises an exception in that step
// instead of a null dereference.
Engine::Transform& Require(const FiberAnimation::TransformRef& transform) {
    Engine::Transform* t = transform.get();
    if (t == nullptr) throw System::NullReferenceException("The animated transform is missing or destroyed.");
    return *t;
}

} // namespace

Fibers::Routine FiberAnimation::Animate(float duration, Curve curve, std::function<void(float)> lerpFunc,
                                        bool shouldClampDeltaTime) {
    // Copied and cleared before the first callback, so an animation that the callback starts does
    // not inherit the fast-forward.
    const bool fastForward = fastForwardNextAnimation_;
    fastForwardNextAnimation_ = false;
    float timer = 0;
    float curveDuration = 1;
    if (curve && curve->length() > 0) {
        curveDuration = curve->keys().back().time;
        if (!(duration > 0)) duration = curveDuration;
    } else if (!(duration > 0)) {
        duration = kDefaultDuration;
    }
    if (!lerpFunc) throw System::NullReferenceException("Animate: the callback is null.");
    for (;;) {
        // Progress is scaled to the curve's time: with duration 4 and a last key at 2, timer 1
        // gives f = 0.25 and a sample at 0.5.
        const float f = std::clamp(timer / duration, 0.0f, 1.0f);
        lerpFunc(Interpolate(curveDuration * f, curve));
        // Tested after the callback, so the end value is delivered before returning. With duration
        // 0.25 and frames of 0.125, f runs 0, 0.5, 1, 1, since a timer equal to the duration still
        // goes round once more.
        if (timer > duration) co_return;
        float dt = Fibers::FiberEnvironment::Current().deltaTime();
        if (shouldClampDeltaTime) dt = std::clamp(dt, 0.0f, kMaxDeltaTime);
        if (fastForward && !(dt > 0)) {
            // A frame that does not advance would keep a fast-forward spinning forever: the rest
            // of the animation counts as elapsed.
            timer = std::nextafter(duration, std::numeric_limits<float>::infinity());
            // The timer now sits just above the duration, so the next round calls back once with f
            // = 1 and returns.
            continue;
        }
        timer += dt;
        if (!fastForward) co_yield nullptr;
    }
}

Fibers::Routine FiberAnimation::Animate(float duration, std::function<void(float)> lerpFunc) {
    return Animate(duration, std::nullopt, std::move(lerpFunc), false);
}

namespace {

Fibers::Routine AnimateOnce(float duration, FiberAnimation::Curve curve, std::function<void(float)> setter) {
    co_yield FiberAnimation::Animate(duration, std::move(curve), std::move(setter), false);
}

} // namespace

Fibers::Routine FiberAnimation::ScaleTransform(TransformRef transform, Engine::Vector3 sourceScale,
                                               Engine::Vector3 destScale, Curve curve, float duration) {
    return AnimateOnce(duration, std::move(curve), [transform, sourceScale, destScale](float t) {
        Require(transform).SetLocalScale(LerpNoClamp(sourceScale, destScale, t));
    });
}

Fibers::Routine FiberAnimation::MoveTransform(TransformRef transform, Engine::Vector3 sourcePosition,
                                              Engine::Vector3 destPosition, Curve curve, float duration) {
    return AnimateOnce(duration, std::move(curve), [transform, sourcePosition, destPosition](float t) {
        Require(transform).SetPosition(LerpNoClamp(sourcePosition, destPosition, t));
    });
}

Fibers::Routine FiberAnimation::MoveLocalTransform(TransformRef transform, Engine::Vector3 sourcePosition,
                                                   Engine::Vector3 destPosition, Curve curve,
                                                   float duration) {
    return AnimateOnce(duration, std::move(curve), [transform, sourcePosition, destPosition](float t) {
        Require(transform).SetLocalPosition(LerpNoClamp(sourcePosition, destPosition, t));
    });
}

Fibers::Routine FiberAnimation::RotateTransform(TransformRef transform, Engine::Vector3 sourceAngles,
                                                Engine::Vector3 destAngles, Curve curve, float duration) {
    // Each angle is interpolated by itself, so 350 to 10 turns back through 340 degrees, and 0 to
    // 360 makes a full turn.
    return AnimateOnce(duration, std::move(curve), [transform, sourceAngles, destAngles](float t) {
        Require(transform).SetLocalRotation(
            Engine::Quaternion::Euler(LerpNoClamp(sourceAngles, destAngles, t)));
    });
}

Fibers::Routine FiberAnimation::RotateTransform(TransformRef transform, Engine::Quaternion source,
                                                Engine::Quaternion dest, Curve curve, float duration) {
    // Here the factor is held to 0..1, so an overshooting curve stops at the end rotation.
    return AnimateOnce(duration, std::move(curve), [transform, source, dest](float t) {
        Require(transform).SetLocalRotation(
            Engine::Quaternion::Slerp(source, dest, std::clamp(t, 0.0f, 1.0f)));
    });
}

namespace {

Fibers::Routine Shake(FiberAnimation::TransformRef transform, Engine::Vector3 atPosition,
                      FiberAnimation::Curve curve, float duration, float amount, float tremor, float phase) {
    // Yielded before the animation, so that the handler is in place if the shake is cut short. It
    // skips a missing transform rather than throwing.
    co_yield Fibers::FiberOnExit{[transform, atPosition] {
        if (Engine::Transform* t = transform.get()) t->SetLocalPosition(atPosition);
    }};
    co_yield FiberAnimation::Animate(
        duration, std::move(curve),
        [transform, atPosition, amount, tremor, phase](float t) {
            // The offset is scaled by t, so a factor of 0 rests at atPosition. With amount 10,
            // tremor 0, phase 0 and t = 0.5 the offset is (0, 5, 0).
            Engine::Vector3 p(amount * (std::sin(tremor * t + phase) * t),
                              amount * (std::cos(phase + tremor * t * FiberAnimation::kShakeFactor) * t),
                              0.0f);
            Require(transform).SetLocalPosition(atPosition + p);
        },
        false);
}

Fibers::Routine ShakeDecreasing(FiberAnimation::TransformRef transform, float duration, float amount,
                                float tremor, float phase) {
    // Falls from 1 to 0, so the offset, which Shake scales by this factor, starts at full strength
    // and dies out.
    Engine::AnimationCurve fade = Engine::AnimationCurve::Linear(0, 1, 1, 0);
    // Read when the body runs, and used both as the shake's centre and as the place to restore.
    const Engine::Vector3 start = Require(transform).localPosition();
    co_yield Shake(transform, start, std::move(fade), duration, amount, tremor, phase);
}

} // namespace

Fibers::Routine FiberAnimation::ShakeLocalPosition(TransformRef transform, Engine::Vector3 atPosition,
                                                   Curve curve, float duration, float amount, float tremor,
                                                   float phase) {
    return Shake(std::move(transform), atPosition, std::move(curve), duration, amount, tremor, phase);
}

Fibers::Routine FiberAnimation::ShakeDecreasingLocalPosition(TransformRef transform, float duration,
                                                             float amount, float tremor, float phase) {
    return ShakeDecreasing(std::move(transform), duration, amount, tremor, phase);
}
