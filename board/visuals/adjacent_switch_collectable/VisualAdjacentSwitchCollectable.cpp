/*
 * Turns events of the piece's state into skeleton animations and effect bursts. Two fibers share
 * track 0 of one skeleton: animFiber_ plays reactions to hits and collectable changes, and
 * idleAnimFiber_ repeats the idle at random intervals. The event handlers set wasHit_ and
 * isSwitchingCollectable_, which keep the idle off the track until the reaction clears them on
 * finishing. OnInitialized binds the state and starts the idle loop, and the other methods rely on
 * it having run.
 */
#include "board/visuals/adjacent_switch_collectable/VisualAdjacentSwitchCollectable.h"

#include "base/random/EngineRandom.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectable.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"

namespace BoardEngine {

// The first match wins if a stage is listed twice, and a count with no stage, such as 0 in the
// placeholder, gives null. The pointer leads into the animations vector and routines keep it
// across waits, so the vector must not change while one runs.
const VisualAdjacentSwitchCollectable::AnimationInfo*
VisualAdjacentSwitchCollectable::GetAnimationInfoForHitPoints(std::int32_t hitPoints) const {
    for (const AnimationInfo& info : animations)
        if (info.hitPoints == hitPoints) return &info;
    return nullptr;
}

void VisualAdjacentSwitchCollectable::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    state_ = piece->GetState<AdjacentSwitchCollectableState>();
    if (state_ != nullptr) {
        Own(state_->CollectableStateChanged().Subscribe(
            [this](AdjacentSwitchCollectableState*) { OnCollectableStateChanged(); }));
        Own(state_->ClusterDestroyed().Subscribe(
            [this](AdjacentSwitchCollectableState*) { OnClusterDestroyed(); }));
    }
    Own(piece->WasHit().Subscribe([this](const HitInfo&) { OnWasHit(); }));
    // Flags left from a reaction that never finished would block the idle for good, so they are
    // cleared on each initialization.
    wasHit_ = false;
    isSwitchingCollectable_ = false;
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton != nullptr) skeleton->SetEnabled(true);
    UpdateState(state_ != nullptr ? state_->HitPoints() : 0, true);
    VisualBoard* board = GetVisualBoard();
    // When the board wants no idle animations, the idle fiber only switches the skeleton off,
    // after UpdateState has set its pose.
    if (board != nullptr && board->ShouldDisablePieceIdleAnimations()) {
        if (skeleton != nullptr)
            idleAnimFiber_.Start(SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false));
        else
            idleAnimFiber_.Terminate();
    } else {
        idleAnimFiber_.Start(UpdateAnimations());
    }
    // Drops a reaction from earlier use. The instant UpdateState above starts nothing on this
    // fiber, so nothing new is lost.
    animFiber_.Terminate();
}

void VisualAdjacentSwitchCollectable::UpdateState(std::int32_t hitPoints, bool instant) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (instant) {
        const AnimationInfo* info = GetAnimationInfoForHitPoints(hitPoints);
        if (skeleton != nullptr && info != nullptr) {
            skeleton->AnimationState().ClearTracks();
            if (state_ != nullptr && state_->HasCollectable) {
                SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, info->idleWithCollectableAnimation,
                                                             0.0f);
            } else if (const auto entry = SpineExtensions::SetToAnimationTimeInstantly(
                           *skeleton, 0, info->showAnimation, 0.0f)) {
                // Holds the show's first frame: no collectable yet.
                entry->SetTimeScale(0.0f);
            }
        }
    } else {
        // The hit shown belongs to the stage before the hit, which prevHitPoints_ still holds.
        // Going from 3 to 2 plays "hit3" or "hitBird3", and the line after this branch then stores
        // 2, so the order matters.
        animFiber_.Start(PlayHealthAnimation(prevHitPoints_));
    }
    prevHitPoints_ = state_ != nullptr ? state_->HitPoints() : 0;
}

void VisualAdjacentSwitchCollectable::OnWasHit() {
    if (state_ == nullptr) return;
    // Set before the reaction starts, so that a collectable change arriving during the hit can
    // tell it is cutting one off.
    wasHit_ = true;
    UpdateState(state_->HitPoints() + 1, false);
    // The state has already lost the point by now: a hit from 3 to 2 spawns the effects at index
    // 2.
    SpawnHitEffects(state_->HitPoints());
}

void VisualAdjacentSwitchCollectable::OnClusterDestroyed() {
    if (state_ == nullptr) return;
    // Spawns the bursts that the remaining hits would have given: with 2 points left, indices 0
    // and 1; with none left, nothing.
    for (std::int32_t i = 0; i < state_->HitPoints(); ++i)
        SpawnHitEffects(i);
}

