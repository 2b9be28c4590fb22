#pragma once

#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/motion_utilities/MotionUtilities.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"

#include <functional>
#include <optional>

namespace Engine {
class Camera;
} // namespace Engine

namespace BoardEngine {

class IGoalData;
class IVisualBoardPool;
class VisualAnimatingGoalPiece;

// A goal and the piece flying to its slot; no piece when the goal is counted down at once.
class VisualGoalInfo {
public:
    VisualGoalInfo(IGoalData* goalData, VisualAnimatingGoalPiece* visualPiece)
        : goalData_(goalData), visualPiece_(visualPiece) {}
    IGoalData* GoalData() const { return goalData_; }
    VisualAnimatingGoalPiece* VisualPiece() const { return visualPiece_; }

private:
    IGoalData* goalData_;
    VisualAnimatingGoalPiece* visualPiece_;
};

// One flight: where it starts and ends (world), the size it ends with, its stagger, and whom to
// tell when it has landed.
class VisualAnimatingGoalPieceParams {
public:
    using DoneCallback = std::function<void(const VisualGoalInfo&)>;

    VisualAnimatingGoalPieceParams(bool isLastMovesAnimation, VisualGoalInfo visualGoalInfo,
                                   DoneCallback onAnimatingGoalPieceDone, Engine::Vector3 from,
                                   Engine::Vector3 to, Engine::Vector3 goalSize, float delay)
        : From(from), To(to), GoalSize(goalSize.x, goalSize.y), Delay(delay),
          IsLastMovesAnimation(isLastMovesAnimation), visualGoalInfo_(visualGoalInfo),
          onAnimatingGoalPieceDone_(std::move(onAnimatingGoalPieceDone)) {}

    Engine::Vector3 From;
    Engine::Vector3 To;
    Engine::Vector2 GoalSize;
    float Delay;
    bool IsLastMovesAnimation;

    const VisualGoalInfo& GoalInfo() const { return visualGoalInfo_; }
    void TriggerOnAnimatingGoalPieceDone() const {
        if (onAnimatingGoalPieceDone_) onAnimatingGoalPieceDone_(visualGoalInfo_);
    }

private:
    VisualGoalInfo visualGoalInfo_;
    DoneCallback onAnimatingGoalPieceDone_;
};

// A goal piece that flies from the collected piece to its goal's slot. Its flight reports the
// landing exactly once through the parameters.
class VisualAnimatingGoalPiece : public VisualGoalPiece {
public:
    virtual bool SupportsRandomPositionOffset() const { return true; }
    // Effects at the collected piece's place, just before the flight starts.
    virtual void SetupPreAnimationEffects(IVisualBoardPool& /*effectPool*/,
                                          Engine::Vector3 /*effectPosition*/, int /*layer*/,
                                          Engine::Vector3 /*endPoint*/) {}
    virtual Fibers::Routine Animate(VisualAnimatingGoalPieceParams parameters) = 0;

protected:
    VisualAnimatingGoalPiece() = default;
    VisualAnimatingGoalPiece(const VisualAnimatingGoalPiece& other) : VisualGoalPiece(other) {}
};

// A cubic path whose inner control points follow from its two ends and its template settings.
class FlyingCubicBezierGoal final : public ICubicBezierCurveData {
public:
    // Template settings.
    Engine::AnimationCurve animationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float fromPercentageWeight = 0.0f;
    float toPercentageWeight = 0.0f;
    Engine::Vector3 directionToFirstIntermediatePoint;
    bool usePerpendicularDirection = false;
    Engine::Vector3 endPositionOffset;

    Engine::Vector3 startPoint;
    Engine::Vector3 intermediatePoint;
    Engine::Vector3 endPoint;
    Engine::Vector3 secondIntermediatePoint;

    void SetControlPoints(Engine::Vector3 from, Engine::Vector3 to);

    const Engine::AnimationCurve& AnimationCurve() const override { return animationCurve; }
    Engine::Vector3 StartPoint() const override { return startPoint; }
    Engine::Vector3 IntermediatePoint() const override { return intermediatePoint; }
    Engine::Vector3 EndPoint() const override { return endPoint; }
    Engine::Vector3 SecondIntermediatePoint() const override { return secondIntermediatePoint; }
};

// A quadratic path that other screens fill in themselves.
class QuadraticBezier final : public IQuadraticBezierCurveData {
public:
    Engine::AnimationCurve animationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Vector3 startPoint;
    Engine::Vector3 intermediatePoint;
    Engine::Vector3 endPoint;

    const Engine::AnimationCurve& AnimationCurve() const override { return animationCurve; }
    Engine::Vector3 StartPoint() const override { return startPoint; }
    Engine::Vector3 IntermediatePoint() const override { return intermediatePoint; }
    Engine::Vector3 EndPoint() const override { return endPoint; }
};

// On a piece's view template: the trail its goal flights use instead of the default one.
class CustomEffectTrail final : public Engine::ScriptBehaviour {
public:
    CustomEffectTrail() = default;
    CustomEffectTrail(const CustomEffectTrail&) = default;
    const Engine::GameObject* trailEffect = nullptr;
    const Engine::GameObject* TrailEffect() const { return trailEffect; }
};

// On a piece's view template: its goal flights get no trail.
class NoEffectTrail final : public Engine::ScriptBehaviour {
public:
    NoEffectTrail() = default;
    NoEffectTrail(const NoEffectTrail&) = default;
};

// On a piece's view: adapts the flying goal piece to the collected piece.
class IVisualGoalCustomizer {
public:
    virtual ~IVisualGoalCustomizer() = default;
    virtual void Customize(VisualAnimatingGoalPiece& visualAnimatingGoalPiece) = 0;
};

// Moves a flying piece from the board's screen place into a panel's canvas with the same look.
struct GoalFlyUiSpaceUtility {
    // False, with (0, 0, 0), when the screen point does not reach the canvas rectangle's plane.
    static bool TryConvertScreenPointToPivotLocal(const Engine::UI::RectTransform& canvasRect,
                                                  const Engine::Transform& animatingPivot,
                                                  Engine::Vector2 screenPoint,
                                                  const Engine::Camera* canvasCamera,
                                                  Engine::Vector3& pivotLocalPosition);
    // The three points are in the visual's parent space; mirroring is kept.
    static void ApplyProjectedUiScale(Engine::Transform& visual, Engine::Vector3 origin,
                                      Engine::Vector3 right, Engine::Vector3 up);
    static float PreserveSign(float value) { return value < 0.0f ? -1.0f : 1.0f; }
};

struct TempHelper {
    // The object, then each child in order, depth first.
    static void SetLayerRecursively(Engine::GameObject& object, int layer);
};

} // namespace BoardEngine
