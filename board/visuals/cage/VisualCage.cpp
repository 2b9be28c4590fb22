#include "board/visuals/cage/VisualCage.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

void VisualCage::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    pieceHealth_ = piece->GetState<HealthState>();
    VisualBoard* board = GetVisualBoard();
    visualBoardPool = board != nullptr ? board->EffectsPool() : nullptr;
    // The lethal hit releases the view within the piece's own hit handling, before the piece's
    // WasHit reaches later listeners: the health's change comes first and is heard on every hit.
    if (pieceHealth_ != nullptr)
        Own(pieceHealth_->HitPointsChanged().Subscribe(
            [this](std::int32_t, std::int32_t current) { OnHitPointsChanged(current); }));
}

void VisualCage::OnHitPointsChanged(std::int32_t currentHitPoints) {
    if (currentHitPoints != 0 || clearEffect == nullptr) return;
    IVisualBoardPool* pool = visualBoardPool;
    if (pool == nullptr) return;
    Engine::Vector3 at = transform()->localPosition();
    at.z = std::min(at.z - 1.0f, -1.0f);
    pool->SpawnEffectInstance(*clearEffect, at, gameObject()->layer(), nullptr, {});
}

} // namespace BoardEngine
