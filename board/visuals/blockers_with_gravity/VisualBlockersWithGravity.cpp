/*
 * Keeps the look and sound of falling blockers in step with the health of their piece. The hard
 * blocker and its sound component subscribe to hit point changes and get the counts before and
 * after; the other views listen for hits and read the count that is left. From that count they
 * pick a sprite, pips or a skeletal stage, and spawn effects through one shared helper that uses
 * the board's pool. Wobbles and stage animations run in fibers, which are terminated before a new
 * one starts so that two never drive the same object.
 */
#include "board/visuals/blockers_with_gravity/VisualBlockersWithGravity.h"

#include "base/logging/Log.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/element_support/PieceHitEvents.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberAnimation.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Null when the part has no view, the view has no piece or the piece keeps no health, so callers
// need a single check.
HealthState* HealthOf(const VisualComponent& part) {
    const VisualPiece* view = part.GetVisualPiece();
    return view != nullptr && view->Piece() != nullptr ? view->Piece()->GetState<HealthState>() : nullptr;
}

// Missing health counts as 0, which the views treat like a destroyed blocker: no stage plays, and
// a hit takes the branch for the last one.
std::int32_t HitPoints(const VisualComponent& part) {
    const HealthState* health = HealthOf(part);
    return health != nullptr ? health->HitPoints() : 0;
}

} // namespace

// Does nothing without an effect, a board or a pool, so views may leave an effect unset.
void BlockersWithGravity::SpawnEffect(const VisualComponent& part, const Engine::GameObject* effect) {
    VisualBoard* board = part.GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 p = part.transform()->localPosition();
    // Smaller z is nearer the viewer. The effect goes one unit in front of the part and never
    // behind -1: a part at z 2 gives -1, one at -0.5 gives -1.5.
    board->EffectsPool()->SpawnEffectInstance(*effect, {p.x, p.y, std::min(p.z - 1.0f, -1.0f)},
                                              part.gameObject()->layer(), nullptr, {});
}

// Matches the exact count, with no fallback to a neighbouring one. The pointer leads into
// hpVisuals and holds only while that list is unchanged.
const VisualHardBlockerWithGravity::HPVisual*
VisualHardBlockerWithGravity::GetHPVisual(std::int32_t hitPoints) const {
    const auto found = std::find_if(hpVisuals.begin(), hpVisuals.end(),
                                    [hitPoints](const HPVisual& visual) { return visual.HP() == hitPoints; });
    return found != hpVisuals.end() ? &*found : nullptr;
}

void VisualHardBlockerWithGravity::OnInitialized() {
    HealthState* health = HealthOf(*this);
    if (health == nullptr) return;
    Own(health->HitPointsChanged().Subscribe(
        [this](std::int32_t previous, std::int32_t current) { OnHitPointsChanged(previous, current); }));
    // Passing the same count twice draws the starting sprite without an effect, as nothing was
    // lost.
    OnHitPointsChanged(health->HitPoints(), health->HitPoints());
}

// The entry is chosen by the new count. Going from 3 to 2 uses the sprite and effect of entry 2,
// and from 1 to 0 those of entry 0.
void VisualHardBlockerWithGravity::OnHitPointsChanged(std::int32_t previous, std::int32_t current) {
    const HPVisual* visual = GetHPVisual(current);
    if (visual == nullptr) return;
    if (VisualSprite* drawn = sprite.get()) drawn->SetSpriteName(visual->SpriteName());
    // Losing two or more points at once down to 0, as in 3 to 0, shows the instant destroy effect
    // in place of the one in entry 0. The sprite has already changed by then.
    if (previous >= 2 && current == 0) {
        BlockersWithGravity::SpawnEffect(*this, instantDestroyEffect);
        return;
    }
    if (previous != current) BlockersWithGravity::SpawnEffect(*this, visual->Effect());
}

// Keyed by the count before the hit, so 3 to 2 and 3 to 0 share a sound. The first matching entry
// wins, and a count without one is silent.
std::shared_ptr<const AudioCore::SoundEffectAsset>
HardBlockerWithGravitySFX::GetSoundEffectAsset(std::int32_t previousHitPoints) const {
    for (const HitPointsSFX& entry : hitPointsSoundEffects)
        if (entry.PreviousHitPoints() == previousHitPoints) return entry.SoundEffectAsset();
    return nullptr;
}

void HardBlockerWithGravitySFX::OnInitialized() {
    HealthState* health = HealthOf(*this);
    if (health == nullptr) return;
    // Unlike the sprite view, this makes no first call by hand, so a blocker appears without a
    // sound.
    Own(health->HitPointsChanged().Subscribe([this](std::int32_t previous, std::int32_t) {
        VisualBoard* board = GetVisualBoard();
        if (auto sound = GetSoundEffectAsset(previous); sound != nullptr && board != nullptr)
            board->SoundPlayer().Play(sound);
    }));
}

void VisualBlockerWithGravity2Hp::OnInitialized() {
    // The piece is dereferenced unchecked here, so the view must already have one when it is
    // initialized.
    for (Engine::Subscription& hit : ListenToHits(*GetVisualPiece()->Piece(), [this] { OnWasHit(); }))
        Own(std::move(hit));
    healthPivots.SetHealthPivots(HitPoints(*this));
    // A pooled view drops the former piece's wobble.
    wobbleFiber_.Terminate();
}

