/*
 * Animates a pouch through its hit point stages, with particles and sounds for each hit.
 * VisualPouch runs idle, bounce and hit as routines on one fiber, since they share one skeleton,
 * and tells VisualPouchEffects when to burst or glow. PouchSoundReactions listens to the same
 * health signal on its own. Work that must outlast the view, such as the last hit's burst and
 * delayed sounds, runs on the shared fiber pool, while the rest ends when the view is disabled.
 */
#include "board/visuals/pouch/VisualPouch.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// A hit is read from the hit points: the destroying one releases the view before its hit event.
Engine::Subscription OnHitPointsLost(IPiece& piece, std::function<void()> handler) {
    // A piece without health yields an empty subscription, and the handler never runs.
    auto* health = piece.GetState<HealthState>();
    if (health == nullptr) return {};
    return health->HitPointsChanged().Subscribe(
        [handler = std::move(handler)](std::int32_t previous, std::int32_t current) {
            // Only losses count: 3 to 2 calls the handler, 2 to 3 does not. Handlers read the
            // health themselves and rely on it already holding the new count.
            if (current < previous) handler();
        });
}

} // namespace

// ---- OwnedFibers ----

void OwnedFibers::Start(Fibers::Routine routine) {
    // Each fiber lives behind its own pointer, so one that is being stepped stays in place when a
    // fiber it starts makes the vector grow.
    auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    fiber->Start(std::move(routine));
    fibers_.push_back(std::move(fiber));
}

void OwnedFibers::Step() {
    // By index: a step may start another fiber.
    for (std::size_t i = 0; i < fibers_.size(); ++i)
        if (!fibers_[i]->IsTerminated()) fibers_[i]->Step();
    // Finished fibers are removed only after the loop, which keeps the indexes above valid.
    std::erase_if(fibers_, [](const std::unique_ptr<Fibers::Fiber>& fiber) { return fiber->IsTerminated(); });
}

// ---- VisualPouchEffects ----

void VisualPouchEffects::Initialize(VisualPiece* visualPiece) {
    // Can run again for a new piece: fibers of the last one are ended and the glow is switched
    // off. Without a board the pool is null and SpawnEffectInstance does nothing.
    visualPiece_ = visualPiece;
    fibers_.TerminateAll();
    VisualBoard* board = visualPiece != nullptr ? visualPiece->GetVisualBoard() : nullptr;
    visualBoardPool = board != nullptr ? board->EffectsPool() : nullptr;
    idleDisabled_ = board != nullptr && board->ShouldDisablePieceIdleAnimations();
    if (Engine::ParticleSystem* glow = glowParticles.get()) glow->gameObject()->SetActive(false);
    fibers_.Start(InitializePoolAfterDelay());
}

// Spawns each stage's effect once and switches it off immediately, a frame after the view is set
// up.
Fibers::Routine VisualPouchEffects::InitializePoolAfterDelay() {
    co_yield Fibers::FiberHelper::WaitForFrames(1);
    for (const PouchVFX& entry : effects)
        if (entry.hitEffect != nullptr) SpawnEffectInstance(*entry.hitEffect, false);
}

void VisualPouchEffects::SpawnEffectInstance(const Engine::GameObject& boardEffect,
                                             bool shouldPlayParticles) {
    if (visualBoardPool == nullptr) return;
    Engine::Vector3 at = transform()->localPosition();
    // Lower z is nearer the viewer. A pouch at z 0 gets its effect at -10; one at z 12 would get 2
    // and is held to -1.
    at.z = std::min(at.z - 10.0f, -1.0f);
    BoardEffect* spawned =
        visualBoardPool->SpawnEffectInstance(boardEffect, at, gameObject()->layer(), [](BoardEffect&) {}, {});
    if (!shouldPlayParticles && spawned != nullptr) spawned->gameObject()->SetActive(false);
}

// Runs on the shared pool, not on fibers_, because OnDisable ends those and the destroying hit
// would lose its burst.
void VisualPouchEffects::PlayHitVfx(std::int32_t hitPoints) {
    Fibers::FiberCtrl::Pool().Run(PlayHitEffect(Engine::Ref<VisualPouchEffects>(this), hitPoints), true);
}

