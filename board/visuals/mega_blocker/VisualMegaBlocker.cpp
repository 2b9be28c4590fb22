/*
 * Shows the hit points of two blockers on their skeletons, with fibers that each view steps from
 * its Update. OnInitialized binds a view to its piece, subscribes to its events and poses the
 * current count at once; after that, a hit that leaves hit points plays the animation of the new
 * count, and effects come from the board's pool. The first view runs several routines side by side
 * in one runner, and they share wasHit_ so that no idle starts over a hit animation. The second
 * view starts everything on a single fiber.
 */
#include "board/visuals/mega_blocker/VisualMegaBlocker.h"

#include "base/random/EngineRandom.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Keeps x and y and moves z at least 1 down, never above -1: z 0 gives -1, z -5 gives -6, and z 3
// gives -1 rather than 2.
Engine::Vector3 InFront(Engine::Vector3 p) {
    return {p.x, p.y, std::min(p.z - 1.0f, -1.0f)};
}

} // namespace

// ---- the mega blocker ----

std::vector<std::string> VisualMegaBlocker::LayoutErrors(std::int32_t maxHitPoints) const {
    std::vector<std::string> errors;
    // A negative maximum counts as 0; cast directly, it would wrap to a huge unsigned number and
    // report every list as too short.
    const auto count = static_cast<std::size_t>(std::max(0, maxHitPoints));
    if (spine.get() == nullptr || healthPointsSpine.get() == nullptr)
        errors.emplace_back("A skeleton is missing.");
    if (healthPointsIdleAnimations.size() < count)
        errors.emplace_back("Fewer idle animations than hit points.");
    if (healthPointsHitAnimations.size() != healthPointsIdleAnimations.size())
        errors.emplace_back("Hit and idle animations differ in number.");
    // The last hit leaves 0 and needs no spot, so 3 hit points need 2 locations. Adding 1 to the
    // size, not taking 1 from count, keeps a count of 0 from wrapping.
    if (hitEffect != nullptr && hitLocations.size() + 1 < count)
        errors.emplace_back("Fewer hit locations than hits that leave hit points.");
    return errors;
}

// A piece without the state reads as 0, which stops the idle loop and makes OnWasHit return early.
std::int32_t VisualMegaBlocker::HitPoints() const {
    return healthState_ != nullptr ? healthState_->HitPoints() : 0;
}

// The routines index both lists with hitPoints - 1 and dereference both skeletons on the strength
// of this check alone. The test for a positive count comes first because the casts would turn a
// negative one into a large number.
bool VisualMegaBlocker::Serves(std::int32_t hitPoints) const {
    return hitPoints > 0 && static_cast<std::size_t>(hitPoints) <= healthPointsIdleAnimations.size() &&
           static_cast<std::size_t>(hitPoints) <= healthPointsHitAnimations.size() &&
           spine.get() != nullptr && healthPointsSpine.get() != nullptr;
}

void VisualMegaBlocker::OnInitialized() {
    // Routines left from an earlier binding end here, before healthState_ changes under them.
    animRunner_.Terminate();
    IPiece* piece = GetVisualPiece()->Piece();
    auto* items = piece->GetState<GoalItemsContainerState>();
    healthState_ = items;
    Own(piece->WasHit().Subscribe([this](const HitInfo&) { OnWasHit(); }));
    // The destroying hit takes the piece off the board, and this view with it, before its hit
    // reaches the view: the count reaching 0 is heard instead.
    if (items != nullptr)
        Own(items->HitPointsChanged().Subscribe([this](std::int32_t previous, std::int32_t current) {
            // Only the step down to 0 counts: 1 to 0 spawns the effect, while 2 to 1 or a repeated
            // 0 does not.
            if (previous > 0 && current == 0 && clearEffect != nullptr)
                SpawnEffect(*clearEffect, InFront(transform()->localPosition()));
        }));
    wasHit_ = false;
    if (auto* base = spine.get()) SpineBoardUtils::SetEnabledState(*base, true, false);
    if (auto* counts = healthPointsSpine.get()) SpineBoardUtils::SetEnabledState(*counts, true, false);
    animRunner_.Run(UpdateHealthAnimations(HitPoints(), true));
    VisualBoard* board = GetVisualBoard();
    // The idle loop runs beside the opening pose, not after it. A view without a board idles too.
    if (board == nullptr || !board->ShouldDisablePieceIdleAnimations()) animRunner_.Run(UpdateAnimations());
}

void VisualMegaBlocker::SpawnEffect(const Engine::GameObject& effect, Engine::Vector3 at) {
    VisualBoard* board = GetVisualBoard();
    if (board != nullptr && board->EffectsPool() != nullptr)
        board->EffectsPool()->SpawnEffectInstance(effect, at, gameObject()->layer(), nullptr, {});
}

