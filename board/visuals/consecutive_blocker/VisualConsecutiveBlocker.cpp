/*
 * Shows a blocker's hit points as skeleton poses and plays effects when it is hit, healed or
 * destroyed. Both views subscribe to their piece in OnInitialized, then turn each event into a
 * routine on their own animFiber_, where a new start replaces what was running. A routine switches
 * the skeleton on, plays the animation for the current count and switches it off again, so the
 * skeleton rests between events. The staying kind finds animations by index, the falling kind by a
 * hit-point lookup, and the falling kind also has a flag that keeps landing bounces from cutting
 * into a health animation.
 */
#include "board/visuals/consecutive_blocker/VisualConsecutiveBlocker.h"

#include "base/random/EngineRandom.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/healable/Healable.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Moves a point at least one unit nearer along negative z and no further back than -1: a z of 0 or
// 5 gives -1, and -2 gives -3.
Engine::Vector3 InFront(Engine::Vector3 p) {
    return {p.x, p.y, std::min(p.z - 1.0f, -1.0f)};
}

// The result points into the list, so it holds only while the list is left unchanged.
const VisualConsecutiveBlockerWithGravity::AnimationInfo*
Find(const std::vector<VisualConsecutiveBlockerWithGravity::AnimationInfo>& list, std::int32_t hitPoints) {
    for (const auto& entry : list)
        if (entry.HitPoints() == hitPoints) return &entry;
    return nullptr;
}

} // namespace

// ---- staying in its cell ----

std::vector<std::string> VisualConsecutiveBlocker::LayoutErrors(std::int32_t maxHitPoints) const {
    // The checks are independent, so one call can report several gaps. A negative maximum is
    // raised to 0 before the cast, which would otherwise turn it into a huge count.
    std::vector<std::string> errors;
    if (spine.get() == nullptr) errors.emplace_back("No skeleton.");
    if (animations.size() < static_cast<std::size_t>(std::max(0, maxHitPoints)))
        errors.push_back("Health animations for " + std::to_string(animations.size()) + " of " +
                         std::to_string(maxHitPoints) + " hit points.");
    if (hitParticle == nullptr || deathParticle == nullptr)
        errors.emplace_back("A hit or death effect is missing.");
    return errors;
}

// A piece with no health state reads as 0, which makes the hit handler and the health animation do
// nothing.
std::int32_t VisualConsecutiveBlocker::HitPoints() const {
    return healthState_ != nullptr ? healthState_->HitPoints() : 0;
}

// With no board to ask, idles count as on.
bool VisualConsecutiveBlocker::IdlesOn() const {
    VisualBoard* board = GetVisualBoard();
    return board == nullptr || !board->ShouldDisablePieceIdleAnimations();
}

// The states are fetched before the first UpdateHealth, which reads the count through them. Either
// state may be absent, and its subscription is then left out.
void VisualConsecutiveBlocker::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    healthState_ = piece->GetState<HealthState>();
    Own(piece->WasHit().Subscribe([this](const HitInfo&) { OnWasHit(); }));
    // The last hit takes the piece off the board before its hit reaches the view.
    if (healthState_ != nullptr)
        Own(healthState_->HitPointsChanged().Subscribe([this](std::int32_t previous, std::int32_t current) {
            // Fires on the crossing from above zero only: 1 to 0 spawns the effect, 0 to 0 does
            // not.
            if (previous > 0 && current <= 0) SpawnEffect(deathParticle);
        }));
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineBoardUtils::SetEnabledState(*skeleton, true, false);
    if (Engine::ParticleSystem* tingle = coinTingleParticles.get()) {
        // The shimmer's object is made ready here but emits nothing yet; UpdateHealth plays it
        // later if the count is 1.
        tingle->gameObject()->SetActive(IdlesOn());
        tingle->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    healableState_ = piece->GetState<HealableState>();
    if (healableState_ != nullptr) Own(healableState_->WasHealed().Subscribe([this] { OnWasHealed(); }));
    animFiber_.Start(UpdateHealth(true));
}

void VisualConsecutiveBlocker::OnWasHit() {
    // At 0 the hit effect and animation are skipped, since the hit-point subscription has the
    // death effect in hand.
    if (HitPoints() < 1) return;
    animFiber_.Start(UpdateHealth(false));
    SpawnEffect(hitParticle);
}

