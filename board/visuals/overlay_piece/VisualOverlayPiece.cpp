/*
 * Animates one overlay in answer to its hit points and to pieces entering its cell. OnInitialized
 * picks the skeleton for the cell, subscribes to both signals and starts the idle loop. A hit or
 * an arriving piece replaces that loop with a one-shot animation, which then turns into the idle
 * loop again. Everything runs on a single fiber, so starting one animation ends the one before,
 * and only isPlayingOneShotAnimation_ tells the two kinds apart.
 */
#include "board/visuals/overlay_piece/VisualOverlayPiece.h"

#include "base/random/EngineRandom.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"

namespace BoardEngine {

namespace {

// Matches the exact value, and the first entry wins if two share it. An empty result means there
// is no such animation, which the callers test before playing.
std::string NameFor(const std::vector<VisualOverlayPiece::Animation>& list, std::int32_t health) {
    for (const VisualOverlayPiece::Animation& entry : list)
        if (entry.Health() == health) return entry.AnimationName();
    return {};
}

void SetShown(Engine::Skeletal::SkeletonAnimation* skeleton, bool shown) {
    if (skeleton != nullptr) skeleton->gameObject()->SetActive(shown);
}

} // namespace

std::string VisualOverlayPiece::GetIdleAnimationName(std::int32_t health) const {
    return NameFor(idleAnimations, health);
}
// Takes the value arrived at, not the one left: a hit from 3 to 2 asks for 2 and gets To2.
std::string VisualOverlayPiece::GetTransitionAnimationName(std::int32_t health) const {
    return NameFor(transitionAnimations, health);
}
std::string VisualOverlayPiece::GetPassThroughAnimationName(std::int32_t health) const {
    return NameFor(passThroughAnimations, health);
}

std::shared_ptr<const AudioCore::SoundEffectAsset>
VisualOverlayPiece::GetSoundEffectAsset(std::int32_t health) const {
    for (const SoundEffect& entry : soundEffects)
        if (entry.Health() == health) return entry.SoundEffectAsset();
    return nullptr;
}

// Gives 0 when the piece has no health state. The placeholder's idle list starts at 1, so such a
// view finds no idle and stays still.
std::int32_t VisualOverlayPiece::HitPoints() const {
    return healthState_ != nullptr ? healthState_->HitPoints() : 0;
}

// Clears the fiber and the flag first, so nothing from an earlier run on this view carries over.
// The active skeleton and the health state must be set before StartIdleAnimation, which reads
// both.
void VisualOverlayPiece::OnInitialized() {
    animationFiber_.Terminate();
    isPlayingOneShotAnimation_ = false;
    IPiece* piece = GetVisualPiece()->Piece();
    ICell* cell = piece->Cell();
    const Coord at = cell != nullptr ? cell->coord() : Coord(0, 0);
    // Testing the low bit also works for negative sums: (2, 3) gives 5 and (-1, 0) gives -1, and
    // both count as odd. A piece without a cell is treated as (0, 0) and so as even.
    const bool odd = ((at.x + at.y) & 1) != 0;
    SetShown(skeletonAnimation1.get(), !odd);
    SetShown(skeletonAnimation2.get(), odd);
    activeSkeletonAnimation_ = odd ? skeletonAnimation2.get() : skeletonAnimation1.get();
    healthState_ = piece->GetState<HealthState>();
    if (healthState_ != nullptr)
        Own(healthState_->HitPointsChanged().Subscribe(
            [this](std::int32_t previous, std::int32_t current) { OnHitPointsChanged(previous, current); }));
    // The skeleton is posed at the end of its idle before it is switched off, so it has a settled
    // pose to show during the first wait.
    if (activeSkeletonAnimation_ != nullptr) {
        const std::string idle = GetIdleAnimationName(HitPoints());
        if (!idle.empty())
            SpineExtensions::SetToAnimationEndTimeInstantly(*activeSkeletonAnimation_, 0, idle);
        SpineBoardUtils::SetEnabledState(*activeSkeletonAnimation_, false, false);
    }
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr || !board->ShouldDisablePieceIdleAnimations()) StartIdleAnimation();
    // Any piece entering the cell triggers the pass-through; which one it is does not matter.
    if (cell != nullptr) Own(cell->PieceAttachedToCell().Subscribe([this](IPiece*) { OnPieceAttached(); }));
}

void VisualOverlayPiece::StartIdleAnimation() {
    std::string idle = GetIdleAnimationName(HitPoints());
    if (idle.empty() || activeSkeletonAnimation_ == nullptr) return;
    // The name is moved into the routine because the coroutine outlives this call and must own its
    // string.
    animationFiber_.Start(RunIdle(std::move(idle)));
}

