/*
 * Plays the dispenser's part in a spawn: new pieces are hidden, a hit clip plays, and after a
 * delay a bubble flies to each piece that still has a view, which is shown on landing. One fiber
 * runs the skeleton's clips and is replaced by each new clip, while every launch has a fiber of
 * its own; Update steps them both. StopRoutines ends a binding to a piece, and the binding token
 * tells late landings that they no longer count. The sound component listens to the same piece and
 * to the start of closing.
 */
#include "board/visuals/bubble_dispenser/VisualBubbleDispenser.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "board/visuals/spawns/ObjectPool.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

// Defined here, as the destructor is, because the header only declares ObjectPool and
// FlyingObject, and the unique_ptr to the pool needs the full types.
VisualBubbleDispenser::VisualBubbleDispenser() = default;

// Copies the settings a template carries. The pool, fibers, hidden pieces, flags and binding start
// fresh, so a copy shares no running launch with its source.
VisualBubbleDispenser::VisualBubbleDispenser(const VisualBubbleDispenser& other)
    : VisualComponent(other), skeletonAnimation(other.skeletonAnimation),
      flyingObjectTemplate(other.flyingObjectTemplate), bubbleLaunchDelay(other.bubbleLaunchDelay),
      idleAnimation(other.idleAnimation), hitAnimation(other.hitAnimation),
      closeAnimation(other.closeAnimation), closedHitAnimation(other.closedHitAnimation) {}

VisualBubbleDispenser::~VisualBubbleDispenser() = default;

// Ended fibers stay in the list until Update removes them, so they are left out of the count.
std::size_t VisualBubbleDispenser::LaunchRoutines() const {
    return static_cast<std::size_t>(std::count_if(fiberPool_.begin(), fiberPool_.end(),
                                                  [](const auto& fiber) { return !fiber->IsTerminated(); }));
}

void VisualBubbleDispenser::OnInitialized() {
    // The former binding's launches end with it: no bubble flies for another piece.
    StopRoutines();
    // Made on the first binding that has a template, then kept for later ones.
    if (flyingObjectPool_ == nullptr && flyingObjectTemplate != nullptr)
        flyingObjectPool_ = std::make_unique<ObjectPool<FlyingObject>>(*flyingObjectTemplate, transform());
    if (flyingObjectPool_ != nullptr) flyingObjectPool_->ReleaseAllActive();
    VisualBoard* board = GetVisualBoard();
    visualFlyingObjectSystem_ =
        board != nullptr ? board->gameObject()->GetComponent<VisualFlyingObjectSystem>() : nullptr;
    IPiece* piece = GetVisualPiece()->Piece();
    auto* state = piece->GetState<LayerHittableSpawnerState>();
    if (state != nullptr)
        Own(state->CreatedPiecesChanged().Subscribe(
            [this](const std::vector<IPiece*>& created) { OnCreatedPiecesChanged(created); }));
    // The idle pose is set before Disable switches the skeleton off, so the dispenser rests in its
    // open pose.
    if (Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get())
        SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, idleAnimation, 0.0f);
    animationFiber_.Start(Disable());
    // A reused view may have closed for its former piece; both flags are cleared so that it starts
    // open.
    hasPlayedCloseAnimation_ = false;
    isSpawnBlocked_ = false;
    // A spawner whose stop condition is Never gets no subscription to the block signal, so that
    // signal cannot close it.
    if (state != nullptr && state->StopCondition != HittableSpawnerStopCondition::Never && board != nullptr &&
        board->Board() != nullptr)
        if (auto* spawners = board->Board()->GetSystem<LayerHittableSpawnerSystem>())
            Own(spawners->LayerHittableSpawnBlocking().SpawnBlockedForCurrentLevel().Subscribe(
                [this] { HandleSpawnBlocked(); }));
    Own(piece->WasHit().Subscribe([this](const HitInfo&) { OnPieceOnWasHit(); }));
}

// The fibers are in the Manual bucket, so they advance by being stepped here.
void VisualBubbleDispenser::Update() {
    if (!animationFiber_.IsTerminated()) animationFiber_.Step();
    // An index stays usable if a step adds a launch to the list, where an iterator could dangle.
    // Ended fibers are removed after the loop for the same reason.
    for (std::size_t i = 0; i < fiberPool_.size(); ++i)
        if (!fiberPool_[i]->IsTerminated()) fiberPool_[i]->Step();
    std::erase_if(fiberPool_, [](const auto& fiber) { return fiber->IsTerminated(); });
}