void VisualConsecutiveBlocker::OnWasHealed() {
    // Starting the new routine also drops a shimmer delay still pending in the old one. A shimmer
    // already showing is cleared below, and comes back only if the count is still 1.
    animFiber_.Start(UpdateHealth(false));
    if (Engine::ParticleSystem* tingle = coinTingleParticles.get(); tingle != nullptr && IdlesOn())
        tingle->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void VisualConsecutiveBlocker::SpawnEffect(const Engine::GameObject* effect) {
    VisualBoard* board = GetVisualBoard();
    // Without an effect, a board or its pool, the spawn is skipped without a report.
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    board->EffectsPool()->SpawnEffectInstance(*effect, InFront(transform()->localPosition()),
                                              gameObject()->layer(), nullptr, {});
}

Fibers::Routine VisualConsecutiveBlocker::UpdateHealth(bool instant) {
    // Read once, so the whole routine works for one count; a later hit or heal starts a new
    // routine instead of changing this one.
    const std::int32_t h = HitPoints();
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    // Counts the template has no animation for keep the pose they have.
    const bool served = skeleton != nullptr && h >= 1 && static_cast<std::size_t>(h) <= animations.size();
    if (served) {
        // The check above keeps the index in range: with three animations, 3 hit points use entry
        // 2, while 0 and 4 skip this block.
        const std::string& animation = animations[static_cast<std::size_t>(h - 1)];
        if (instant) {
            SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, animation);
            co_yield nullptr;
        } else {
            // The previous run left the skeleton switched off, so it has to be on before a new
            // animation can play.
            co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
            skeleton->AnimationState().ClearTracks();
            co_yield SpineExtensions::WaitForEnd(
                SpineExtensions::PlayAnimation(*skeleton, 0, animation, false));
        }
        co_yield Fibers::FiberHelper::WaitForFrames(2);
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
    }
    // Stands apart from the animation block, so the shimmer can start even when the count has no
    // animation. After one has played, its delay counts from the moment the skeleton is switched
    // off.
    if (h == 1 && IdlesOn()) {
        KorvaneModules::Random::EngineRandom random;
        // Taking the smaller and larger of the two fields lets them be set in either order. With
        // the defaults the wait falls between 0 and 2.5.
        co_yield Fibers::FiberHelper::Wait(
            random.RangeFloat(std::min(minCoinTingleDelay, maxCoinTingleDelay),
                              std::max(minCoinTingleDelay, maxCoinTingleDelay)));
        // Looked up after the wait, as the particles may have gone in the meantime.
        if (Engine::ParticleSystem* tingle = coinTingleParticles.get()) tingle->Play();
    }
}

// ---- falling ----

const VisualConsecutiveBlockerWithGravity::AnimationInfo*
VisualConsecutiveBlockerWithGravity::GetAnimationInfoForHitPoints(std::int32_t hitPoints) const {
    return Find(animations, hitPoints);
}

const VisualConsecutiveBlockerWithGravity::AnimationInfo*
VisualConsecutiveBlockerWithGravity::GetBounceAnimationInfoForHitPoints(std::int32_t hitPoints) const {
    return Find(bounceAnimations, hitPoints);
}

std::int32_t VisualConsecutiveBlockerWithGravity::HitPoints() const {
    return healthState_ != nullptr ? healthState_->HitPoints() : 0;
}

void VisualConsecutiveBlockerWithGravity::OnInitialized() {
    // A health animation cut short does not run its callback, so a reused view could still hold
    // the flag and ignore landings.
    isPlayingHealthAnimation_ = false;
    IPiece* piece = GetVisualPiece()->Piece();
    healthState_ = piece->GetState<HealthState>();
    // Hits that leave hit points come through here and the destroying one through the subscription
    // below. The two conditions exclude each other, so OnWasHit runs once per hit.
    Own(piece->WasHit().Subscribe([this](const HitInfo&) {
        if (HitPoints() > 0) OnWasHit();
    }));
    // The destroying hit takes the piece off the board before its hit reaches the view.
    if (healthState_ != nullptr)
        Own(healthState_->HitPointsChanged().Subscribe([this](std::int32_t previous, std::int32_t current) {
            if (previous > 0 && current <= 0) OnWasHit();
        }));
    Own(GetVisualPiece()->Landed.Subscribe([this] { PlayBounceForHitPoints(HitPoints()); }));
    healableState_ = piece->GetState<HealableState>();
    if (healableState_ != nullptr)
        Own(healableState_->WasHealed().Subscribe([this] { UpdateHealth(false); }));
    UpdateHealth(true);
}

void VisualConsecutiveBlockerWithGravity::UpdateHealth(bool instant) {
    PlayAnimationForHitPoints(HitPoints(), instant);
}

