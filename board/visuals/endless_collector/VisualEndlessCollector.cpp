/*
 * Turns hits, collected goals and unlocked areas into the animations of an endless collector.
 * Update steps two fibers: one picks random moments for an idle, the other plays a single
 * animation routine at a time, so a newly started routine takes the place of the one before. The
 * flags for intro, hit and collection tell these fibers and Update what may start next. Between
 * plays the skeleton is disabled, which holds its last pose.
 */
#include "board/visuals/endless_collector/VisualEndlessCollector.h"

#include "base/random/EngineRandom.h"
#include "board/engine/areas/UnlockableArea.h"
#include "board/engine/areas/UnlockableAreasSystem.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

void VisualEndlessCollector::OnInitialized() {
    piece_ = GetVisualPiece()->Piece();
    VisualBoard* board = GetVisualBoard();
    GameBoard* gameBoard = board != nullptr ? board->Board() : nullptr;
    goalsTracker_ = gameBoard != nullptr ? gameBoard->GetSystem<IGoalsTracker>() : nullptr;
    if (goalsTracker_ != nullptr)
        Own(goalsTracker_->Events().PieceCollected().Subscribe(
            [this](IGoalData*, IPiece* changed) { OnPieceCollected(changed); }));
    Own(piece_->WasHit().Subscribe([this](const HitInfo&) { PieceOnWasHit(); }));
    unlockableAreasSystem_ = gameBoard != nullptr ? gameBoard->GetSystem<UnlockableAreasSystem>() : nullptr;
    // Kept apart from the subscriptions given to Own because OnDisable drops this one itself.
    // Without an areas system it stays empty.
    areaUnlocked_.Reset();
    if (unlockableAreasSystem_ != nullptr)
        areaUnlocked_ = unlockableAreasSystem_->AreaUnlocked.Subscribe(
            [this](UnlockableArea* area) { OnAreaUnlocked(area); });
    // If the same object is initialised again, a leftover isPieceCollectedOff_ would hold back
    // both the idles and the collection-off play.
    mustPlayCollectionOffAnimation_ = false;
    isCollectionEnabled_ = true;
    isPlayingHitAnimation_ = false;
    // Set here as well as in PlayIntro: Update steps the idle fiber first, and without the flag an
    // idle could take the intro's place.
    isPlayingIntroAnimation_ = true;
    isPieceCollectedOff_ = false;
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    // With no skeleton the time stays at -1, which is not waited on, as PlayIntro and PlayIdle
    // return early in that case.
    idleLoopStartTime_ =
        skeleton != nullptr ? SpineExtensions::GetEventTime(*skeleton, idleAnim, idleLoopStart) : -1.0f;
    animFiber_.Start(PlayIntro());
    // Only the random idles depend on this setting; the intro and the hits play either way. A
    // missing board counts as one that allows idles.
    if (board == nullptr || !board->ShouldDisablePieceIdleAnimations())
        idleAnimFiber_.Start(UpdateIdleAnimation());
    else
        idleAnimFiber_.Terminate();
}

void VisualEndlessCollector::Update() {
    if (!idleAnimFiber_.IsTerminated()) idleAnimFiber_.Step();
    if (!animFiber_.IsTerminated()) animFiber_.Step();
    // A turn-off request waits here until intro and hit are over, but it does not wait for an
    // idle. If it arrives during a hit, PlayHit sets isPieceCollectedOff_ as it ends, so this
    // condition fails and the bell stays on the hit's last frame.
    if (mustPlayCollectionOffAnimation_ && !isCollectionEnabled_ && !isPlayingIntroAnimation_ &&
        !isPlayingHitAnimation_ && !isPieceCollectedOff_) {
        mustPlayCollectionOffAnimation_ = false;
        animFiber_.Start(PlayTurnOffCollection());
    }
}

// The playing flags keep their values when a routine is cut off here; OnInitialized sets them
// again.
void VisualEndlessCollector::OnDisable() {
    animFiber_.Terminate();
    idleAnimFiber_.Terminate();
    areaUnlocked_.Reset();
}

void VisualEndlessCollector::OnDestroy() {
    OnDisable();
}