Fibers::Routine VisualPouchEffects::PlayHitEffect(Engine::Ref<VisualPouchEffects> self,
                                                  std::int32_t hitPoints) {
    const VisualPouchEffects* effects = self.get();
    if (effects == nullptr) co_return;
    // Entries are keyed by the count before the hit, while the argument is the count after it. A
    // hit from 3 to 2 passes 2 and finds the entry for 3.
    const auto entry = std::find_if(effects->effects.begin(), effects->effects.end(),
                                    [&](const PouchVFX& e) { return e.hitPoints == hitPoints + 1; });
    if (entry == effects->effects.end()) co_return;
    // Copied because this component, and the vector the iterator points into, may be gone after
    // the wait.
    const PouchVFX found = *entry;
    co_yield Fibers::FiberHelper::Wait(found.delay);
    if (VisualPouchEffects* live = self.get(); live != nullptr && found.hitEffect != nullptr)
        live->SpawnEffectInstance(*found.hitEffect, true);
}

void VisualPouchEffects::PlayGlowVfx() {
    if (idleDisabled_) return;
    fibers_.Start(PlayGlowEffect());
}

// Runs on fibers_, so a glow still waiting for its delay is dropped when the view is disabled.
Fibers::Routine VisualPouchEffects::PlayGlowEffect() {
    co_yield Fibers::FiberHelper::Wait(glowDelay);
    if (Engine::ParticleSystem* glow = glowParticles.get()) {
        glow->gameObject()->SetActive(true);
        glow->Play();
    }
}

void VisualPouchEffects::StopGlowVfx() {
    Engine::ParticleSystem* glow = glowParticles.get();
    if (glow == nullptr) return;
    if (glow->isPlaying()) glow->Stop();
    glow->gameObject()->SetActive(false);
}

// ---- VisualPouch ----

void VisualPouch::OnInitialized() {
    animFiber_.Terminate();
    IPiece* piece = GetVisualPiece()->Piece();
    pieceHealth_ = piece->GetState<HealthState>();
    Own(OnHitPointsLost(*piece, [this] { OnPieceWasHit(); }));
    Own(GetVisualPiece()->Landed.Subscribe([this] { OnPieceLanded(); }));
    // The effects are set up before the idle starts: Initialize ends their fibers and turns the
    // glow off, which would undo a glow the idle had asked for.
    visualEffects_ = gameObject()->GetComponent<VisualPouchEffects>();
    if (visualEffects_ != nullptr) visualEffects_->Initialize(GetVisualPiece());
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        // The last hit switches the skeleton's object off, so a view used again has to switch it
        // back on.
        skeleton->gameObject()->SetActive(true);
        SpineBoardUtils::SetEnabledState(*skeleton, true, false);
    }
    // A hit cut short by Terminate leaves this flag set, and PlayIdleAnimation would then return
    // without showing anything.
    isPlayingHitAnimation_ = false;
    animFiber_.Start(PlayIdleAnimation());
}

void VisualPouch::Update() {
    if (!animFiber_.IsTerminated()) animFiber_.Step();
}

void VisualPouch::OnDisable() {
    animFiber_.Terminate();
    if (visualEffects_ != nullptr) visualEffects_->TerminateAll();
}

std::int32_t VisualPouch::HitPoints() const {
    return pieceHealth_ != nullptr ? pieceHealth_->HitPoints() : 0;
}

// Null when no stage has that count, as for 0 with stages 1 to 3; callers then skip the animation.
// The pointer refers into the animations vector and holds only while that is unchanged.
const VisualPouch::PouchAnimation* VisualPouch::StageOf(std::int32_t hitPoints) const {
    const auto found = std::find_if(animations.begin(), animations.end(),
                                    [&](const PouchAnimation& a) { return a.hitPoints == hitPoints; });
    return found != animations.end() ? &*found : nullptr;
}

void VisualPouch::OnPieceWasHit() {
    animFiber_.Start(PlayHitAnimation());
    if (visualEffects_ != nullptr) visualEffects_->PlayHitVfx(HitPoints());
}

void VisualPouch::OnPieceLanded() {
    // A landing during a hit is ignored, so the bounce does not cut the hit animation off.
    if (!isPlayingHitAnimation_) animFiber_.Start(PlayBounceAnimation());
}

// Takes the name by value because the routine lives on across its wait. With no skeleton, name or
// track entry it ends at once, and the awaiting routine simply goes on.
Fibers::Routine VisualPouch::PlayOnce(std::string animation, float timeScale) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr || animation.empty()) co_return;
    skeleton->AnimationState().ClearTracks();
    auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animation, false);
    if (entry == nullptr) co_return;
    entry->SetTimeScale(timeScale);
    co_yield SpineExtensions::WaitForEnd(std::move(entry));
}

