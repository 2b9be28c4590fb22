/*
 * Answers a piece's hits, falls, landings and spawns with skeleton animations, particles, sounds
 * and a swinging pivot. The helpers are called by an owner that passes in the hit points or sound
 * player, while the spine and wiggle components subscribe to the piece's signals when they
 * initialise. Timed work runs in fibers that their owner must step. VisualSpineReactions has a
 * single fiber for all its animations, so a new start replaces the old one unless a spawn is
 * guarding it.
 */
#include "board/visuals/hit_reactions/HitReactions.h"

#include "base/random/EngineRandom.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/piece_motion/PieceMotionVisuals.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine {

std::string ColorableSpineHelper::GetSkinName(MatchColors colors) const {
    for (const ColorableSkinData& entry : colorSkins)
        if (entry.colors == colors) return entry.skinName;
    return {};
}

// With 2 hit points and three pivots, indices 0 and 1 count as shown, or index 1 alone with
// showOnePivot; inverse flips that to index 2, or to 0 and 2. At 0 hit points none counts as
// shown, so inverse switches them all on.
void HealthPivotsHelper::SetHealthPivots(std::int32_t hitPoints) const {
    for (std::size_t i = 0; i < pivots.size(); ++i) {
        Engine::GameObject* pivot = pivots[i].get();
        if (pivot == nullptr) continue;
        const auto index = static_cast<std::int32_t>(i);
        const bool shown = showOnePivot ? index == hitPoints - 1 : index < hitPoints;
        pivot->SetActive(shown != inverse);
    }
}

// Hit points left pick the burst: death at 0, hit at any other count, nothing when that template
// is missing. The hit burst gets the colour passed in, the death burst the piece's colorable
// state, null if it has none.
void HealthParticlesHelper::SpawnHitParticles(std::int32_t hitPoints, MatchColors color,
                                              VisualPiece& visualPiece) const {
    VisualBoard* board = visualPiece.GetVisualBoard();
    Engine::Transform* at = pieceTransform.get();
    if (board == nullptr || board->EffectsPool() == nullptr || at == nullptr) return;
    const Engine::Vector3 local = at->localPosition();
    const int layer = at->gameObject()->layer();
    if (hitPoints != 0 && hitEffectTemplate != nullptr) {
        board->EffectsPool()->SpawnEffectInstance(*hitEffectTemplate, {local.x, local.y, local.z - 1.0f},
                                                  layer, nullptr, {color});
    } else if (hitPoints == 0 && onDeathEffectTemplate != nullptr) {
        ColorableState* colorable =
            visualPiece.Piece() != nullptr ? visualPiece.Piece()->GetState<ColorableState>() : nullptr;
        // Death bursts stay at z -1 or lower: a piece at 0.5 gives -1, not -0.5, and one at -2
        // gives -3.
        board->EffectsPool()->SpawnEffectInstance(*onDeathEffectTemplate,
                                                  {local.x, local.y, std::min(local.z - 1.0f, -1.0f)}, layer,
                                                  nullptr, {colorable});
    }
}

namespace {

// The sound is held by value so the asset lives through the wait; the player is a bare pointer and
// must outlive the pending sounds.
Fibers::Routine PlayDelayed(std::shared_ptr<const AudioCore::ISoundEffectAsset> sound, float delay,
                            IGameBoardSoundPlayer* player) {
    if (delay > 0.0f) co_yield Fibers::FiberHelper::Wait(delay);
    if (sound != nullptr) player->Play(sound);
}

} // namespace

void SoundActivationHelper::Play(IGameBoardSoundPlayer& soundPlayer) {
    for (const ActivationSound& entry : activationSounds)
        fiberRunner_.Run(PlayDelayed(entry.soundAsset, entry.delay, &soundPlayer));
}

void ExposeUIWidgetColorForAnimator::LateUpdate() {
    if (VisualSprite* sprite = widget.get()) sprite->SetColor(widgetColor);
}

} // namespace BoardEngine

using namespace BoardEngine;

void VisualSpineReactions::OnInitialized() {
    VisualPiece* view = GetVisualPiece();
    Own(view->Landed.Subscribe([this] { StartFiber(Land(), false); }));
    Own(view->StartedFalling.Subscribe([this] {
        StartFiber(PlayLoopSegment(gravityAnimationName, gravityLoopStartTime_, gravityLoopEndTime_), false);
    }));
    piece_ = view->Piece();
    Own(piece_->Busyness().BusyStateChanged().Subscribe([this] { OnBusyStateChanged(); }));
    Own(piece_->WasHit().Subscribe(
        [this](const HitInfo&) { StartDirect(Play(hitAnimationName, false, 0.0f)); }));
    ComputeGravityLoop();
    StartDirect(Idle());
}

// Events at 0.2 and 0.6 give a fall loop from 0.2 to 0.6, and Land plays on from 0.6. With no
// skeleton, no name or fewer than two events the bounds stay 0 and 1.
void VisualSpineReactions::ComputeGravityLoop() {
    gravityLoopStartTime_ = 0.0f;
    gravityLoopEndTime_ = 1.0f;
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr || gravityAnimationName.empty()) return;
    skeleton->Initialize();
    const SpineExtensions::EventTimes events = SpineExtensions::GetEvents(*skeleton, gravityAnimationName);
    if (events.size() < 2) return;
    gravityLoopStartTime_ = events[0].second;
    gravityLoopEndTime_ = events[1].second;
}

