#pragma once

#include "board/visuals/goals/GoalPieces.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <optional>

namespace BoardEngine {

// A goal piece whose art, on its own pivot, faces the way it flies: a flight to the right shows
// the art mirrored, any other as authored.
class VisualAnimatingPivotGoalPiece final : public VisualAnimatingGoalPiece {
public:
    VisualAnimatingPivotGoalPiece() = default;
    VisualAnimatingPivotGoalPiece(const VisualAnimatingPivotGoalPiece& other)
        : VisualAnimatingGoalPiece(other), animatePivot(other.animatePivot), animator(other.animator),
          flipTowardsObjective(other.flipTowardsObjective) {}

    // Template settings.
    Engine::Ref<Engine::GameObject> animatePivot;
    FlyingCubicBezierGoalAnimator animator;
    bool flipTowardsObjective = false;

    void Initialize(MatchColors /*colors*/) override {}
    Fibers::Routine Animate(VisualAnimatingGoalPieceParams parameters) override;
    void SetDirection(Engine::Vector3 to, Engine::Vector3 from);
    Engine::Transform* CachedTransform();

protected:
    // The pivot's authored scale is taken on every enable and put back on every disable, so a
    // pooled piece never keeps a mirrored pivot.
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Transform* cachedTransform_ = nullptr;
    // Unset until an enable has seen the pivot.
    std::optional<Engine::Vector3> originalPivotScale_;
};

} // namespace BoardEngine