// Fibers end first, so no launch can send another bubble while the flights are released and the
// hidden pieces shown.
void VisualBubbleDispenser::StopRoutines() {
    animationFiber_.Terminate();
    for (const auto& fiber : fiberPool_)
        fiber->Terminate();
    fiberPool_.clear();
    if (flyingObjectPool_ != nullptr) flyingObjectPool_->ReleaseAllActive();
    inFlight_ = 0;
    // No bubble will land for them now: they show at once rather than stay hidden.
    while (!hidden_.empty())
        Reveal(hidden_.back().piece);
    // Dropping the old token expires the weak pointers held by landing callbacks, which then
    // return before they touch the count, the pool or a piece.
    binding_ = std::make_shared<int>(0);
}

void VisualBubbleDispenser::OnCreatedPiecesChanged(const std::vector<IPiece*>& createdPieces) {
    VisualBoard* board = GetVisualBoard();
    if (createdPieces.empty() || board == nullptr) return;
    for (IPiece* created : createdPieces) {
        VisualPiece* view = created != nullptr ? board->GetVisualPiece(created) : nullptr;
        if (view == nullptr) continue;
        // A piece whose view has no hider stays visible, but a bubble still flies to it.
        if (auto* hider = view->gameObject()->GetComponent<VisualPieceHider>()) {
            hider->Hide();
            hidden_.push_back({created, view, hider});
        }
    }
    animationFiber_.Start(PlayHitAnimation());
    // A fiber per launch lets a second hit restart the hit clip without cutting short the bubbles
    // of the first.
    fiberPool_.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual));
    fiberPool_.back()->Start(PlayBubbleLaunchAnimation(createdPieces));
    fiberPool_.back()->Step();
}

// Removes one entry per call, which is what lets the loop in StopRoutines come to an end. A piece
// with no entry, such as one that had no hider, is passed over.
void VisualBubbleDispenser::Reveal(IPiece* piece) {
    const auto at = std::find_if(hidden_.begin(), hidden_.end(),
                                 [piece](const HiddenPiece& hidden) { return hidden.piece == piece; });
    if (at == hidden_.end()) return;
    // Copied before the erase, which invalidates the iterator.
    const HiddenPiece hidden = *at;
    hidden_.erase(at);
    // A view pooled meanwhile shows another piece now: it is not ours to show.
    VisualPiece* view = hidden.view.get();
    VisualPieceHider* hider = hidden.hider.get();
    if (view != nullptr && hider != nullptr && view->Piece() == piece) hider->Show();
}

// Acts on the first block and ignores repeats, so the close is not restarted. Starting the delayed
// close also ends a hit routine still running.
void VisualBubbleDispenser::HandleSpawnBlocked() {
    if (isSpawnBlocked_) return;
    isSpawnBlocked_ = true;
    animationFiber_.Start(PlayCloseAfterADelay());
}

// Both flags are needed: between the block and the start of closing, a hit must not replace the
// fiber that is waiting to close.
void VisualBubbleDispenser::OnPieceOnWasHit() {
    if (isSpawnBlocked_ && hasPlayedCloseAnimation_) animationFiber_.Start(PlayClosedHitAnimation());
}

Fibers::Routine VisualBubbleDispenser::Disable() {
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeletonAnimation.get(), false, false);
}

// The name is taken by value so that it lives in the routine's frame while the routine is
// suspended.
Fibers::Routine VisualBubbleDispenser::PlayOnceAndWait(std::string animationName) {
    Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*skeleton, 0, animationName, false));
}

Fibers::Routine VisualBubbleDispenser::PlayHitAnimation() {
    Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, hitAnimation, false);
    // Read once, as the clip starts. A block that comes later arrives through HandleSpawnBlocked,
    // which replaces this routine with the delayed close.
    if (isSpawnBlocked_) {
        // With the placeholder clips, the 0.5 hit ends well within this delay of 1.0, so it is
        // seen in full before the close.
        co_yield Fibers::FiberHelper::Wait(CLOSE_DELAY);
        co_yield PlayCloseAnimation();
    } else {
        co_yield SpineExtensions::WaitForEnd(entry);
        // Back to the open pose before the skeleton is switched off; the closing branch skips this
        // and so keeps its closed pose.
        SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, idleAnimation, 0.0f);
    }
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

