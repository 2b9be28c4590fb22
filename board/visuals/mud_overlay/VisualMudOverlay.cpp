/*
 * Keeps mud drawn on top of the normal piece it covers and plays what happens to it. The overlay
 * view picks a picture, fades it in and copies the covered piece's position in each late update.
 * Events from the shared MudOverlayState drive the rest: a portal entry spawns an effect that
 * carries a copy of the picture along with the old piece, and makes the shaker look up the new
 * piece's shake component. A tap that does nothing wobbles the picture's pivot and the covered
 * piece side by side. The ball component at the end stands apart and works from its own motion
 * alone.
 */
#include "board/visuals/mud_overlay/VisualMudOverlay.h"

#include "base/random/EngineRandom.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/mud_overlay/MudOverlay.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/normal_piece/NormalPieceParts.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Quaternion.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <numbers>

namespace BoardEngine {

// Sets the view up for its piece and can run again on the same view: every picture is switched off
// first and a running fade is stopped. With no usable picture it returns before the fade and the
// first follow.
void VisualMudOverlay::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    Own(piece->DeathSequenceStarted().Subscribe([this] { OnDeathSequenceStarted(); }));
    state_ = piece->GetState<MudOverlayState>();
    if (state_ != nullptr)
        Own(state_->OnPortalEntry().Subscribe([this](IPiece* old) { OnPortalEntry(old); }));
    if (Engine::Transform* root = visualsRoot.get()) {
        // Only y is replaced, so the root keeps the x and z it was built with.
        Engine::Vector3 at = root->localPosition();
        at.y = VisualsRootY;
        root->SetLocalPosition(at);
    }
    for (const auto& sprite : uiSprites)
        if (VisualSprite* s = sprite.get()) s->gameObject()->SetActive(false);
    activeSprite_ = nullptr;
    if (!uiSprites.empty()) {
        KorvaneModules::Random::IRandom& random = ViewRandomOf(GetVisualBoard());
        const auto last = static_cast<std::int32_t>(uiSprites.size());
        // The upper bound is the size of the list, so this index relies on Range leaving its upper
        // bound out. With three pictures it must yield 0, 1 or 2.
        activeSprite_ = uiSprites[static_cast<std::size_t>(random.Range(0, last))];
    }
    VisualSprite* active = activeSprite_.get();
    if (active == nullptr) return;
    active->gameObject()->SetActive(true);
    // Clear before the fade takes its first step, or the picture would show at its old alpha for a
    // moment.
    active->SetAlpha(0.0f);
    fadeIn_.Terminate();
    // The lambda holds a Ref, not a bare pointer, and looks the sprite up at each step, so a
    // sprite that goes away during the fade is skipped.
    fadeIn_.Start(FiberAnimation::Animate(fadeInDuration, [sprite = activeSprite_](float t) {
        if (VisualSprite* s = sprite.get()) s->SetAlpha(std::clamp(t, 0.0f, 1.0f));
    }));
    // Places the mud at once instead of leaving it at its spawn position until the first
    // LateUpdate.
    FollowNormalPiece();
}

void VisualMudOverlay::LateUpdate() {
    FollowNormalPiece();
}

// Copies the covered view's position and then decides whether the picture shows. The two steps are
// independent: when there is no covered view, the mud stays where it last was, but its visibility
// is still brought up to date.
void VisualMudOverlay::FollowNormalPiece() {
    VisualBoard* board = GetVisualBoard();
    const VisualPiece* view = GetVisualPiece();
    if (state_ == nullptr || board == nullptr || view == nullptr || view->Piece() == nullptr) return;
    if (const VisualPiece* covered =
            state_->NormalPiece != nullptr ? board->GetVisualPiece(state_->NormalPiece) : nullptr) {
        // Local positions are copied straight across, which holds only while both views hang under
        // the same parent.
        Engine::Vector3 at = covered->transform()->localPosition();
        // A smaller z is nearer the viewer: a piece at z 0.50 gets its mud at 0.49.
        at.z -= 0.01f;
        view->transform()->SetLocalPosition(at);
    }
    if (VisualSprite* active = activeSprite_.get())
        active->gameObject()->SetActive(!GravityUtility::CellHasFallThrough(view->Piece()->Cell()));
}

// Spawns the effect that rides with the old piece. Its parameters are read by position in
// MudOverlayPortalBoardEffect::AnimationLogic: the old view first, the picture second. A missing
// value is sent as an empty std::any so that the other keeps its place, and the stored types must
// stay exactly VisualPiece* and VisualSprite*, or the casts there yield null.
void VisualMudOverlay::OnPortalEntry(IPiece* oldNormalPiece) {
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr || board->EffectsPool() == nullptr || mudOverlayPortalBoardEffect == nullptr) return;
    VisualPiece* oldView = oldNormalPiece != nullptr ? board->GetVisualPiece(oldNormalPiece) : nullptr;
    board->EffectsPool()->SpawnEffectInstance(*mudOverlayPortalBoardEffect, transform()->localPosition(),
                                              gameObject()->layer(), nullptr,
                                              {oldView != nullptr ? std::any(oldView) : std::any(),
                                               activeSprite_ ? std::any(activeSprite_.get()) : std::any()});
}