void VisualConsecutiveBlockerWithGravity::PlayAnimationForHitPoints(std::int32_t hitPoints, bool instant) {
    const AnimationInfo* entry = GetAnimationInfoForHitPoints(hitPoints);
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    // Without an entry or a skeleton, the pose, the idle particles and the flag stay as they are.
    // With entries for 1 to 3, this is what happens at 0.
    if (entry == nullptr || skeleton == nullptr) return;
    if (instant) {
        // The end pose is set first and the skeleton then switched off, so the piece appears at
        // its size with no visible change.
        SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, entry->Animation());
        animFiber_.Start(SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false));
        return;
    }
    if (hitPoints == 1)
        PlayIdleParticles();
    else
        StopIdleParticles();
    // The callback clears the flag only when the animation has run to its end and the skeleton is
    // off again.
    animFiber_.Start(PlayAnimationOneShot(*entry, [this] { isPlayingHealthAnimation_ = false; }));
    // After the start, whose ending of a replaced one-shot leaves the flag alone.
    isPlayingHealthAnimation_ = true;
}

void VisualConsecutiveBlockerWithGravity::PlayBounceForHitPoints(std::int32_t hitPoints) {
    // A landing during a health animation is dropped, not queued. A bounce does not set the flag,
    // so a hit or another landing can replace it.
    if (isPlayingHealthAnimation_) return;
    if (const AnimationInfo* entry = GetBounceAnimationInfoForHitPoints(hitPoints))
        animFiber_.Start(PlayAnimationOneShot(*entry, nullptr));
}

void VisualConsecutiveBlockerWithGravity::PlayIdleParticles() {
    if (Engine::ParticleSystem* particles = idleParticles.get()) {
        // The object may still be inactive, so it is switched on before playing; stopping goes in
        // the reverse order.
        particles->gameObject()->SetActive(true);
        particles->Play();
    }
}

void VisualConsecutiveBlockerWithGravity::StopIdleParticles() {
    if (Engine::ParticleSystem* particles = idleParticles.get()) {
        particles->Stop();
        particles->gameObject()->SetActive(false);
    }
}

// Serves both the surviving and the destroying hit. The effects routine is given the position,
// layer and delay by value, so it reads nothing from the view once started.
void VisualConsecutiveBlockerWithGravity::OnWasHit() {
    // The place is taken now: the piece, and with it this view's binding, leaves with this hit.
    if (HitPoints() == 0)
        Fibers::FiberCtrl::Pool().Run(PlayBoardEffects(Engine::Ref<VisualBoard>(GetVisualBoard()),
                                                       flashEffectTemplate, clearEffectTemplate,
                                                       InFront(transform()->localPosition()),
                                                       gameObject()->layer(), delayBetweenEffects),
                                      true);
    UpdateHealth(false);
}

// The entry is taken by value, so it lives in the coroutine's frame and does not depend on the
// view's lists across the waits.
Fibers::Routine VisualConsecutiveBlockerWithGravity::PlayAnimationOneShot(AnimationInfo entry,
                                                                          std::function<void()> onFinished) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    // When this replaces a one-shot still playing, the skeleton is already on and the wait is
    // skipped.
    if (!skeleton->enabled()) co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    const auto track = SpineExtensions::PlayAnimation(*skeleton, 0, entry.Animation(), false);
    if (track != nullptr) track->SetTimeScale(entry.AnimationScale());
    co_yield SpineExtensions::WaitForEnd(track);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
    if (onFinished) onFinished();
}

Fibers::Routine VisualConsecutiveBlockerWithGravity::PlayBoardEffects(Engine::Ref<VisualBoard> board,
                                                                      const Engine::GameObject* flash,
                                                                      const Engine::GameObject* clear,
                                                                      Engine::Vector3 at, int layer,
                                                                      float delay) {
    // The board is looked up again for each spawn because it can disappear during the delay. If it
    // does, the flash has been shown and the clear effect is left out.
    if (VisualBoard* visuals = board.get(); visuals != nullptr && visuals->EffectsPool() != nullptr && flash)
        visuals->EffectsPool()->SpawnEffectInstance(*flash, at, layer, nullptr, {});
    co_yield Fibers::FiberHelper::Wait(delay);
    if (VisualBoard* visuals = board.get(); visuals != nullptr && visuals->EffectsPool() != nullptr && clear)
        visuals->EffectsPool()->SpawnEffectInstance(*clear, at, layer, nullptr, {});
}

} // namespace BoardEngine
