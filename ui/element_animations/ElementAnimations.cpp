/*
 * Runs the transform animations for position and scale. The position routine samples a curved path
 * frame by frame inside the caller's fiber, while the scale animations hand their start, end and
 * curve to a shared helper. Going in and going out use the same code with the end points swapped.
 * The target is looked up again on each use, so an animation outlives a missing transform without
 * touching it.
 */
#include "board/visuals/motion_utilities/MotionUtilities.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberEnvironment.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "ui/element_animations/CurvedPositionAnimation.h"
#include "ui/element_animations/SimpleScaleAnimation.h"

namespace KorvaneModules::KorvaneUI {

bool BaseTransformAnimation::IsActive() const {
    const Engine::Transform* t = toAnimate.get();
    return t != nullptr && t->gameObject()->activeSelf();
}

Fibers::Routine CurvedPositionAnimation::AnimateIn() {
    return Move(pivotOut, pivotIn, curveIn, overrideDurationIn > 0.0f ? overrideDurationIn : duration);
}

Fibers::Routine CurvedPositionAnimation::AnimateOut() {
    return Move(pivotIn, pivotOut, curveOut, overrideDurationOut > 0.0f ? overrideDurationOut : duration);
}

// References and curve are taken by value because the routine is suspended between frames and must
// not depend on the caller's variables.
Fibers::Routine CurvedPositionAnimation::Move(Engine::Ref<Engine::Transform> from,
                                              Engine::Ref<Engine::Transform> to, Engine::AnimationCurve curve,
                                              float seconds) {
    QuadraticMidPointBezier path;
    // Both ends are read once at the start, so the path does not follow a pivot that moves
    // meanwhile; a missing pivot counts as a default vector.
    path.startPoint = from ? from->position() : Engine::Vector3();
    path.endPoint = to ? to->position() : Engine::Vector3();
    const float length = curveMidPointDirection.magnitude();
    // A near-zero direction would make the division blow up, so it is replaced by a default
    // vector.
    const Engine::Vector3 direction = length > 1e-5f ? curveMidPointDirection / length : Engine::Vector3();
    path.SetIntermediateMidPointWithDirection(curveMidpointWeight, direction);
    path.curve = curve;
    float time = 0.0f;
    // With zero or negative seconds the loop is skipped, which also avoids dividing by zero, and
    // only the final placement below happens.
    while (time < seconds) {
        // The curve eases the time, and the path eases that once more: both as designed.
        const float u = curve.Evaluate(time / seconds);
        if (auto* t = toAnimate.get())
            t->SetPosition(BoardEngine::TransformMoveUtility::QuadraticBezierInterpolation(u, path));
        co_yield nullptr;
        time += Fibers::FiberEnvironment::Current().deltaTime();
    }
    // The last frame rarely lands exactly on the end, so the element is put on the target pivot's
    // current position.
    if (auto* t = toAnimate.get(); t != nullptr && to) t->SetPosition(to->position());
}

void CurvedPositionAnimation::SetInstantIn() {
    if (auto* t = toAnimate.get(); t != nullptr && pivotIn) t->SetPosition(pivotIn->position());
}

void CurvedPositionAnimation::SetInstantOut() {
    if (auto* t = toAnimate.get(); t != nullptr && pivotOut) t->SetPosition(pivotOut->position());
}

Fibers::Routine SimpleScaleAnimation::AnimateIn() {
    return FiberAnimation::ScaleTransform(toAnimate, scaleOut, scaleIn, curveIn, duration);
}

Fibers::Routine SimpleScaleAnimation::AnimateOut() {
    return FiberAnimation::ScaleTransform(toAnimate, scaleIn, scaleOut, curveOut, duration);
}

void SimpleScaleAnimation::SetInstantIn() {
    if (auto* t = toAnimate.get()) t->SetLocalScale(scaleIn);
}

void SimpleScaleAnimation::SetInstantOut() {
    if (auto* t = toAnimate.get()) t->SetLocalScale(scaleOut);
}

} // namespace KorvaneModules::KorvaneUI
