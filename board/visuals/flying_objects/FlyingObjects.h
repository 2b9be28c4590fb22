/*
 * Declares the two kinds of flying object, the configuration they share and the system that starts
 * them. Both kinds hold a fiber stepped from Update, so a flight advances only with its
 * component's updates and ends when the component is destroyed. They differ in aim: one takes a
 * fixed end point, the other a transform and the piece it belongs to, whose removal it watches.
 * Configurations are passed as shared constant pointers, so a flight keeps its own alive until it
 * ends.
 */
#pragma once

#include "board/visuals/board/VisualSystem.h"
#include "board/visuals/goals/GoalFlights.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

#include <functional>
#include <memory>

namespace BoardEngine {

class IPiece;
class VisualBoard;

// A flight's timing and curves.
struct FlyingObjectConfiguration {
    // Added to the shadow's local position at the start of the flight, by the share that
    // shadowOffsetCurve gives.
    Engine::Vector3 shadowLocalOffsetPosition;
    Engine::AnimationCurve shadowOffsetCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The whole flight's time in seconds, unless moveDurationIsPerUnit is set; then the distance
    // enters too, in a different way for each kind of object.
    float moveDuration = 0.5f;
    bool moveDurationIsPerUnit = false;
    // Spans the whole flight. Flights to a moving target use it in both timing modes, flights to a
    // fixed point only when the duration is not per unit.
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    // This curve and scaleCurveOut serve only flights to a fixed point timed per unit. They are
    // read in seconds, and their values become the x and y scale directly.
    Engine::AnimationCurve scaleCurveIn = Engine::AnimationCurve::Constant(0.0f, 0.0f, 1.0f);
    Engine::AnimationCurve scaleCurveOut = Engine::AnimationCurve::Constant(0.0f, 0.0f, 1.0f);

    Engine::Vector3 ShadowLocalOffsetPosition() const { return shadowLocalOffsetPosition; }
    const Engine::AnimationCurve& ShadowOffsetCurve() const { return shadowOffsetCurve; }
    float MoveDuration() const { return moveDuration; }
    bool MoveDurationIsPerUnit() const { return moveDurationIsPerUnit; }
    const Engine::AnimationCurve& ScaleCurve() const { return scaleCurve; }
    const Engine::AnimationCurve& ScaleCurveIn() const { return scaleCurveIn; }
    const Engine::AnimationCurve& ScaleCurveOut() const { return scaleCurveOut; }
};

// A decorative object that flies from one world point to another along its curve, scaled on the
// way, its shadow drifting by its own curve; the caller decides what becomes of it on landing.
class FlyingObject : public Engine::ScriptBehaviour {
public:
    using Done = std::function<void(FlyingObject&)>;

    FlyingObject() = default;
    // The fiber is left out, so a copy made during a flight starts idle with the same shadow and
    // curve settings.
    FlyingObject(const FlyingObject& other)
        : ScriptBehaviour(other), shadow(other.shadow), bezierData(other.bezierData) {}

    // May be empty; the flight then runs without the shadow's drift.
    Engine::Ref<Engine::Transform> shadow;
    // Its control points are set anew for each flight. The move reads a copy, so changing this
    // during a flight does not bend the path.
    FlyingCubicBezierGoal bezierData;

    // A flight still under way is abandoned without its callback.
    void Initialize(Engine::Vector3 from, Engine::Vector3 to,
                    std::shared_ptr<const FlyingObjectConfiguration> configuration, VisualBoard* visualBoard,
                    Done onDone);
    bool IsFlying() const { return !fiber_.IsTerminated(); }
    static float GetMoveDuration(const FlyingObjectConfiguration& configuration, Engine::Vector3 from,
                                 Engine::Vector3 to, const VisualBoard* visualBoard);

protected:
    // The fiber is in the manual bucket and is stepped here, once per update.
    void Update() override { fiber_.Step(); }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    Fibers::Routine FlyToTarget(Engine::Vector3 from, Engine::Vector3 to,
                                std::shared_ptr<const FlyingObjectConfiguration> configuration,
                                VisualBoard* visualBoard, Done onDone);
    Fibers::Routine ScaleIn(Engine::AnimationCurve curve);
    // Waits until the curve's length is all that remains of animationDuration, then runs Scale.
    Fibers::Routine ScaleOut(Engine::AnimationCurve curve, float animationDuration);
    Fibers::Routine Scale(Engine::AnimationCurve curve);

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// Flies towards a target that may move, following it to the end.
class FlyingObjectToObject : public Engine::ScriptBehaviour {
public:
    using Done = std::function<void(FlyingObjectToObject&)>;