// The particles and the sound are checked separately, so a mud with just one of them set still
// plays it.
void VisualMudOverlay::OnDeathSequenceStarted() {
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr) return;
    if (destroyParticleEffect != nullptr && board->EffectsPool() != nullptr)
        board->EffectsPool()->SpawnEffectInstance(*destroyParticleEffect, transform()->localPosition(),
                                                  gameObject()->layer(), nullptr, {});
    if (destroyedSoundEffectAsset != nullptr) board->SoundPlayer().Play(destroyedSoundEffectAsset);
}

void VisualMudOverlayMagicShaker::OnInitialized() {
    cachedTransform_ = transform();
    mudOverlayState_ = GetVisualPiece()->Piece()->GetState<MudOverlayState>();
    if (mudOverlayState_ != nullptr)
        Own(mudOverlayState_->OnPortalEntry().Subscribe([this](IPiece* piece) { OnPortalEntry(piece); }));
    FindShaker();
}

// Looks the shaker up once and keeps it, so it has to run again whenever the mud changes to
// another piece. Any missing link in the chain from board to state to view leaves the Ref empty,
// and LateUpdate then does nothing.
void VisualMudOverlayMagicShaker::FindShaker() {
    VisualBoard* board = GetVisualBoard();
    VisualPiece* covered =
        board != nullptr && mudOverlayState_ != nullptr && mudOverlayState_->NormalPiece != nullptr
            ? board->GetVisualPiece(mudOverlayState_->NormalPiece)
            : nullptr;
    visualNormalPieceShaker_ =
        covered != nullptr ? covered->gameObject()->GetComponentInChildren<VisualNormalPieceShaker>(true)
                           : nullptr;
}

// The event hands over the old piece, which is of no use here. FindShaker reads NormalPiece from
// the state, so the state must already name the new piece when the event fires.
void VisualMudOverlayMagicShaker::OnPortalEntry(IPiece* /*piece*/) {
    FindShaker();
}

void VisualMudOverlayMagicShaker::LateUpdate() {
    const VisualNormalPieceShaker* shaker = visualNormalPieceShaker_.get();
    // World positions are used because the shaker sits deeper in the covered piece's hierarchy
    // than this transform, so their local positions can't be compared.
    if (shaker != nullptr && cachedTransform_ != nullptr && shaker->IsShaking())
        cachedTransform_->SetPosition(shaker->transform()->position());
}

// The parent of the picture is turned, not the picture itself. Null when there is no overlay or no
// active picture, which callers must allow for.
Engine::Transform* MudOverlayInvalidInputVisuals::ShakePivot() const {
    const VisualMudOverlay* overlay = visualMudOverlay.get();
    const VisualSprite* active = overlay != nullptr ? overlay->ActiveSprite() : nullptr;
    return active != nullptr ? active->transform()->parent() : nullptr;
}

// Adds the pivot's offset and moves one unit nearer the viewer, with -1 as the farthest depth
// allowed. A view at z 0 and a pivot at 0 give -1, a view at -3 gives -4, and a view at 5 would
// give 4 but is held at -1.
Engine::Vector3 MudOverlayInvalidInputVisuals::ClickPosition(Engine::Vector3 viewPosition,
                                                             Engine::Vector3 pivotPosition) {
    return {viewPosition.x + pivotPosition.x, viewPosition.y + pivotPosition.y,
            std::min(viewPosition.z + pivotPosition.z - 1.0f, -1.0f)};
}

// The click is spawned and left to run by itself; the routine then lasts as long as the wobbles
// do. A missing click effect or pool skips the click but not the wobble.
Fibers::Routine MudOverlayInvalidInputVisuals::RunCustomVisuals(VisualPiece* visualPiece,
                                                                VisualBoard* visualBoard) {
    Engine::Transform* pivot = ShakePivot();
    if (visualPiece != nullptr && visualBoard != nullptr && visualBoard->EffectsPool() != nullptr &&
        clickEffect != nullptr) {
        const Engine::Vector3 at =
            ClickPosition(visualPiece->transform()->localPosition(),
                          pivot != nullptr ? pivot->localPosition() : Engine::Vector3{});
        visualBoard->EffectsPool()->SpawnEffectInstance(*clickEffect, at, gameObject()->layer(), nullptr, {});
    }
    co_yield ShakePiece(visualPiece, visualBoard);
}