void VisualAdjacentSwitchCollectable::SpawnHitEffects(std::int32_t hitPoints) {
    // The negative test must come first, since the cast would turn a negative count into a huge
    // index.
    if (hitPoints < 0 || static_cast<std::size_t>(hitPoints) >= hitEffects.size()) return;
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr || board->EffectsPool() == nullptr) return;
    Engine::Vector3 at = transform()->localPosition();
    at.z -= 1.0f;
    // The offset comes from the stage that was hit, one above the points left. With 1 left, stage
    // 2 applies, which the placeholder raises by 0.1; without such a stage the burst stays at the
    // piece's position.
    if (const AnimationInfo* info = GetAnimationInfoForHitPoints(hitPoints + 1)) {
        at.x += info->hitEffectPositionOffset.x;
        at.y += info->hitEffectPositionOffset.y;
    }
    KorvaneModules::Random::EngineRandom random;
    const auto seed = static_cast<std::uint32_t>(random.Range(0, 1000000));
    const auto giveSeed = [seed](BoardEffect& effect) {
        if (auto* particles = dynamic_cast<BoardParticleEffect*>(&effect)) particles->SetSeed(seed);
    };
    const auto index = static_cast<std::size_t>(hitPoints);
    if (hitEffects[index] != nullptr)
        board->EffectsPool()->SpawnEffectInstance(*hitEffects[index], at, gameObject()->layer(), giveSeed,
                                                  {});
    // The shadow shares the seed, so its particles fall where the effect's do.
    if (index < hitShadowEffects.size() && hitShadowEffects[index] != nullptr)
        board->EffectsPool()->SpawnEffectInstance(*hitShadowEffects[index], at, gameObject()->layer(),
                                                  giveSeed, {});
}

// The name is taken by value because the routine runs on after the caller's string may be gone.
// The skeleton is enabled before playing and disabled after the end, so it updates only while
// something plays.
Fibers::Routine VisualAdjacentSwitchCollectable::PlayOnce(std::string animation, float speed) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animation, false);
    if (entry != nullptr) entry->SetTimeScale(speed);
    co_yield SpineExtensions::WaitForEnd(entry);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualAdjacentSwitchCollectable::PlayHealthAnimation(std::int32_t hitPoints) {
    if (const AnimationInfo* info = GetAnimationInfoForHitPoints(hitPoints)) {
        const bool held = state_ != nullptr && state_->HasCollectable;
        co_yield PlayOnce(held ? info->hitWithCollectableAnimation : info->hitAnimation,
                          held ? info->hitWithCollectableAnimationSpeed : info->hitAnimationSpeed);
    }
    // Both flags must drop before the idle is requested, as it returns at once while either is
    // set. This also runs when no stage matched.
    wasHit_ = false;
    isSwitchingCollectable_ = false;
    co_yield PlayCollectableIdleAnimation();
}

void VisualAdjacentSwitchCollectable::OnCollectableStateChanged() {
    if (state_ == nullptr) return;
    isSwitchingCollectable_ = true;
    // Restarting the fiber cuts off a running hit before it can clear wasHit_, and the new routine
    // reads that flag.
    animFiber_.Start(PlayCollectableChangeAnimation(state_->HasCollectable));
}

Fibers::Routine VisualAdjacentSwitchCollectable::PlayCollectableChangeAnimation(bool isActive) {
    const AnimationInfo* info = GetAnimationInfoForHitPoints(state_->HitPoints());
    // Without a stage there is nothing to play, but the flags must still be cleared or the idle
    // would stay blocked.
    if (info == nullptr) {
        wasHit_ = false;
        isSwitchingCollectable_ = false;
        co_return;
    }
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    const AnimationInfo* before = GetAnimationInfoForHitPoints(state_->HitPoints() + 1);
    // The interrupted hit ran on the stage one above and with the opposite collectable state. A
    // perch that gains the bird while dropping from 3 to 2 therefore jumps to the end of "hit3",
    // not "hitBird3".
    if (wasHit_ && before != nullptr && skeleton != nullptr)
        // The hit this change cut off keeps its final pose.
        SpineExtensions::SetToAnimationEndTimeInstantly(
            *skeleton, 0, isActive ? before->hitAnimation : before->hitWithCollectableAnimation);
    // Only a gain waits, so a perch losing the collectable at the same moment starts hiding first.
    if (isActive) co_yield Fibers::FiberHelper::Wait(showCollectableDelay);
    co_yield PlayOnce(isActive ? info->showAnimation : info->hideAnimation,
                      isActive ? info->showAnimationSpeed : info->hideAnimationSpeed);
    wasHit_ = false;
    isSwitchingCollectable_ = false;
}

Fibers::Routine VisualAdjacentSwitchCollectable::PlayCollectableIdleAnimation() {
    // Both fibers come through here, so this check keeps the idle loop from replacing a reaction
    // on the shared track.
    if (wasHit_ || isSwitchingCollectable_ || state_ == nullptr) co_return;
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    if (state_->HasCollectable) {
        if (const AnimationInfo* info = GetAnimationInfoForHitPoints(state_->HitPoints()))
            co_yield PlayOnce(info->idleWithCollectableAnimation, info->idleWithCollectableAnimationSpeed);
    } else if (skeleton->enabled()) {
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
    }
}

// Runs until the fiber is terminated or restarted. The next interval starts only after the idle
// has ended, so idles begin further apart than the interval itself.
Fibers::Routine VisualAdjacentSwitchCollectable::UpdateAnimations() {
    KorvaneModules::Random::EngineRandom random;
    while (true) {
        co_yield Fibers::FiberHelper::Wait(random.RangeFloat(minIdleInterval, maxIdleInterval));
        co_yield PlayCollectableIdleAnimation();
    }
}

} // namespace BoardEngine
