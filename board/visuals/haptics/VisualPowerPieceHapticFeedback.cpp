/*
 * Binds a power piece's view to the board's haptics and plays the tap pattern when a click hits
 * that very piece. ListenForTap looks up the haptics and the attack system, OnPieceHit filters the
 * hits of the whole board, and PlayHapticFeedback is the guarded way out. The death listener is
 * added apart from the tap listener, so rebinding the tap does not double it.
 */
#include "board/visuals/haptics/VisualPowerPieceHapticFeedback.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"

namespace BoardEngine {

void VisualPowerPieceHapticFeedback::OnInitialized() {
    ListenForTap();
    Own(GetVisualPiece()->Piece()->DeathSequenceStarted().Subscribe([this] { CheckPlayHapticFeedback(); }));
}

void VisualPowerPieceHapticFeedback::ListenForTap() {
    pieceHitSubscription_ = {};
    VisualBoard* board = GetVisualBoard();
    visualHapticFeedbackSystem_ = board != nullptr ? board->VisualHapticFeedbackSystem() : nullptr;
    // Null when there are no haptics or they are not a component; PlayHapticFeedback then stays
    // silent.
    hapticsObject_ = dynamic_cast<Engine::Component*>(visualHapticFeedbackSystem_);
    wasPieceClicked_ = false;
    // Without an attack system the haptics stay bound, so a death pattern can still play.
    if (board == nullptr || board->Board() == nullptr || board->Board()->Attacking() == nullptr) return;
    pieceHitSubscription_ =
        board->Board()->Attacking()->PieceHit().Subscribe([this](const HitInfo& hit) { OnPieceHit(hit); });
}

void VisualPowerPieceHapticFeedback::OnPieceHit(const HitInfo& hitInfo) {
    if (hitInfo.attackInfo.hitType != HitType::Click || GetVisualPiece() == nullptr ||
        hitInfo.piece != GetVisualPiece()->Piece())
        return;
    pieceHitSubscription_ = {};
    wasPieceClicked_ = true;
    PlayHapticFeedback(ClickedPowerUpFeedback(), 0.0f);
}

void VisualPowerPieceHapticFeedback::PlayHapticFeedback(const HapticSequence& pattern, float delay) {
    if (visualHapticFeedbackSystem_ == nullptr || !hapticsObject_ || pattern == nullptr) return;
    visualHapticFeedbackSystem_->PlaySequence(pattern, delay);
}

} // namespace BoardEngine