// Takes its own copy of the list, because the signal's reference may not outlast the delay. Views
// are looked up again after the wait: if one of three pieces has lost its view by then, two
// bubbles fly.
Fibers::Routine VisualBubbleDispenser::PlayBubbleLaunchAnimation(std::vector<IPiece*> targetedPieces) {
    co_yield Fibers::FiberHelper::Wait(bubbleLaunchDelay);
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr || flyingObjectPool_ == nullptr || visualFlyingObjectSystem_ == nullptr) co_return;
    const Engine::Vector3 start = transform()->position();
    for (IPiece* targeted : targetedPieces) {
        // A target whose view has gone is skipped, so the later ones still fly and show.
        VisualPiece* view = targeted != nullptr ? board->GetVisualPiece(targeted) : nullptr;
        if (view == nullptr) continue;
        FlyingObject* flying = flyingObjectPool_->Acquire();
        if (flying == nullptr) continue;
        // Held weakly, so that replacing the token in StopRoutines is enough to expire it.
        std::weak_ptr<int> binding = binding_;
        // Counted before the spawn, so a landing inside the call could not take the unsigned count
        // below zero.
        ++inFlight_;
        visualFlyingObjectSystem_->SpawnFlyingObject(*flying, start, view->transform()->position(),
                                                     [this, flying, targeted, binding](FlyingObject&) {
                                                         // Has to come first: after a stop the count is
                                                         // already zero and the bubbles are already back in
                                                         // the pool.
                                                         if (binding.expired()) return;
                                                         --inFlight_;
                                                         Reveal(targeted);
                                                         flyingObjectPool_->Release(flying);
                                                     });
    }
}

// Used when the block arrives by signal. The skeleton is on during the wait, so a clip already
// under way can go on playing.
Fibers::Routine VisualBubbleDispenser::PlayCloseAfterADelay() {
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeletonAnimation.get(), true, false);
    co_yield Fibers::FiberHelper::Wait(CLOSE_DELAY);
    co_yield PlayCloseAnimation();
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeletonAnimation.get(), false, false);
}

Fibers::Routine VisualBubbleDispenser::PlayCloseAnimation() {
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeletonAnimation.get(), true, false);
    // Set before the signal, so listeners already see the close as played, and hits from here on
    // get the closed hit clip.
    hasPlayedCloseAnimation_ = true;
    CloseAnimationStarted.Raise();
    co_yield PlayOnceAndWait(closeAnimation);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeletonAnimation.get(), false, false);
}

// Does not return to the idle pose, which would make a closed dispenser look open.
Fibers::Routine VisualBubbleDispenser::PlayClosedHitAnimation() {
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeletonAnimation.get(), true, false);
    co_yield PlayOnceAndWait(closedHitAnimation);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeletonAnimation.get(), false, false);
}

void BubbleDispenserSFX::OnInitialized() {
    Own(GetVisualPiece()->Piece()->WasHit().Subscribe([this](const HitInfo&) {
        const VisualBubbleDispenser* dispenser = visualBubbleDispenser.get();
        // The state is read at each hit, not on subscribing. It turns blocked before the closing
        // delay, so hits during that delay already get the disabled sound.
        Play(dispenser != nullptr && dispenser->IsSpawnBlocked() ? disabledHitSound : hitSound);
    }));
    // Tied to the start of the close clip, so the sound comes after the delay and not at the block
    // itself.
    if (VisualBubbleDispenser* dispenser = visualBubbleDispenser.get())
        Own(dispenser->CloseAnimationStarted.Subscribe([this] { Play(disabledSound); }));
}

// A sound that is not set, or a view without a board, stays silent.
void BubbleDispenserSFX::Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound) const {
    VisualBoard* board = GetVisualBoard();
    if (sound != nullptr && board != nullptr) board->SoundPlayer().Play(sound);
}

} // namespace BoardEngine
