/*
 * Moves objects along cubic Bezier curves, either to a fixed point or to a transform that may
 * move. The system picks a configuration and hands the flight to the object, whose own fiber
 * carries it out, one step per Update. Each flight builds its move, scale and optional shadow
 * routines, runs them in parallel, restores the starting scale and then calls back. Starting again
 * first terminates the old fiber, so one object has at most one flight.
 */
#include "board/visuals/flying_objects/FlyingObjects.h"

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/motion_utilities/MotionUtilities.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <cmath>

namespace BoardEngine {

void FlyingObject::Initialize(Engine::Vector3 from, Engine::Vector3 to,
                              std::shared_ptr<const FlyingObjectConfiguration> configuration,
                              VisualBoard* visualBoard, Done onDone) {
    // Terminating before anything else is touched keeps the old flight from writing to the
    // transform or calling back.
    fiber_.Terminate();
    // Placed at once, so the object does not wait for the fiber's first step to leave its former
    // position.
    transform()->SetPosition(from);
    fiber_.Start(FlyToTarget(from, to, std::move(configuration), visualBoard, std::move(onDone)));
}

// Per unit, the duration is the flat distance times the configured value: from (0, 0) to (3, 4) at
// 0.5 without a board gives 2.5. With a board, both points are first converted to board positions,
// so the length is measured in board units. z is ignored.
float FlyingObject::GetMoveDuration(const FlyingObjectConfiguration& configuration, Engine::Vector3 from,
                                    Engine::Vector3 to, const VisualBoard* visualBoard) {
    if (!configuration.MoveDurationIsPerUnit()) return configuration.MoveDuration();
    Engine::Vector2 a{from.x, from.y};
    Engine::Vector2 b{to.x, to.y};
    if (visualBoard != nullptr) {
        a = visualBoard->WorldPosToBoardPos(a);
        b = visualBoard->WorldPosToBoardPos(b);
    }
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy) * configuration.MoveDuration();
}

Fibers::Routine FlyingObject::FlyToTarget(Engine::Vector3 from, Engine::Vector3 to,
                                          std::shared_ptr<const FlyingObjectConfiguration> configuration,
                                          VisualBoard* visualBoard, Done onDone) {
    // Read before the scale routines change it; it is put back after landing.
    const Engine::Vector3 startScale = transform()->localScale();
    bezierData.SetControlPoints(from, to);
    const float duration = GetMoveDuration(*configuration, from, to, visualBoard);
    std::vector<Fibers::Routine> routines;
    // Shared with the move, which reads the path while it runs.
    auto path = std::make_shared<FlyingCubicBezierGoal>(bezierData);
    routines.push_back(TransformMoveUtility::MoveOnCubicBezierCurve(transform(), path, duration));
    // A flight timed by distance has a varying length, so it scales with separate curves at its
    // start and end. A fixed one stretches a single curve over the whole duration.
    if (configuration->MoveDurationIsPerUnit()) {
        routines.push_back(ScaleIn(configuration->ScaleCurveIn()));
        routines.push_back(ScaleOut(configuration->ScaleCurveOut(), duration));
    } else {
        routines.push_back(FiberAnimation::ScaleTransform(transform(), {0.0f, 0.0f, 0.0f}, startScale,
                                                          configuration->ScaleCurve(), duration));
    }
    // The shadow is optional. Its drift starts from its present local position and adds the
    // configured offset.
    if (Engine::Transform* s = shadow.get()) {
        const Engine::Vector3 p = s->localPosition();
        routines.push_back(FiberAnimation::MoveLocalTransform(s, p,
                                                              p + configuration->ShadowLocalOffsetPosition(),
                                                              configuration->ShadowOffsetCurve(), duration));
    }
    co_yield Fibers::FiberHelper::RunParallel(std::move(routines));
    transform()->SetLocalScale(startScale);
    // Called last, when the move is over and the scale is back, so the callback sees the object in
    // its final state.
    if (onDone) onDone(*this);
}

// Sets x and y to the curve's value itself, not to a multiple of the starting scale, and leaves z
// alone.
Fibers::Routine FlyingObject::Scale(Engine::AnimationCurve curve) {
    float time = 0.0f;
    const float d = AnimationCurveExtension::Duration(curve);
    const float z = transform()->localScale().z;
    while (time < d) {
        const float v = curve.Evaluate(time);
        transform()->SetLocalScale({v, v, z});
        time += Engine::Time::deltaTime();
        co_yield nullptr;
    }
    // Frames seldom end exactly on the curve's end, so its last value is applied separately. A
    // curve of zero duration skips the loop and takes effect here at once.
    const float v = curve.Evaluate(d);
    transform()->SetLocalScale({v, v, z});
}

Fibers::Routine FlyingObject::ScaleIn(Engine::AnimationCurve curve) {
    co_yield Scale(std::move(curve));
}

Fibers::Routine FlyingObject::ScaleOut(Engine::AnimationCurve curve, float animationDuration) {
    // Delays the curve so that it ends with the flight: for 2.5 seconds and a curve of 0.5,
    // scaling starts at 2.0. A curve longer than the flight gives a negative start and begins
    // immediately.
    const float startPoint = animationDuration - AnimationCurveExtension::Duration(curve);
    float time = 0.0f;
    while (startPoint > time) {
        time += Engine::Time::deltaTime();
        co_yield nullptr;
    }
    co_yield Scale(std::move(curve));
}

