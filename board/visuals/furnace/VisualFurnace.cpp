/*
 * Turns a furnace's hit-point changes into animator states, effects and sounds. A hit queues a
 * break and then an idle animation; UpdateVisuals starts a fiber that serves the queue, and the
 * component's Update steps it. The playing flag keeps a second run from starting while a break is
 * awaited, and the final break leaves it set so that nothing follows. FurnaceSoundReactions
 * listens for the signal raised as a break leaves the queue, so its hit sounds keep time with the
 * animation and not with the hit.
 */
#include "board/visuals/furnace/VisualFurnace.h"

#include "base/logging/Log.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/FurnaceState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/furnace/Furnace.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine::Furnace {

// The request is taken by value, so it lives in the routine's own frame and survives the queue
// being cleared during the wait. A skippable request, as the idles are, returns once it is started
// and never holds up a later break.
Fibers::Routine VisualFurnace::AnimationRequest::PlayAnimation(AnimationRequest request,
                                                               Engine::Ref<Engine::Animator> target) {
    if (Engine::Animator* a = target.get()) a->Play(request.AnimationHash, 0, 0.0f);
    if (request.IsSkippable) co_return;
    const int hash = request.AnimationHash;
    // The state is entered on the animator's next update.
    for (;;) {
        Engine::Animator* a = target.get();
        if (a == nullptr) co_return;
        const Engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        const bool isThisState = info.fullPathHash == hash || info.shortNameHash == hash;
        // Checking the state as well as the time matters: until the animator switches, it still
        // reports the previous state, whose time may already be past 1.
        if (isThisState && info.normalizedTime >= 1.0f && !a->IsInTransition(0)) co_return;
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    }
}

// A reused view starts afresh. The final break leaves the playing flag set, and without the reset
// the next piece would never be animated. The view must already have its piece, which is used here
// without a test.
void VisualFurnace::OnInitialized() {
    animationQueue_.clear();
    isPlayingAnimation_ = false;
    fiber_.Terminate();
    IPiece* piece = GetVisualPiece()->Piece();
    furnaceState_ = piece->GetState<FurnaceState>();
    if (furnaceState_ != nullptr)
        Own(furnaceState_->HitPointsChanged().Subscribe(
            [this](std::int32_t previous, std::int32_t current) { OnHitPointsChanged(previous, current); }));
    Own(piece->Removed().Subscribe([this] { OnPieceRemoved(); }));
    // Brings up the look for the hits the piece starts with: a furnace placed with 3 left gets
    // entry 2.
    if (furnaceState_ != nullptr) EnqueueHpIdleAnimation(furnaceState_->HitPoints());
    UpdateVisuals();
}

void VisualFurnace::OnEnable() {
    const VisualPiece* view = GetVisualPiece();
    // Enabling can come before initialization, when there is no state to show yet.
    if (furnaceState_ == nullptr || view == nullptr || view->Piece() == nullptr) return;
    EnqueueHpIdleAnimation(furnaceState_->HitPoints());
    UpdateVisuals();
}

void VisualFurnace::OnDisable() {
    animationQueue_.clear();
    // An engine routine on the component stops with it.
    fiber_.Terminate();
}

// Only an empty list fails, since the final break uses entry 0. Gaps higher up are left to the
// range checks when queueing.
bool VisualFurnace::Validate() const {
    if (!hpBreakAnims.empty()) return true;
    KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [] {
        return std::string("The furnace needs a break animation for its last hit point.");
    });
    return false;
}

void VisualFurnace::EnqueueHpIdleAnimation(std::int32_t currentHitPoints) {
    // Counts outside the list queue nothing. With six entries, 6 uses index 5, while 0 and 7 are
    // dropped.
    if (currentHitPoints < 1 || static_cast<std::int32_t>(hpIdleAnims.size()) < currentHitPoints) return;
    animationQueue_.push_back(
        {hpIdleAnims[static_cast<std::size_t>(currentHitPoints - 1)], true, currentHitPoints});
}

// Takes the count before the hit. The request is not skippable, so the queue waits for it to end
// and its start is signalled.
void VisualFurnace::EnqueueHpBreakAnimation(std::int32_t previousHitPoints) {
    if (previousHitPoints < 1 || static_cast<std::int32_t>(hpBreakAnims.size()) < previousHitPoints) return;
    animationQueue_.push_back(
        {hpBreakAnims[static_cast<std::size_t>(previousHitPoints - 1)], false, previousHitPoints});
}