Fibers::Routine VisualPouch::PlayIdleAnimation() {
    if (isPlayingHitAnimation_) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(spine.get(), true, false);
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    // Read after the wait, so the stage fits the count as it is now.
    const std::int32_t h = HitPoints();
    const PouchAnimation* stage = StageOf(h);
    VisualBoard* board = GetVisualBoard();
    const bool loop = stage != nullptr && stage->idleMustLoop &&
                      (board == nullptr || !board->ShouldDisablePieceIdleAnimations());
    if (skeleton != nullptr && stage != nullptr && !stage->idleAnimation.empty()) {
        skeleton->AnimationState().ClearTracks();
        if (auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, stage->idleAnimation, loop))
            entry->SetTimeScale(idleAnimationScale);
        // A looping idle needs its skeleton enabled, so the routine returns here, before the steps
        // that switch it off. Only the stage with one hit point asks for the glow.
        if (loop) {
            if (visualEffects_ != nullptr) {
                if (h == 1)
                    visualEffects_->PlayGlowVfx();
                else
                    visualEffects_->StopGlowVfx();
            }
            co_return;
        }
        // A stage that does not loop is set to the first moment of its idle, which is the pose
        // that remains once the skeleton is disabled.
        SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, stage->idleAnimation, 0.0f);
    }
    // A still pose: held with the skeleton off.
    co_yield Fibers::FiberHelper::WaitForFrames(2);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(spine.get(), false, false);
}

Fibers::Routine VisualPouch::PlayBounceAnimation() {
    // A still idle leaves the skeleton disabled, so it is enabled again before the bounce can
    // play. The closing idle then puts it back to rest.
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(spine.get(), true, false);
    const PouchAnimation* stage = StageOf(HitPoints());
    if (stage != nullptr) co_yield PlayOnce(stage->bounceAnimation, bounceAnimationScale);
    co_yield PlayIdleAnimation();
}

// A hit from 3 to 2 plays the hit animation of stage 3 and then the idle of stage 2. At 0 no idle
// follows, and the skeleton's object is hidden instead.
Fibers::Routine VisualPouch::PlayHitAnimation() {
    isPlayingHitAnimation_ = true;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(spine.get(), true, false);
    // The stage the hit came from.
    const PouchAnimation* stage = StageOf(HitPoints() + 1);
    if (stage != nullptr) co_yield PlayOnce(stage->hitAnimation, hitAnimationScale);
    co_yield Fibers::FiberHelper::WaitForFrames(2);
    // Must be cleared before the idle below, which returns at once while the flag is set.
    isPlayingHitAnimation_ = false;
    if (HitPoints() > 0) {
        co_yield PlayIdleAnimation();
        co_return;
    }
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        SpineBoardUtils::SetEnabledState(*skeleton, false, false);
        skeleton->gameObject()->SetActive(false);
    }
    if (visualEffects_ != nullptr) visualEffects_->StopGlowVfx();
}

// ---- PouchSoundReactions ----

void PouchSoundReactions::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    Own(OnHitPointsLost(*piece, [this, piece] {
        // Also guards the clamp below, whose upper bound would be -1 for an empty list.
        if (hitSounds.empty()) return;
        const auto* health = piece->GetState<HealthState>();
        const std::int32_t left = health != nullptr ? health->HitPoints() : 0;
        // The sound is chosen by the hit points left. With three sounds, 2 left plays index 2, 0
        // left plays index 0, and 5 left is held to index 2.
        const auto index = static_cast<std::size_t>(
            std::clamp<std::int32_t>(left, 0, static_cast<std::int32_t>(hitSounds.size()) - 1));
        PlaySound(hitSounds[index].soundAsset, hitSounds[index].delay);
    }));
}

void PouchSoundReactions::PlaySound(const std::shared_ptr<const AudioCore::SoundEffectAsset>& soundAsset,
                                    float delay) {
    if (soundAsset == nullptr) return;
    if (delay > 0.0f) {
        // The wait runs on the shared pool and holds the board by Ref, not this component, so the
        // sound still plays if the pouch is gone by then.
        Fibers::FiberCtrl::Pool().Run(
            PlaySoundWithDelay(Engine::Ref<VisualBoard>(GetVisualBoard()), soundAsset, delay), true);
        return;
    }
    if (VisualBoard* board = GetVisualBoard()) board->SoundPlayer().Play(soundAsset);
}

// Holding the asset by value keeps it alive through the wait; if the board is destroyed meanwhile,
// nothing is played.
Fibers::Routine
PouchSoundReactions::PlaySoundWithDelay(Engine::Ref<VisualBoard> board,
                                        std::shared_ptr<const AudioCore::SoundEffectAsset> soundAsset,
                                        float delay) {
    co_yield Fibers::FiberHelper::Wait(delay);
    if (VisualBoard* alive = board.get()) alive->SoundPlayer().Play(soundAsset);
}

} // namespace BoardEngine