void VisualBlockerWithGravity2Hp::OnWasHit() {
    // Relies on the hit having been taken off the health before this callback runs; otherwise pips
    // and effects would lag one hit behind.
    const std::int32_t left = HitPoints(*this);
    healthPivots.SetHealthPivots(left);
    BlockersWithGravity::SpawnEffect(*this, left < 1 ? clearEffect : hitEffect);
    // Only the hit that leaves one point wobbles. For a blocker of two, the first hit spawns the
    // hit effect and wobbles, and the second spawns the clear effect alone.
    if (left == 1) {
        wobbleFiber_.Terminate();
        wobbleFiber_.Start(RunWobbleEffect());
    }
}

Fibers::Routine VisualBlockerWithGravity2Hp::RunWobbleEffect() {
    Engine::Ref<Engine::Transform> pivot = hitWobblePivot;
    // Registered before the rotation starts, so that a wobble cut short also leaves the pivot
    // upright. The lambda holds its own reference and checks it, as the transform may be gone by
    // then.
    co_yield Fibers::Fiber::OnExit{[pivot] {
        if (Engine::Transform* t = pivot.get()) t->SetLocalRotation(Engine::Quaternion::identity);
    }};
    co_yield FiberAnimation::RotateTransform(pivot, Engine::Vector3{0.0f, 0.0f, 0.0f},
                                             Engine::Vector3{0.0f, 0.0f, hitMaxWobbleAngle}, hitWobbleCurve,
                                             hitWobbleDuration);
}

// Both checks run even if the first fails, so one call logs every problem. Extra stages are
// accepted, and a negative maximum counts as 0.
bool VisualBlockerWithGravity3Hp::Validate(std::int32_t maxHitPoints) const {
    bool valid = true;
    if (healthStageAnimations.size() < static_cast<std::size_t>(std::max(maxHitPoints, 0))) {
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [&] {
            return "The blocker with gravity needs a stage animation for each count from 1 to " +
                   std::to_string(maxHitPoints) + " hit points; it has " +
                   std::to_string(healthStageAnimations.size()) + ".";
        });
        valid = false;
    }
    if (deathEffect == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [] {
            return std::string("The blocker with gravity has no death effect.");
        });
        valid = false;
    }
    return valid;
}

void VisualBlockerWithGravity3Hp::OnInitialized() {
    Restart();
}

void VisualBlockerWithGravity3Hp::OnEnable() {
    // Enabling can come before a piece is assigned, and Restart dereferences both view and piece;
    // OnInitialized then does the starting.
    if (GetVisualPiece() != nullptr && GetVisualPiece()->Piece() != nullptr) Restart();
}

void VisualBlockerWithGravity3Hp::OnDisable() {
    ReleaseSubscriptions();
    animFiber_.Terminate();
}

// Reached from both OnInitialized and OnEnable, so it drops the old subscriptions first. Without
// that, one hit would be handled twice and the death effect spawned twice.
void VisualBlockerWithGravity3Hp::Restart() {
    ReleaseSubscriptions();
    for (Engine::Subscription& hit : ListenToHits(*GetVisualPiece()->Piece(), [this] { OnWasHit(); }))
        Own(std::move(hit));
    // Clears what an earlier run left on the skeleton before the stage for the present count
    // starts.
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) skeleton->AnimationState().ClearTracks();
    animFiber_.Terminate();
    animFiber_.Start(PlayHealthAnimation(HitPoints(*this)));
}

void VisualBlockerWithGravity3Hp::OnWasHit() {
    const std::int32_t left = HitPoints(*this);
    // Each surviving hit cuts off the running stage and plays the one for the new count; the last
    // hit spawns only the death effect.
    if (left > 0) {
        animFiber_.Terminate();
        animFiber_.Start(PlayHealthAnimation(left));
    } else {
        BlockersWithGravity::SpawnEffect(*this, deathEffect);
    }
}

Fibers::Routine VisualBlockerWithGravity3Hp::PlayHealthAnimation(std::int32_t hitPoints) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    // A count without its stage plays nothing.
    if (skeleton == nullptr || hitPoints < 1 ||
        static_cast<std::size_t>(hitPoints) > healthStageAnimations.size())
        co_return;
    // Stages are stored from one hit point up, so a count of 3 reads index 2. The check above
    // keeps the index in range.
    const std::string& stage = healthStageAnimations[static_cast<std::size_t>(hitPoints - 1)];
    SpineBoardUtils::SetEnabledStateAndAnimationTime(*skeleton, true, stage, 0.0f, true);
    // A zero time step applies the first pose of the stage without advancing it, so the old pose
    // does not linger for a frame.
    skeleton->Update(0.0f);
    skeleton->Skeleton().UpdateWorldTransform();
    auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, stage, false);
    // A scale above 1 shortens the stage: at 1.2, a clip of 0.6 seconds ends after 0.5.
    if (entry != nullptr) entry->SetTimeScale(animationScale);
    co_yield SpineExtensions::WaitForEnd(entry);
    // Reached only when the stage plays out. A hit that terminates the fiber earlier skips this,
    // and the next stage enables the skeleton again itself.
    SpineBoardUtils::SetEnabledState(*skeleton, false, false);
}

void VisualBlockerWithGravity4Hp::OnInitialized() {
    healthPivots.SetHealthPivots(HitPoints(*this));
    for (Engine::Subscription& hit : ListenToHits(*GetVisualPiece()->Piece(), [this] { OnWasHit(); }))
        Own(std::move(hit));
}

void VisualBlockerWithGravity4Hp::OnWasHit() {
    const std::int32_t left = HitPoints(*this);
    healthPivots.SetHealthPivots(left);
    // The hit that takes the last point empties the pips but spawns no effect from here.
    if (left > 0) BlockersWithGravity::SpawnEffect(*this, hitEffect);
}

} // namespace BoardEngine