// Reads the count the hit has left, so a hit from 3 to 2 plays hit animation 1 and uses location
// 1. At 0 it does nothing, as the count handler has the clear effect.
void VisualMegaBlocker::OnWasHit() {
    const std::int32_t h = HitPoints();
    if (h <= 0) return;
    // Holds back new idles until UpdateHealthAnimations has played the hit to its end.
    wasHit_ = true;
    animRunner_.Run(UpdateHealthAnimations(h, false));
    if (h > 0 && hitEffect != nullptr && static_cast<std::size_t>(h) <= hitLocations.size()) {
        if (Engine::Transform* location = hitLocations[static_cast<std::size_t>(h - 1)].get()) {
            Engine::Vector3 p;
            if (Engine::Transform* parent = transform()->parent()) {
                // The spot's world position is brought into the parent's space, the same space as
                // the view's localPosition, which SpawnEffect is given elsewhere. The depth is the
                // view's own, so InFront measures from the view and not from the spot.
                const Engine::Vector3 local = parent->InverseTransformPoint(location->position());
                p = {local.x, local.y, transform()->localPosition().z};
            } else {
                p = transform()->localPosition() + location->localPosition();
            }
            // A routine of its own, so the delay does not hold up the hit animation; the position
            // is fixed now, at the hit.
            animRunner_.Run(DelayedHitEffect(InFront(p)));
        }
    }
}

// The position is passed by value, so the coroutine keeps its own copy through the wait.
Fibers::Routine VisualMegaBlocker::DelayedHitEffect(Engine::Vector3 position) {
    co_yield Fibers::FiberHelper::Wait(HitEffectDelay);
    if (hitEffect != nullptr) SpawnEffect(*hitEffect, position);
}

// Switches the base skeleton only; the hit-points skeleton keeps the state OnInitialized gave it.
// The update by 0 seconds follows enabling without moving the animation on.
Fibers::Routine VisualMegaBlocker::EnableAllSpines(bool isEnabled) {
    if (Engine::Skeletal::SkeletonAnimation* base = spine.get()) {
        SpineBoardUtils::SetEnabledState(*base, isEnabled, false);
        if (isEnabled) base->Update(0.0f);
    }
    co_yield nullptr;
}

Fibers::Routine VisualMegaBlocker::UpdateHealthAnimations(std::int32_t hitPoints, bool instant) {
    if (!Serves(hitPoints)) co_return;
    co_yield EnableAllSpines(true);
    Engine::Skeletal::SkeletonAnimation& base = *spine;
    Engine::Skeletal::SkeletonAnimation& counts = *healthPointsSpine;
    const auto index = static_cast<std::size_t>(hitPoints - 1);
    // At binding there is nothing to play: both skeletons jump to the end of their idle. The base
    // is switched off only after control has been given back once, with the pose already set.
    if (instant) {
        base.AnimationState().ClearTracks();
        SpineExtensions::SetToAnimationEndTimeInstantly(base, 0, baseIdleAnimation);
        counts.AnimationState().ClearTracks();
        SpineExtensions::SetToAnimationEndTimeInstantly(counts, 0, healthPointsIdleAnimations[index]);
        co_yield nullptr;
        co_yield EnableAllSpines(false);
        co_return;
    }
    if (const auto entry = SpineExtensions::PlayAnimation(base, 0, baseHitAnimation, false))
        entry->SetTimeScale(hitAnimationScale);
    // The hit-points entry sets the length of the wait below; the base animation plays along and
    // is not waited for.
    const auto entry = SpineExtensions::PlayAnimation(counts, 0, healthPointsHitAnimations[index], false);
    if (entry != nullptr) entry->SetTimeScale(hitAnimationScale);
    // Waiting for the entry's end is waiting for its completion: the idle holds back until then.
    co_yield SpineExtensions::WaitForEnd(entry);
    // Cleared only after the wait, so an idle that comes due during the hit is skipped.
    wasHit_ = false;
    co_yield PlayStaticIdle(hitPoints);
}

// Leaves both skeletons on the last frame of their idle, then switches the base off. Hit and idle
// animations both finish here, so each ends in the same pose.
Fibers::Routine VisualMegaBlocker::PlayStaticIdle(std::int32_t hitPoints) {
    if (!Serves(hitPoints)) co_return;
    SpineExtensions::SetToAnimationEndTimeInstantly(*spine, 0, baseIdleAnimation);
    SpineExtensions::SetToAnimationEndTimeInstantly(
        *healthPointsSpine, 0, healthPointsIdleAnimations[static_cast<std::size_t>(hitPoints - 1)]);
    co_yield EnableAllSpines(false);
}

// Plays the idle of both skeletons once and waits for the hit-points one. The base has to be
// enabled first, since PlayStaticIdle and the opening pose leave it off.
Fibers::Routine VisualMegaBlocker::PlayIdleAnimation(std::int32_t hitPoints) {
    if (!Serves(hitPoints)) co_return;
    co_yield EnableAllSpines(true);
    if (const auto entry = SpineExtensions::PlayAnimation(*spine, 0, baseIdleAnimation, false))
        entry->SetTimeScale(idleAnimationScale);
    healthPointsSpine->AnimationState().ClearTracks();
    const auto entry = SpineExtensions::PlayAnimation(
        *healthPointsSpine, 0, healthPointsIdleAnimations[static_cast<std::size_t>(hitPoints - 1)], false);
    if (entry != nullptr) entry->SetTimeScale(idleAnimationScale);
    co_yield SpineExtensions::WaitForEnd(entry);
    co_yield PlayStaticIdle(hitPoints);
}