// Going from 6 to 5 queues Break6 and Idle5; a loss of several at once, from 5 to 2, queues just
// Break5 and Idle2. Animations still waiting are dropped, but a break already playing runs to its
// end first. The first-hit effect needs the full count of the definition, so a furnace that starts
// on fewer never shows it.
void VisualFurnace::OnHitPointsChanged(std::int32_t previousHitPoints, std::int32_t currentHitPoints) {
    if (currentHitPoints != 0) {
        const auto* furnace = GetVisualPiece()->Piece()->Definition().GetComponent<Furnace>();
        if (furnace != nullptr && previousHitPoints == furnace->MaxHitPoints())
            SpawnAtView(firstHitEffect, firstHitEffectOffset);
        animationQueue_.clear();
        EnqueueHpBreakAnimation(previousHitPoints);
        EnqueueHpIdleAnimation(currentHitPoints);
        return;
    }
    // The final break: nothing queued afterwards is served any more.
    animationQueue_.clear();
    // The routine has to stop before the direct play below, or its next step could put another
    // animation over the final break.
    fiber_.Terminate();
    // Entry 0 whatever the count was before: a drop from 2 straight to 0 also plays the break of
    // the last hit point.
    if (Engine::Animator* a = animator.get(); a != nullptr && !hpBreakAnims.empty())
        a->Play(hpBreakAnims[0], 0, 0.0f);
    isPlayingAnimation_ = true;
}

void VisualFurnace::UpdateVisuals() {
    const VisualPiece* view = GetVisualPiece();
    if (view == nullptr || view->Piece() == nullptr) return;
    // On a disabled cell the queue is kept, not emptied, and is served by a later call once the
    // cell is enabled.
    if (const ICell* cell = view->Piece()->Cell(); cell != nullptr && cell->IsDisabled()) return;
    if (animationQueue_.empty() || isPlayingAnimation_) return;
    if (!gameObject()->activeInHierarchy() || !enabled()) return;
    fiber_.Start(ProcessAnimationQueue());
}

Fibers::Routine VisualFurnace::ProcessAnimationQueue() {
    for (;;) {
        Engine::Animator* a = animator.get();
        // Looked at afresh each round, so requests queued during a break are picked up by the same
        // run.
        if (animationQueue_.empty() || a == nullptr) {
            isPlayingAnimation_ = false;
            co_return;
        }
        a->SetSpeed(1.0f);
        // Copied and removed before the wait, because a hit may clear the queue in the meantime.
        const AnimationRequest request = animationQueue_.front();
        animationQueue_.pop_front();
        isPlayingAnimation_ = true;
        // Raised before the animation is played, with the count from before the hit: going from 6
        // to 5 reports 6.
        if (!request.IsSkippable) onAnimationForHpHitStarted_.Raise(request.Hp);
        co_yield AnimationRequest::PlayAnimation(request, a);
    }
}

// The offset is added in world space, so the view's own rotation and scale do not affect it. With
// the root at (4, 2, 0), an offset of (0.5, 0.5, -1) puts the effect at (4.5, 2.5, -1).
void VisualFurnace::SpawnAtView(const Engine::GameObject* effect, Engine::Vector3 offset) {
    VisualBoard* board = GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    board->EffectsPool()->SpawnEffectInstanceInWorldSpace(*effect, transform()->position() + offset,
                                                          gameObject()->layer(), nullptr, {});
}

// Bound to the piece's removal and not to its last hit, so a furnace removed in another way shows
// the effect too.
void VisualFurnace::OnPieceRemoved() {
    VisualBoard* board = GetVisualBoard();
    const bool lowTier = board != nullptr && board->IsLowTierDevice();
    SpawnAtView(lowTier ? destroyEffectLowTier : destroyEffect, destroyEffectOffset);
}

// The level is the count before the hit, so 6 is the first blow to a full furnace of six. Level 1
// has no case, as the final break raises no signal. The pointer is to a member and lasts only as
// long as this component.
const FurnaceSoundReactions::Sound* FurnaceSoundReactions::SoundForLevel(std::int32_t level) const {
    switch (level) {
    case 6:
        return &lidBreakSound;
    case 5:
        return &hp5HitSound;
    case 4:
        return &hp4HitSound;
    case 3:
        return &hp3HitSound;
    case 2:
        return &hp2HitSound;
    default:
        return nullptr;
    }
}

void FurnaceSoundReactions::Play(const Sound& sound) {
    if (soundPlayer_ != nullptr && sound != nullptr) soundPlayer_->Play(sound);
}

void FurnaceSoundReactions::OnInitialized() {
    VisualBoard* board = GetVisualBoard();
    soundPlayer_ = board != nullptr ? &board->SoundPlayer() : nullptr;
    IPiece* piece = GetVisualPiece()->Piece();
    // The launch sound comes as the death sequence starts and the death sound when the piece is
    // removed, both straight from the piece.
    Own(piece->DeathSequenceStarted().Subscribe([this] { Play(launchSound); }));
    Own(piece->Removed().Subscribe([this] { Play(deathSound); }));
    // Without a furnace view on the same object the hit sounds stay silent, while the two above
    // still work.
    if (auto* furnace = gameObject()->GetComponent<VisualFurnace>())
        Own(furnace->OnAnimationForHpHitStarted().Subscribe([this](std::int32_t level) {
            if (const Sound* sound = SoundForLevel(level)) Play(*sound);
        }));
}

} // namespace BoardEngine::Furnace
