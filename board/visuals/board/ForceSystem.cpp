/*
 * Treats the piece views as damped springs around their resting places. A piece collected for a
 * goal adds velocity to the views near it, and each step turns velocity into offset and pulls that
 * offset back toward zero. Both work on the momentum kept in a view's PositionDirect, and both do
 * nothing until Initialize has set the visual board.
 */
#include "board/visuals/board/ForceSystem.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace BoardEngine {

float ForceSystem::AverageDeltaTime::CalculateAverage(float dt) {
    averagedDeltaTime_.push_back(dt);
    while (averagedDeltaTime_.size() > MAX_SAMPLES)
        averagedDeltaTime_.pop_front();
    return std::accumulate(averagedDeltaTime_.begin(), averagedDeltaTime_.end(), 0.0f) /
           static_cast<float>(averagedDeltaTime_.size());
}

void ForceSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    visualBoard_ = &visualBoard;
    collectedSubscription_ = gameBoard.Pieces().PieceCollectedForGoal().Subscribe([this](IPiece* piece) {
        if (const ICell* cell = piece->Cell()) {
            AddRadialForce({static_cast<float>(cell->coord().x), static_cast<float>(cell->coord().y)},
                           strengthWhenPieceCleared, radialForceMaxDistance);
        }
    });
}

void ForceSystem::AddRadialForce(Engine::Vector2 center, float strength, float maxDistance) {
    if (visualBoard_ == nullptr) return;
    visualBoard_->ForEachVisualPiece([&](VisualPiece* view) {
        if (view->gameObject()->GetComponent<RadialForceBlocker>() != nullptr) return;
        const Engine::Vector3 p = view->transform()->localPosition();
        const Engine::Vector2 diff = Engine::Vector2(p.x, p.y) - center;
        const float dist = diff.magnitude();
        // A positive minDistance also keeps the division below away from zero.
        if (dist > maxDistance || dist < minDistance) return;
        auto& momentum = view->PositioningStrategy()->Momentum();
        // The length of diff is dist, so with strengthPower 1 the push is equally strong at any
        // distance: diff (2, 0), strength 1 and mass 1 add (1, 0). Power 2 would add (0.5, 0).
        momentum.velocity =
            momentum.velocity + diff * (std::pow(1.0f / dist, strengthPower) * strength / momentum.Mass());
    });
}

void ForceSystem::FixedUpdate() {
    Step(Engine::Time::fixedDeltaTime());
}

void ForceSystem::Step(float fixedDeltaTime) {
    if (visualBoard_ == nullptr) return;
    const float dt = std::clamp(averageDeltaTime_.CalculateAverage(fixedDeltaTime), 0.001f, 0.05f);
    visualBoard_->ForEachVisualPiece([&](VisualPiece* view) {
        PositionDirect* strategy = view->PositioningStrategy();
        if (strategy == nullptr) return;
        auto& momentum = strategy->Momentum();
        momentum.offset = momentum.offset + momentum.velocity * dt;
        // The pull uses the offset just moved. With the default settings, dt 0.02 and velocity 1
        // from rest, the offset becomes 0.02 and the velocity about 0.896. Damping applies per
        // step, not per second, so a different step rate changes how fast views settle.
        momentum.velocity = (momentum.velocity - momentum.offset * (dt * restForce)) * damping;
    });
}

} // namespace BoardEngine