// Waits a random time, idles once and starts over until the count is 0. The interval's ends are
// sorted, so 10 and 3 give the same range as 3 and 10. The count is read again after the wait: if
// it fell to 0 meanwhile, Serves refuses it and the loop ends.
Fibers::Routine VisualMegaBlocker::UpdateAnimations() {
    KorvaneModules::Random::EngineRandom random;
    while (HitPoints() > 0) {
        co_yield Fibers::FiberHelper::Wait(random.RangeFloat(std::min(minIdleInterval, maxIdleInterval),
                                                             std::max(minIdleInterval, maxIdleInterval)));
        if (!wasHit_) co_yield PlayIdleAnimation(HitPoints());
        co_yield nullptr;
    }
}

// ---- the hard mega blocker ----

void VisualMegaHardBlocker::OnInitialized() {
    removed_ = false;
    IPiece* piece = GetVisualPiece()->Piece();
    healthState_ = piece->GetState<HealthState>();
    // Takes only hits that leave hit points; the destroying one comes through the count below, so
    // it is not played twice.
    Own(piece->WasHit().Subscribe([this](const HitInfo&) {
        if (healthState_ != nullptr && healthState_->HitPoints() > 0) OnWasHit();
    }));
    // The destroying hit takes the piece off the board before its hit reaches the view: its
    // effect and sound go with the hit points reaching 0.
    if (healthState_ != nullptr)
        Own(healthState_->HitPointsChanged().Subscribe([this](std::int32_t previous, std::int32_t current) {
            if (previous > 0 && current == 0) OnWasHit();
        }));
    Own(piece->Removed().Subscribe([this] { OnRemoved(); }));
    animFiber_.Start(PlayHealthAnimation(healthState_ != nullptr ? healthState_->HitPoints() : 0, true));
}

void VisualMegaHardBlocker::OnWasHit() {
    if (removed_) return;
    // At 0 no stage plays, yet the hit effect and the sound below still do.
    const std::int32_t h = healthState_ != nullptr ? healthState_->HitPoints() : 0;
    if (h > 0) animFiber_.Start(PlayHealthAnimation(h, false));
    VisualBoard* board = GetVisualBoard();
    IVisualBoardPool* pool = board != nullptr ? board->EffectsPool() : nullptr;
    if (h == 2 && lidBreakEffect != nullptr && pool != nullptr)
        pool->SpawnEffectInstanceInWorldSpace(*lidBreakEffect, transform()->position() + LidBreakOffset,
                                              gameObject()->layer(), nullptr, {});
    if (hitEffect != nullptr && pool != nullptr)
        pool->SpawnEffectInstance(*hitEffect, InFront(transform()->localPosition()), gameObject()->layer(),
                                  nullptr, {});
    if (!hpHitSounds.empty() && board != nullptr) {
        const auto last = static_cast<std::int32_t>(hpHitSounds.size()) - 1;
        // Indexed by h itself, not h - 1, and clamped: entry 0 is for the destroying hit, and with
        // 3 sounds a count of 5 takes entry 2. Null entries stay silent.
        if (const auto& sound = hpHitSounds[static_cast<std::size_t>(std::min(std::max(h, 0), last))])
            board->SoundPlayer().Play(sound);
    }
}

void VisualMegaHardBlocker::OnRemoved() {
    if (removed_) return;
    // Set before the checks below, so later hits are ignored even when there is no effect to
    // spawn.
    removed_ = true;
    VisualBoard* board = GetVisualBoard();
    if (destroyEffect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 at = transform()->position();
    board->EffectsPool()->SpawnEffectInstanceInWorldSpace(*destroyEffect, {at.x, at.y, DestroyEffectDepth},
                                                          gameObject()->layer(), nullptr, {});
}

Fibers::Routine VisualMegaHardBlocker::PlayHealthAnimation(std::int32_t hitPoints, bool instant) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    // A count without its stage shows the last one posed.
    if (skeleton == nullptr || hitPoints <= 0 ||
        static_cast<std::size_t>(hitPoints) > healthStageAnimations.size())
        co_return;
    // This reference is used after a yield, so healthStageAnimations must not change while the
    // routine runs.
    const std::string& stage = healthStageAnimations[static_cast<std::size_t>(hitPoints - 1)];
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    if (instant) {
        SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, stage);
    } else {
        const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, stage, false);
        if (entry != nullptr) entry->SetTimeScale(animationScale);
        const float length =
            entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Duration() : 0.0f;
        // The wait follows the playing speed: 0.6 seconds at scale 2 take 0.3. A scale of 0 or
        // less waits the plain length instead of dividing by it.
        co_yield Fibers::FiberHelper::Wait(animationScale > 0.0f ? length / animationScale : length);
    }
    // Switched off only once the stage has had its time, so the skeleton rests on its end.
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

} // namespace BoardEngine
