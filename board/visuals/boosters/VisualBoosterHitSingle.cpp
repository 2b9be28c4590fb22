/*
 * Plays a tool's animation over one piece and takes the piece's view away once the piece has no
 * health left. `AnimationLogic` runs two countdowns in one loop, to the blow and to the haptic
 * pulse, and ends with the animation, or at the blow when there is no tool. It reads the piece's
 * health and never changes it.
 */
#include "board/visuals/boosters/VisualBoosterHitSingle.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/engine/pieces/IPieces.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>

namespace BoardEngine {

// Counts from the piece's own cell, not from the target: a 2 by 2 piece at (3, 4) gives (4, 5)
// whichever of its cells was aimed at. A piece without an occupancy counts as 1 by 1.
Coord VisualBoosterHitSingle::GetEffectSpawnPos(Coord target, VisualBoard& visualBoard) {
    GameBoard* board = visualBoard.Board();
    IPiece* piece = board != nullptr ? board->Pieces().GetMainPieceAt(target) : nullptr;
    if (piece == nullptr || piece->Cell() == nullptr) return target;
    const Coord size =
        piece->CellOccupancy() != nullptr ? piece->CellOccupancy()->CalculateSize() : Coord(1, 1);
    return piece->Cell()->coord() + Coord(size.x - 1, size.y - 1);
}

void VisualBoosterHitSingle::SpawnEffect(VisualBoard& visualBoard, const Engine::GameObject* effect,
                                         Engine::Vector3 at) {
    // Effects are optional: without a template or a pool the hit plays on without them.
    if (effect == nullptr || visualBoard.EffectsPool() == nullptr) return;
    visualBoard.EffectsPool()->SpawnEffectInstance(*effect, at, gameObject()->layer(), nullptr, {});
}

void VisualBoosterHitSingle::HidePieceIfToBeDestroyed(VisualPiece* view, IPiece& piece) {
    const std::string& id = piece.Definition().Id();
    if (std::any_of(PieceIDsNotToHide.begin(), PieceIDsNotToHide.end(),
                    [&](const char* kept) { return id == kept; }))
        return;
    const auto* health = piece.States().GetState<HealthState>();
    // A piece without a health state stays visible. Just the view's object is switched off, so
    // calling this again does no harm.
    if (health != nullptr && health->HitPoints() < 1 && view != nullptr) view->gameObject()->SetActive(false);
}

Fibers::Routine VisualBoosterHitSingle::AnimationLogic(BoosterHitSingle& definition, VisualBoard& visualBoard,
                                                       std::shared_ptr<void> stateData) {
    // The shovel's state data is always a booster state of its last set-up.
    const auto* state = static_cast<const BoosterState*>(stateData.get());
    IPiece* target = state != nullptr ? state->piece : nullptr;
    if (target == nullptr) co_return;
    const Engine::Vector3 p = transform()->localPosition();
    SpawnEffect(visualBoard, smokeParticlesEffect, {p.x, p.y, p.z - 25.0f});
    SpawnEffect(visualBoard, spawnParticlesEffect, {p.x, p.y, p.z - 35.0f});
    // The blow's delay belongs to the booster's definition, the pulse's delay to this view.
    float timeToHide = definition.ImpactDelay;
    float timeToVibrate = vibrationDelay;
    bool pulseDue = true;
    bool animationEnded = false;
    // A view that went back to the piece pool with its piece may show another piece by now.
    Engine::Subscription removed = target->Removed().Subscribe([this] { visualPieceToRemove_ = nullptr; });
    visualPieceToRemove_ = visualBoard.GetVisualPiece(target);
    // Declared outside the block so that the subscription lasts as long as the loop that waits for
    // its flag.
    Engine::Subscription completed;
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        SpineExtensions::PlayAnimation(*skeleton, 0, animationName, false);
        completed = skeleton->AnimationState().Complete.Subscribe(
            [&animationEnded](Engine::Skeletal::TrackEntry&) { animationEnded = true; });
    }
    for (;;) {
        // Checked here too, for an animation that ends before the blow's countdown does.
        if (animationEnded) {
            HidePieceIfToBeDestroyed(visualPieceToRemove_, *target);
            co_return;
        }
        const float dt = Engine::Time::deltaTime();
        timeToHide -= dt;
        timeToVibrate -= dt;
        // Repeated each frame after the blow, so a piece whose health runs out a frame later is
        // still hidden.
        if (timeToHide <= 0.0f) {
            HidePieceIfToBeDestroyed(visualPieceToRemove_, *target);
            // Without a tool the view lasts until the blow.
            if (spine.get() == nullptr) co_return;
        }
        // The countdown stays below zero once it has run out, so the flag is what keeps the pulse
        // to one.
        if (timeToVibrate <= 0.0f && pulseDue) {
            pulseDue = false;
            if (IVisualHapticFeedbackSystem* haptics = visualBoard.VisualHapticFeedbackSystem();
                haptics != nullptr && hapticFeedbackSequence != nullptr)
                haptics->PlaySequence(hapticFeedbackSequence, 0.0f);
        }
        co_yield nullptr;
    }
}

} // namespace BoardEngine