Fibers::Routine MudOverlayInvalidInputVisuals::ShakePiece(VisualPiece* visualPiece,
                                                          VisualBoard* visualBoard) {
    co_yield Fibers::FiberHelper::RunParallel(ShakeMudOverlay(), ShakeNormalPiece(visualPiece, visualBoard));
}

// A null target ends at once, so the other wobble of the pair still plays.
Fibers::Routine MudOverlayInvalidInputVisuals::Wobble(Engine::Transform* target) {
    if (target == nullptr) co_return;
    co_yield FiberAnimation::RotateTransform(target, Engine::Vector3{0.0f, 0.0f, 0.0f},
                                             Engine::Vector3{0.0f, 0.0f, maxAngle}, wobbleCurve, duration);
    // Ends exactly upright whatever value the curve finishes on. Any rotation the target had
    // before the wobble is dropped too.
    target->SetLocalRotation(Engine::Quaternion::identity);
}

Fibers::Routine MudOverlayInvalidInputVisuals::ShakeMudOverlay() {
    co_yield Wobble(ShakePivot());
}

Fibers::Routine MudOverlayInvalidInputVisuals::ShakeNormalPiece(VisualPiece* visualPiece,
                                                                VisualBoard* visualBoard) {
    const IPiece* mud = visualPiece != nullptr ? visualPiece->Piece() : nullptr;
    const auto* state = mud != nullptr ? mud->GetState<MudOverlayState>() : nullptr;
    VisualPiece* covered = state != nullptr && state->NormalPiece != nullptr && visualBoard != nullptr
                               ? visualBoard->GetVisualPiece(state->NormalPiece)
                               : nullptr;
    if (covered == nullptr) co_return;
    co_yield Wobble(covered->transform());
}

// Takes the picture once at the start, then moves the pivot to the old view frame by frame until
// that view is gone, inactive or disabled. Without an old view it ends on the first pass.
Fibers::Routine MudOverlayPortalBoardEffect::AnimationLogic(const EffectParameters& parameters) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing.
    VisualPiece* const* oldViewSlot =
        !parameters.empty() ? std::any_cast<VisualPiece*>(&parameters[0]) : nullptr;
    // Kept as a Ref because the loop below outlives this frame and the view may be destroyed
    // meanwhile.
    Engine::Ref<VisualPiece> oldView = oldViewSlot != nullptr ? *oldViewSlot : nullptr;
    VisualSprite* const* spriteSlot =
        parameters.size() > 1 ? std::any_cast<VisualSprite*>(&parameters[1]) : nullptr;
    if (VisualSprite* copy = portalPiece.get();
        copy != nullptr && spriteSlot != nullptr && *spriteSlot != nullptr)
        copy->SetSprite((*spriteSlot)->Sprite());
    for (;;) {
        VisualPiece* view = oldView.get();
        if (view == nullptr || !view->gameObject()->activeInHierarchy() || !view->enabled()) co_return;
        if (Engine::Transform* p = pivot.get()) {
            Engine::Vector3 at = view->transform()->position();
            at.z -= 0.1f;
            p->SetPosition(at);
        }
        // Hands control back for a frame; without it the loop would spin while the view lives.
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    }
}

// Records the starting point so that the first Update measures real movement, not a jump from the
// origin.
void MudBallAlignWithTrajectory::Start() {
    cachedTransform_ = transform();
    const Engine::Vector3 p = cachedTransform_->position();
    previousPosition_ = {p.x, p.y};
}

void MudBallAlignWithTrajectory::Update() {
    if (cachedTransform_ == nullptr) return;
    const Engine::Vector3 p = cachedTransform_->position();
    const Engine::Vector2 position{p.x, p.y};
    const float dt = Engine::Time::deltaTime();
    // A paused game has no frame time: the ball keeps its rotation rather than dividing by zero.
    if (dt > 0.0f) {
        const Engine::Vector2 velocity{(position.x - previousPosition_.x) / dt,
                                       (position.y - previousPosition_.y) / dt};
        // Next to no movement gives a zero direction, and the check below then keeps the current
        // rotation. Otherwise atan2(0, 0) would turn a resting ball towards 0 degrees.
        const Engine::Vector2 direction =
            velocity.magnitude() > 0.00001f ? velocity.normalized() : Engine::Vector2{};
        if (direction.sqrMagnitude() >= 1e-10f) {
            // A move of 0.1 right and 0.1 up gives 45 degrees; straight up gives 90. The picture
            // is thus taken to point along +x when unrotated.
            const float degrees = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
            // Turns by a share of the remaining angle: speed 10 and a frame of 0.02 seconds cover
            // a fifth of it.
            cachedTransform_->SetRotation(Engine::Quaternion::Slerp(
                cachedTransform_->rotation(), Engine::Quaternion::Euler(0.0f, 0.0f, degrees),
                rotationSpeed * dt));
        }
    }
    previousPosition_ = position;
}

} // namespace BoardEngine