    FlyingObjectToObject() = default;
    // Neither the fiber nor the targeted piece and its subscription are copied, so a copy has no
    // target until its own Initialize.
    FlyingObjectToObject(const FlyingObjectToObject& other)
        : ScriptBehaviour(other), shadow(other.shadow), bezierData(other.bezierData) {}

    Engine::Ref<Engine::Transform> shadow;
    // Unlike in FlyingObject, the move works on this member directly and rewrites its control
    // points every frame.
    FlyingCubicBezierGoal bezierData;

    // A flight still under way is abandoned without its callback.
    void Initialize(Engine::Vector3 from, Engine::Transform* to, IPiece* targetedPiece,
                    std::shared_ptr<const FlyingObjectConfiguration> configuration, Done onDone);
    bool IsFlying() const { return !fiber_.IsTerminated(); }
    // Null when the flight was given no piece, and from the moment the piece is removed. The
    // flight itself goes on, as it follows the transform and not the piece.
    IPiece* TargetedPiece() const { return targetedPiece_; }
    // Per unit, the straight distance is added to the configured duration, not multiplied by it.
    static float GetMoveDuration(const FlyingObjectConfiguration& configuration, Engine::Vector3 from,
                                 Engine::Vector3 to);

protected:
    void Update() override { fiber_.Step(); }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    // The target is held as a Ref rather than a raw pointer, because it is tested again on later
    // frames and may be gone by then.
    Fibers::Routine FlyToTarget(Engine::Vector3 from, Engine::Ref<Engine::Transform> to,
                                std::shared_ptr<const FlyingObjectConfiguration> configuration, Done onDone);
    Fibers::Routine MoveTowardsTarget(Engine::Vector3 from, Engine::Ref<Engine::Transform> to,
                                      float duration);

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    IPiece* targetedPiece_ = nullptr;
    // Its handler captures this object, so it is kept as a member and replaced with each new
    // target.
    Engine::Subscription targetRemoved_;
};

// Starts the board's decorative flights.
class VisualFlyingObjectSystem final : public VisualSystem {
public:
    VisualFlyingObjectSystem() = default;
    // The board is not copied; a copy has none until its own Initialize.
    VisualFlyingObjectSystem(const VisualFlyingObjectSystem& other)
        : VisualSystem(other), standardFlyingObjectConfiguration(other.standardFlyingObjectConfiguration) {}

    // Shared by every flight started without a configuration. Replacing the pointer affects later
    // flights only, as those under way hold the one they began with.
    std::shared_ptr<const FlyingObjectConfiguration> standardFlyingObjectConfiguration =
        std::make_shared<FlyingObjectConfiguration>();

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void SpawnFlyingObject(FlyingObject& flyingObject, Engine::Vector3 from, Engine::Vector3 to,
                           FlyingObject::Done onDone,
                           std::shared_ptr<const FlyingObjectConfiguration> configuration = nullptr);
    void SpawnFlyingObjectToObject(FlyingObjectToObject& flyingObject, Engine::Vector3 from,
                                   Engine::Transform* to, IPiece* targetedPiece,
                                   FlyingObjectToObject::Done onDone,
                                   std::shared_ptr<const FlyingObjectConfiguration> configuration = nullptr);

private:
    // Null until Initialize; flights to a fixed point timed per unit then measure in world units.
    VisualBoard* visualBoard_ = nullptr;
};

} // namespace BoardEngine