void VisualOverlayPiece::OnHitPointsChanged(std::int32_t previous, std::int32_t current) {
    if (previous == current) return;
    VisualBoard* board = GetVisualBoard();
    IVisualBoardPool* pool = board != nullptr ? board->EffectsPool() : nullptr;
    const Engine::Vector3 p = transform()->localPosition();
    // Effects spawn at the overlay's x and y, with the depth replaced by a fixed one.
    const Engine::Vector3 at{p.x, p.y, EFFECT_DEPTH};
    if (current == 0) {
        KorvaneModules::Random::EngineRandom random;
        // One seed for the whole death, so its effects scatter alike.
        const auto seed = static_cast<std::uint32_t>(random.Range(0, 1000000));
        for (const Engine::GameObject* effect : deathEffects) {
            SetShown(skeletonAnimation1.get(), false);
            SetShown(skeletonAnimation2.get(), false);
            if (effect == nullptr || pool == nullptr) continue;
            pool->SpawnEffectInstance(*effect, at, gameObject()->layer(),
                                      [seed](BoardEffect& instance) {
                                          if (auto* particles = dynamic_cast<BoardParticleEffect*>(&instance))
                                              particles->SetSeed(seed);
                                      },
                                      {});
        }
        // Ends the idle or one-shot still running, which would otherwise go on driving a skeleton
        // that has just been hidden.
        animationFiber_.Terminate();
    } else {
        if (pool != nullptr)
            for (const Engine::GameObject* effect : hitEffects)
                if (effect != nullptr)
                    pool->SpawnEffectInstance(*effect, at, gameObject()->layer(), nullptr, {});
        // Only the new value picks the transition, so a drop from 3 straight to 1 plays To1 alone.
        // It does not look at the one-shot flag, so a hit cuts off a pass-through.
        StartOneShot(GetTransitionAnimationName(current));
    }
    // Runs for both branches, so the final hit sounds too, through the entry for 0.
    if (auto sound = GetSoundEffectAsset(current); sound != nullptr && board != nullptr)
        board->SoundPlayer().Play(sound);
}

void VisualOverlayPiece::OnPieceAttached() {
    // Pieces falling through in quick succession do not restart the pass-through, and an arriving
    // piece does not cut off a hit's transition.
    if (isPlayingOneShotAnimation_) return;
    std::string passThrough = GetPassThroughAnimationName(HitPoints());
    if (passThrough.empty()) return;
    StartOneShot(std::move(passThrough));
}

void VisualOverlayPiece::StartOneShot(std::string animation) {
    animationFiber_.Start(RunOneShot(std::move(animation)));
    // After the start, whose ending of the routine before clears the flag.
    isPlayingOneShotAnimation_ = true;
}

// Never returns by itself: it ends when its fiber is terminated or given another routine. The
// skeleton is switched on just for each play and off during the waits, and a new wait is drawn
// each round. It dereferences the skeleton, so callers check it for null first.
Fibers::Routine VisualOverlayPiece::RunIdle(std::string animation) {
    Engine::Skeletal::SkeletonAnimation* skeleton = activeSkeletonAnimation_;
    co_yield Fibers::FiberHelper::Wait(
        RangeExtension::GetRandom(ViewRandomOf(GetVisualBoard()), initialIdleAnimationWaitTime));
    while (true) {
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
        co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*skeleton, 0, animation, false));
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
        co_yield Fibers::FiberHelper::Wait(
            RangeExtension::GetRandom(ViewRandomOf(GetVisualBoard()), idleAnimationWaitTime));
    }
}

Fibers::Routine VisualOverlayPiece::RunOneShot(std::string animation) {
    Engine::Skeletal::SkeletonAnimation* skeleton = activeSkeletonAnimation_;
    // Covers the case where the fiber is ended partway; without it the flag would stay set and
    // later pass-throughs would be refused.
    co_yield Fibers::Fiber::OnExit{[this] { isPlayingOneShotAnimation_ = false; }};
    if (skeleton != nullptr && !animation.empty()) {
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
        co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*skeleton, 0, animation, false));
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
    }
    // Cleared here as well, because the idle below runs inside this routine. The exit handler
    // would not run while that endless loop goes on, and the overlay would count as busy
    // throughout.
    isPlayingOneShotAnimation_ = false;
    VisualBoard* board = GetVisualBoard();
    if (board != nullptr && board->ShouldDisablePieceIdleAnimations()) co_return;
    // The idle of the hit points now, carried on by this routine rather than a restart of its fiber.
    std::string idle = GetIdleAnimationName(HitPoints());
    // RunIdle begins with the initial wait, so after each one-shot the overlay rests for 1 to 4
    // with the placeholder's values, not for the longer wait between idles.
    if (skeleton != nullptr && !idle.empty()) co_yield RunIdle(std::move(idle));
}

} // namespace BoardEngine