// The animation starts before the checks, so a hit is shown even with no effect or pool. A hit
// during the intro or an earlier hit replaces it and plays from the beginning.
void VisualEndlessCollector::PieceOnWasHit() {
    animFiber_.Start(PlayHit());
    VisualBoard* board = GetVisualBoard();
    if (hitEffect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 p = transform()->localPosition();
    board->EffectsPool()->SpawnEffectInstance(*hitEffect, {p.x, p.y, EFFECT_DEPTH}, gameObject()->layer(),
                                              nullptr, {});
}

// Only records the request; Update starts the animation. Both callers check isCollectionEnabled_
// first, so this happens at most once per initialisation.
void VisualEndlessCollector::TurnOffCollection() {
    isCollectionEnabled_ = false;
    mustPlayCollectionOffAnimation_ = true;
}

void VisualEndlessCollector::OnPieceCollected(IPiece* changedPiece) {
    if (changedPiece == nullptr || piece_ == nullptr || goalsTracker_ == nullptr) return;
    // The signal comes from the whole board's goals, so pieces are matched by definition id, not
    // by identity: collecting one bell can turn off the others too.
    if (changedPiece->Definition().Id() != piece_->Definition().Id()) return;
    if (goalsTracker_->HasActiveGoal(piece_) || !isCollectionEnabled_) return;
    // A piece that the areas system still counts as a goal piece stays on; OnAreaUnlocked decides
    // again when an area opens.
    if (unlockableAreasSystem_ != nullptr && unlockableAreasSystem_->IsGoalPiece(piece_)) return;
    TurnOffCollection();
}

// Covers the case OnPieceCollected leaves open. Only an area whose goal names this piece's id
// matters, and an active goal still keeps collection on.
void VisualEndlessCollector::OnAreaUnlocked(UnlockableArea* area) {
    const IGoalData* goal = area != nullptr ? area->Goal() : nullptr;
    if (goal == nullptr || piece_ == nullptr || goalsTracker_ == nullptr) return;
    if (goal->PieceId() != piece_->Definition().Id()) return;
    if (goalsTracker_->HasActiveGoal(piece_) || !isCollectionEnabled_) return;
    TurnOffCollection();
}

// Plays the idle from its start up to the loop event, then freezes it there, at the time from
// which PlayIdle goes on.
Fibers::Routine VisualEndlessCollector::PlayIntro() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    isPlayingIntroAnimation_ = true;
    if (skeleton == nullptr) {
        isPlayingIntroAnimation_ = false;
        co_return;
    }
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, idleAnim, 0.0f);
    co_yield Fibers::FiberHelper::Wait(idleLoopStartTime_);
    // Cleared before the frame wait, so that Update can start a waiting turn-off right after this
    // step.
    isPlayingIntroAnimation_ = false;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

// Each round makes one attempt. An enabled skeleton means a play is still under way, so the round
// is skipped and the next attempt comes after another random wait, 4 to 8 seconds by default. The
// first attempt falls within the intro, so no idle starts before one wait has passed.
Fibers::Routine VisualEndlessCollector::UpdateIdleAnimation() {
    KorvaneModules::Random::EngineRandom random;
    while (true) {
        Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
        if (isCollectionEnabled_ && skeleton != nullptr && !skeleton->enabled() &&
            !isPlayingIntroAnimation_ && !isPlayingHitAnimation_ && !isPieceCollectedOff_)
            animFiber_.Start(PlayIdle());
        co_yield Fibers::FiberHelper::Wait(random.RangeFloat(minIdleInterval, maxIdleInterval));
    }
}

Fibers::Routine VisualEndlessCollector::PlayIdle() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    const auto entry =
        SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, idleAnim, idleLoopStartTime_);
    const float end = entry != nullptr ? entry->AnimationEnd() : 0.0f;
    // Only the loop part is waited for: with a loop start of 0.8 and an end of 1.6, that is 0.8
    // seconds.
    co_yield Fibers::FiberHelper::Wait(end - idleLoopStartTime_);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualEndlessCollector::PlayHit() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    isPlayingHitAnimation_ = true;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, hitAnim, false);
    // The wait ends early by the mix time: an end of 0.35 with a mix of 0.1 gives 0.25 seconds.
    co_yield Fibers::FiberHelper::Wait(entry != nullptr ? entry->AnimationEnd() - entry->MixDuration()
                                                        : 0.0f);
    isPlayingHitAnimation_ = false;
    // Decided before the frame wait: a turn-off request must not slip into that frame and play the
    // collection-off animation after a hit that already ended collection.
    const bool turnsOff = !isCollectionEnabled_;
    if (turnsOff) isPieceCollectedOff_ = true; // stays on the hit's last frame
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
    // Replaying the intro leads the bell from the hit back to the pose where idles begin.
    if (!turnsOff && !isPieceCollectedOff_) co_yield PlayIntro();
}

Fibers::Routine VisualEndlessCollector::PlayTurnOffCollection() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    // Set before the skeleton check, so that idles stop even when there is nothing to animate. It
    // holds until the next OnInitialized.
    isPieceCollectedOff_ = true;
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    // With the tracks empty there is no earlier animation to mix from, and the wait below covers
    // the full duration, with no mix time taken off as in PlayHit.
    skeleton->AnimationState().ClearTracks();
    const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, collectionOffAnim, false);
    co_yield Fibers::FiberHelper::Wait(
        entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Duration() : 0.0f);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

} // namespace BoardEngine
