/*
 * Shows an explosive block's hit, blast and haptics, each driven by its own signal from the piece
 * or its state. A hit runs PlayAnimation on the fiber runner, which ends in the explosion loop;
 * the start of the death sequence plays the haptics, and the Exploded signal spawns the effect.
 */
#include "board/visuals/explosive_blocker/VisualExplosiveBlocker.h"

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/explosive_blocker/ExplosiveBlocker.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

void VisualExplosiveBlocker::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    Own(piece->WasHit().Subscribe([this](const HitInfo& info) { OnPieceWasHit(info); }));
    Own(piece->DeathSequenceStarted().Subscribe([this] { OnDeathSequenceStarted(); }));
    explosiveBlockerState_ = piece->GetState<ExplosiveBlockerState>();
    // A piece without this state still animates its hits, but spawns no blast effect and gets the
    // regular haptics.
    if (explosiveBlockerState_ != nullptr)
        Own(explosiveBlockerState_->Exploded().Subscribe([this](ExplosiveBlockerState&) { OnExploded(); }));
    fiberRunner_.Terminate();
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        // The skeleton is enabled just long enough to take the idle's last frame, then disabled so
        // that it rests there.
        SpineBoardUtils::SetEnabledState(*skeleton, true, false);
        SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, idleAnimation);
        SpineBoardUtils::SetEnabledState(*skeleton, false, false);
    }
}

void VisualExplosiveBlocker::OnDisable() {
    fiberRunner_.Terminate();
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        // PlayAnimation may have been cut off before restoring the speed; without this the
        // skeleton would keep running five times as fast.
        skeleton->timeScale = 1.0f;
        SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, idleAnimation, 0.0f);
    }
}

void VisualExplosiveBlocker::OnPieceWasHit(const HitInfo& hitInfo) {
    if (hitInfo.attackInfo.hitType == HitType::Neighbor)
        fiberRunner_.Run(PlayAnimation(matchHitAnimation, NeighbourExplosionScale));
    else
        fiberRunner_.Run(PlayAnimation(hitAnimation, PowerExplosionScale));
}

void VisualExplosiveBlocker::OnDeathSequenceStarted() {
    VisualBoard* board = GetVisualBoard();
    IVisualHapticFeedbackSystem* haptics = board != nullptr ? board->VisualHapticFeedbackSystem() : nullptr;
    if (haptics == nullptr) return;
    // Read as the death sequence starts, so the state must know by then whether a chain set the
    // block off.
    const bool chained = explosiveBlockerState_ != nullptr && explosiveBlockerState_->IsChainDetonated();
    const HapticSequence& sequence = chained ? chainedExplosionFeedback : regularExplosionFeedback;
    if (sequence != nullptr) haptics->PlaySequence(sequence, 0.0f);
}

void VisualExplosiveBlocker::OnExploded() {
    VisualBoard* board = GetVisualBoard();
    if (hitEffect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 p = transform()->localPosition();
    // Places the effect one unit in front of the block and never behind -1: a z of 0 gives -1, a z
    // of -3 gives -4, and a z of 2 gives -1.
    board->EffectsPool()->SpawnEffectInstance(*hitEffect, {p.x, p.y, std::min(p.z - 1.0f, -1.0f)},
                                              gameObject()->layer(), nullptr, {});
}

// The name is taken by value because the coroutine still needs it after its first suspension.
Fibers::Routine VisualExplosiveBlocker::PlayAnimation(std::string animation, float scale) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    skeleton->timeScale = scale;
    SpineExtensions::PlayAnimation(*skeleton, 0, animation, false);
    const auto data = SpineExtensions::GetAnimation(*skeleton, animation);
    const float length = data != nullptr ? data->Duration() : 0.0f;
    // The duration is in unscaled time, so it is divided by the speed: 0.5 seconds at scale 5
    // waits 0.1. The test avoids dividing by zero.
    co_yield Fibers::FiberHelper::Wait(scale > 0.0f ? length / scale : length);
    skeleton->timeScale = 1.0f;
    // The routine ends here while the loop plays on, so IsAnimating covers the hit but not the
    // loop.
    SpineExtensions::PlayAnimation(*skeleton, 0, explosionLoopAnimation, true);
}

} // namespace BoardEngine
