/*
 * Turns the changes of a SwitchCollectableState into animations of one skeleton. OnInitialized
 * subscribes to the state and sets the folded pose; from then on the handlers start routines on
 * the single animFiber_, which Update steps, so a newer change takes over from the routine before
 * it. The skeleton is enabled just for the time an animation plays, apart from the warning loop,
 * which leaves it on.
 */
#include "board/visuals/switch_collectables/VisualSwitchCollectable.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/SwitchCollectableState.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

void VisualSwitchCollectable::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    state_ = piece->GetState<SwitchCollectableState>();
    Own(piece->WasHit().Subscribe([this](const HitInfo&) { OnWasHit(); }));
    if (state_ != nullptr) {
        Own(state_->ActiveStateChanged.Subscribe([this](bool active) { IsActive(active); }));
        Own(state_->TurnsLeftToSwitch.Subscribe([this](std::int32_t turns) { TurnsLeftToSwitch(turns); }));
        Own(state_->IsLastActivesLeft.Subscribe([this](bool last) { IsLastActiveLeft(last); }));
        Own(state_->IsLockedState.Subscribe([this] { IsLockedState(); }));
    }
    // Flags and fiber are cleared before the first pose is set, so that nothing from earlier
    // carries over into it.
    isActive_ = false;
    isLastActiveLeft_ = false;
    animFiber_.Terminate();
    SetInitialAnimationState();
    // A collectable that can already be hit unfolds from the folded pose just set. The flag is set
    // by hand because this bypasses IsActive, and a later IsActive(true) is then dropped as a
    // repeat.
    if (state_ != nullptr && state_->CanBeHit) {
        isActive_ = true;
        animFiber_.Start(RunIsActiveAnimation(true));
    }
}

// Spawns the hit effect at the view's own position, one unit towards negative z, so a view at z 0
// gets its effect at z -1. Without an effect, a board or a pool the hit simply shows nothing.
void VisualSwitchCollectable::OnWasHit() {
    VisualBoard* board = GetVisualBoard();
    if (hitEffect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    Engine::Vector3 at = transform()->localPosition();
    at.z -= 1.0f;
    board->EffectsPool()->SpawnEffectInstance(*hitEffect, at, gameObject()->layer(), nullptr, {});
}

void VisualSwitchCollectable::SetInitialAnimationState() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) return;
    skeleton->gameObject()->SetActive(true);
    // Jumping to the end of the fold-in gives the folded pose without showing the movement.
    SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, foldInAnimation);
    animFiber_.Start(SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false));
}

void VisualSwitchCollectable::IsActive(bool newActive) {
    // A repeated value is dropped, so it cannot restart an animation that is already under way.
    if (newActive == isActive_) return;
    isActive_ = newActive;
    animFiber_.Start(RunIsActiveAnimation(newActive));
}

void VisualSwitchCollectable::TurnsLeftToSwitch(std::int32_t turnsLeftToSwitch) {
    // While the last collectables are active, turn counts are ignored, so that the warning loop
    // cannot replace the open flower.
    if (isLastActiveLeft_) return;
    // A count of 1 starts the warning; any other count, such as 3, asks for the open pose, which
    // also ends a warning that is still looping.
    if (turnsLeftToSwitch == 1)
        animFiber_.Start(RunOneTurnLeftAnimation());
    else
        animFiber_.Start(RunFoldOutAnimation(true));
}

void VisualSwitchCollectable::IsLastActiveLeft(bool lastActiveLeft) {
    // The flag is kept either way, since TurnsLeftToSwitch reads it; false starts no animation.
    isLastActiveLeft_ = lastActiveLeft;
    if (lastActiveLeft) animFiber_.Start(RunFoldOutAnimation(false));
}

void VisualSwitchCollectable::IsLockedState() {
    animFiber_.Start(RunFoldOutAnimation(true));
}

Fibers::Routine VisualSwitchCollectable::RunIsActiveAnimation(bool active) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    Engine::Transform* pivot = skeleton->transform();
    // Just the depth changes; x and y are written back as they were.
    const Engine::Vector3 p = pivot->localPosition();
    pivot->SetLocalPosition({p.x, p.y, active ? activeZValue : nonActiveZValue});
    // The skeleton is off between animations, so it has to be enabled before playing, and it goes
    // off again after the wait below to hold the last pose.
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    co_yield SpineExtensions::WaitForEnd(
        SpineExtensions::PlayAnimation(*skeleton, 0, active ? foldOutAnimation : foldInAnimation, false));
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualSwitchCollectable::RunOneTurnLeftAnimation() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    // No matching disable follows, because the loop needs the skeleton to keep updating after this
    // routine has ended.
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    // Loops until another routine takes the fiber.
    SpineExtensions::PlayAnimation(*skeleton, 0, oneTurnLeftAnimation, true);
}

Fibers::Routine VisualSwitchCollectable::RunFoldOutAnimation(bool playInstantly) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    const auto current = skeleton->AnimationState().GetCurrent(0);
    // Fold-out is already on track 0, playing or held at its end, and starting it again would make
    // an open flower jump or replay.
    if (current != nullptr && current->Animation() != nullptr &&
        current->Animation()->Name() == foldOutAnimation)
        co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    // The instant path goes straight to the open pose; the other plays the whole movement and
    // waits for its end.
    if (playInstantly)
        SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, foldOutAnimation);
    else
        co_yield SpineExtensions::WaitForEnd(
            SpineExtensions::PlayAnimation(*skeleton, 0, foldOutAnimation, false));
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

} // namespace BoardEngine
