/*
 * Flies a goal piece to its slot and mirrors its art to suit the direction of travel. Animate
 * shows the pivot, turns it if asked, lets the animator fly the path and reports the landing once
 * that ends. Enabling records the pivot's scale, which turning compares against and disabling
 * restores.
 */
#include "board/visuals/goals/PivotGoalPiece.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

Engine::Transform* VisualAnimatingPivotGoalPiece::CachedTransform() {
    if (cachedTransform_ == nullptr) cachedTransform_ = transform();
    return cachedTransform_;
}

void VisualAnimatingPivotGoalPiece::OnEnable() {
    if (Engine::GameObject* pivot = animatePivot.get())
        originalPivotScale_ = pivot->transform()->localScale();
}

void VisualAnimatingPivotGoalPiece::OnDisable() {
    Engine::GameObject* pivot = animatePivot.get();
    if (pivot != nullptr && originalPivotScale_) pivot->transform()->SetLocalScale(*originalPivotScale_);
}

void VisualAnimatingPivotGoalPiece::SetDirection(Engine::Vector3 to, Engine::Vector3 from) {
    Engine::GameObject* pivot = animatePivot.get();
    if (pivot == nullptr) return;
    Engine::Vector3 scale = pivot->transform()->localScale();
    // Covers a turn before any enable has seen the pivot: the current scale then counts as the
    // authored one.
    if (!originalPivotScale_) originalPivotScale_ = scale;
    const float dx = to.x - from.x;
    const bool authored = scale.x == originalPivotScale_->x;
    // Flips only when the wrong side shows, so repeating a call changes nothing: with an authored
    // x of 1, flying from 0 to 3 sets -1, and a second such flight keeps it.
    if ((dx > 0.0f && authored) || (dx <= 0.0f && !authored)) {
        scale.x = -scale.x;
        pivot->transform()->SetLocalScale(scale);
    }
}

Fibers::Routine VisualAnimatingPivotGoalPiece::Animate(VisualAnimatingGoalPieceParams parameters) {
    if (Engine::GameObject* pivot = animatePivot.get()) pivot->SetActive(true);
    if (flipTowardsObjective) SetDirection(parameters.To, parameters.From);
    co_yield animator.Animate(CachedTransform(), nullptr, parameters.From, parameters.To, parameters.GoalSize,
                              parameters.Delay, 1.0f);
    parameters.TriggerOnAnimatingGoalPieceDone();
}

} // namespace BoardEngine