void VisualSpineReactions::RevealPiece() {
    StartFiber(Spawn(), true);
}

void VisualSpineReactions::OnBusyStateChanged() {
    if (piece_->Busyness().IsBusyWith<MergeSpawnBusyState>() ||
        piece_->Busyness().IsBusyWith<SpawnDropAnimationBusyState>())
        StartFiber(Spawn(), true);
}

// While a guarded routine runs, a new one is dropped, not queued. Otherwise it takes over the
// fiber, and a last step lowers the guard once it ends.
void VisualSpineReactions::StartFiber(Fibers::Routine routine, bool unbreakable) {
    if (unbreakableRunning_) return;
    unbreakableRunning_ = unbreakable;
    fiber_.Start(Fibers::FiberHelper::RunSerial(
        std::move(routine), Fibers::FiberHelper::RunDelayed(0.0f, [this] { unbreakableRunning_ = false; })));
}

// Whatever a direct start cuts short no longer guards the fiber: a spawn cut by a hit or by the
// view's release would otherwise refuse every later fall, landing and spawn.
void VisualSpineReactions::StartDirect(Fibers::Routine routine) {
    unbreakableRunning_ = false;
    fiber_.Start(std::move(routine));
}

Fibers::Routine VisualSpineReactions::Play(std::string name, bool loop, float startTime) {
    co_yield VisualPieceSpineHelper::PlayAnimationAndWait(spine.get(), std::move(name), loop, startTime,
                                                          1.0f);
}

Fibers::Routine VisualSpineReactions::Idle() {
    co_yield Play(idleAnimationName, true, 0.0f);
}

Fibers::Routine VisualSpineReactions::Spawn() {
    co_yield Play(spawnAnimationName, false, 0.0f);
    // Lowered before the idle, which loops: the guard would otherwise refuse falls and landings
    // for as long as the idle ran.
    unbreakableRunning_ = false;
    co_yield Idle();
}

Fibers::Routine VisualSpineReactions::Land() {
    co_yield Play(gravityAnimationName, false, gravityLoopEndTime_);
    co_yield Idle();
}

Fibers::Routine VisualSpineReactions::PlayLoopSegment(std::string name, float loopStart, float loopEnd) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr || unbreakableRunning_) co_return;
    skeleton->Initialize();
    if (!skeleton->IsValid() || skeleton->Skeleton().Data().FindAnimation(name) == nullptr) co_return;
    auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, name, false);
    if (entry == nullptr) co_return;
    bool completed = false;
    // Declared after completed, so it is destroyed first and cannot write to a dead flag.
    Engine::Subscription completion =
        entry->Complete.Subscribe([&completed](Engine::Skeletal::TrackEntry&) { completed = true; });
    while (!completed && !entry->IsDisposed()) {
        // The lead-in plays once, then time jumps back: with bounds 0.2 and 0.6, 0.62 becomes 0.2.
        // An animation that ends before loopEnd finishes the routine through Complete.
        if (entry->TrackTime() > loopEnd) entry->SetTrackTime(loopStart);
        co_yield nullptr;
    }
}

void VisualSpineHitStates::OnInitialized() {
    Own(GetVisualPiece()->Piece()->WasHit().Subscribe([this](const HitInfo&) { OnWasHit(); }));
}

void VisualSpineHitStates::OnWasHit() {
    IPiece* piece = GetVisualPiece() != nullptr ? GetVisualPiece()->Piece() : nullptr;
    const auto* health = piece != nullptr ? piece->GetState<HealthState>() : nullptr;
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (health == nullptr || skeleton == nullptr) return;
    for (const AnimNameAtHitPoint& entry : animationNames) {
        // The first entry for the hit points left wins; without one the running animation is left
        // alone.
        if (entry.hitPoints != health->HitPoints()) continue;
        skeleton->Initialize();
        SpineExtensions::PlayAnimation(*skeleton, 0, entry.animName, false, true);
        return;
    }
}

void VisualWiggleWhenHit::OnInitialized() {
    Own(GetVisualPiece()->Piece()->WasHit().Subscribe([this](const HitInfo&) { fiber_.Start(Wiggle()); }));
}

Fibers::Routine VisualWiggleWhenHit::Wiggle() {
    float velocity = 0.0f;
    float angle = ViewRandomOf(GetVisualBoard()).RangeFloat(0.0f, 1.0f) < 0.5f ? hitAngle : -hitAngle;
    bool unstable = true;
    while (unstable) {
        const float dt = Engine::Time::deltaTime();
        // Velocity is updated before the angle: with the default values, angle 10, velocity 0 and
        // a 0.1 second frame give velocity -1 and angle 9.9.
        velocity += dt * ((0.0f - angle) * TIGHTNESS - velocity * DAMP);
        angle += velocity * dt;
        // Both must be small: as the pivot swings through 0 the angle is tiny but the velocity
        // high, and stopping there would cut the swing short.
        unstable = std::abs(angle) > 1.0f || std::abs(velocity) > 1.0f;
        if (Engine::Transform* pivot = rotationPivot.get())
            pivot->SetRotation(Engine::Quaternion::Euler({0.0f, 0.0f, angle}));
        co_yield nullptr;
    }
    // Clears the last degree or less that the loop can leave.
    if (Engine::Transform* pivot = rotationPivot.get()) pivot->SetRotation(Engine::Quaternion::identity);
}