void FlyingObjectToObject::Initialize(Engine::Vector3 from, Engine::Transform* to, IPiece* targetedPiece,
                                      std::shared_ptr<const FlyingObjectConfiguration> configuration,
                                      Done onDone) {
    fiber_.Terminate();
    targetedPiece_ = targetedPiece;
    // The former piece's subscription is dropped first, or its removal would clear the pointer to
    // the new target.
    targetRemoved_ = {};
    if (targetedPiece != nullptr)
        targetRemoved_ = targetedPiece->Removed().Subscribe([this] { targetedPiece_ = nullptr; });
    transform()->SetPosition(from);
    fiber_.Start(FlyToTarget(from, to, std::move(configuration), std::move(onDone)));
}

// Uses the full distance in world space, z included: a distance of 5 with 0.5 configured gives
// 5.5.
float FlyingObjectToObject::GetMoveDuration(const FlyingObjectConfiguration& configuration,
                                            Engine::Vector3 from, Engine::Vector3 to) {
    if (!configuration.MoveDurationIsPerUnit()) return configuration.MoveDuration();
    return Engine::Vector3::Distance(from, to) + configuration.MoveDuration();
}

// The duration is fixed from where the target is at the start; later movement bends the path but
// does not lengthen the flight. A target already gone counts as distance zero.
Fibers::Routine
FlyingObjectToObject::FlyToTarget(Engine::Vector3 from, Engine::Ref<Engine::Transform> to,
                                  std::shared_ptr<const FlyingObjectConfiguration> configuration,
                                  Done onDone) {
    const Engine::Vector3 startScale = transform()->localScale();
    const float duration = GetMoveDuration(*configuration, from, to ? to->position() : from);
    std::vector<Fibers::Routine> routines;
    routines.push_back(MoveTowardsTarget(from, to, duration));
    routines.push_back(FiberAnimation::ScaleTransform(transform(), {0.0f, 0.0f, 0.0f}, startScale,
                                                      configuration->ScaleCurve(), duration));
    if (Engine::Transform* s = shadow.get()) {
        const Engine::Vector3 p = s->localPosition();
        routines.push_back(FiberAnimation::MoveLocalTransform(s, p,
                                                              p + configuration->ShadowLocalOffsetPosition(),
                                                              configuration->ShadowOffsetCurve(), duration));
    }
    co_yield Fibers::FiberHelper::RunParallel(std::move(routines));
    transform()->SetLocalScale(startScale);
    if (onDone) onDone(*this);
}

// Follows the target frame by frame. If the target disappears the loop stops and the object stays
// where it last was.
Fibers::Routine FlyingObjectToObject::MoveTowardsTarget(Engine::Vector3 from,
                                                        Engine::Ref<Engine::Transform> to, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration && to) {
        // The target may move: the curve is drawn anew to where it is now.
        bezierData.SetControlPoints(from, to->position());
        transform()->SetPosition(
            TransformMoveUtility::CubicBezierInterpolation(elapsed / duration, bezierData));
        co_yield nullptr;
        // Time is added after the yield, so the first step draws the very start of the curve. The
        // loop condition keeps the fraction below 1 and, for a zero duration, avoids the division
        // altogether.
        elapsed += Engine::Time::deltaTime();
    }
    // A falling target has moved on since the last frame: land on it.
    if (targetedPiece_ != nullptr && targetedPiece_->Busyness().IsBusyWith<GravityBusyState>() && to) {
        transform()->SetPosition(to->position());
        // Holds the landed position for one frame before the routine ends.
        co_yield nullptr;
    }
}

void VisualFlyingObjectSystem::Initialize(GameBoard& /*gameBoard*/, VisualBoard& visualBoard) {
    // Kept for SpawnFlyingObject, which needs the board to measure distances in its units.
    visualBoard_ = &visualBoard;
}

// A null configuration falls back to the standard one. The system keeps no record of the flight;
// the object drives itself from here on.
void VisualFlyingObjectSystem::SpawnFlyingObject(
    FlyingObject& flyingObject, Engine::Vector3 from, Engine::Vector3 to, FlyingObject::Done onDone,
    std::shared_ptr<const FlyingObjectConfiguration> configuration) {
    flyingObject.Initialize(from, to,
                            configuration ? std::move(configuration) : standardFlyingObjectConfiguration,
                            visualBoard_, std::move(onDone));
}

// The board is not passed on, because these flights measure their distance in world units.
void VisualFlyingObjectSystem::SpawnFlyingObjectToObject(
    FlyingObjectToObject& flyingObject, Engine::Vector3 from, Engine::Transform* to, IPiece* targetedPiece,
    FlyingObjectToObject::Done onDone, std::shared_ptr<const FlyingObjectConfiguration> configuration) {
    flyingObject.Initialize(from, to, targetedPiece,
                            configuration ? std::move(configuration) : standardFlyingObjectConfiguration,
                            std::move(onDone));
}

} // namespace BoardEngine
