/*
 * Plays a compass's animations, effects and sounds in answer to its state and piece events.
 * VisualCompass listens for hits and landings and passes the current hit points to
 * CompassAnimations, which picks a name by that index and runs a routine on its single fiber, so a
 * new animation cuts off the one before. The skeleton is switched on for playback or posing and
 * off again when that runs to its end. CompassEffects needs its pool from VisualCompass before it
 * can spawn, while CompassSFX subscribes on its own.
 */
#include "board/visuals/compass/VisualCompass.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/compass/Compass.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

namespace {

// Treats an empty name like an index out of range, so callers have one null test for "nothing to
// play". The pointer refers into the list itself and is good only while the list is unchanged.
const std::string* At(const std::vector<std::string>& names, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(names.size())) return nullptr;
    const std::string& name = names[static_cast<std::size_t>(index)];
    return name.empty() ? nullptr : &name;
}

// A missing entry or animation counts as zero length, which PlayIdleRoutine turns into a short
// frame wait.
float Length(const std::shared_ptr<Engine::Skeletal::TrackEntry>& entry) {
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Duration() : 0.0f;
}

// Clears the break flag however its routine ends, replaced by another one included, so that a
// cut break does not silence every later landing.
struct ClearOnExit {
    // A reference, so the guard resets the owner's flag itself; the owner must outlive the routine
    // that holds the guard.
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

} // namespace

// Starting replaces whatever the fiber was running. The step right after it lets the new routine
// reach its first wait now instead of at the next Update.
void CompassAnimations::Run(Fibers::Routine routine) {
    fiber_.Start(std::move(routine));
    fiber_.Step();
}

// The pose is set first because LoopIdle opens with a pause; without it the compass would keep its
// previous look until the first idle played.
void CompassAnimations::PlayIdle(std::int32_t currentHitPoints, VisualBoard* board) {
    SetIdleAndSkipToLastFrame(currentHitPoints);
    Run(LoopIdle(currentHitPoints, board));
}

void CompassAnimations::PlayTap(std::int32_t currentHitPoints) {
    Run(PlayTapRoutine(currentHitPoints));
}

void CompassAnimations::PlayBreak(std::int32_t currentHitPoints) {
    Run(PlayBreakRoutine(currentHitPoints));
}

void CompassAnimations::PlayFall(std::int32_t currentHitPoints) {
    Run(PlayFallRoutine(currentHitPoints));
}

void CompassAnimations::Terminate() {
    fiber_.Terminate();
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineBoardUtils::SetEnabledState(*skeleton, skeleton->enabled(), true);
}

// Index 0 is a real count, so a maximum of 3 requires four names, and a negative maximum is
// treated as 0 and requires one. Tap and break lists are not checked; a missing name there just
// plays nothing.
bool CompassAnimations::Validate(std::int32_t maxHitPoints) const {
    const auto required = static_cast<std::size_t>(std::max(maxHitPoints, 0)) + 1;
    if (idleAnimations.size() >= required && fallAnimations.size() >= required) return true;
    KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [&] {
        return "The compass needs an idle and a fall animation for each count from 0 to " +
               std::to_string(maxHitPoints) + " hit points.";
    });
    return false;
}

void CompassAnimations::SetSpineEnabled(bool isEnabled) {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineBoardUtils::SetEnabledState(*skeleton, isEnabled, false);
}

// Jumps to the end of the idle animation to show the look for this count without playing it. The
// skeleton is enabled just long enough to take the pose, and both lookups come before that so a
// missing name leaves it untouched.
void CompassAnimations::SetIdleAndSkipToLastFrame(std::int32_t currentHitPoints) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    const std::string* idle = At(idleAnimations, currentHitPoints);
    if (skeleton == nullptr || idle == nullptr) return;
    SetSpineEnabled(true);
    SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, *idle);
    SetSpineEnabled(false);
}

// Runs until the fiber is stopped or given another routine. The hit points are fixed at the start,
// so a changed count needs a new PlayIdle call. The pause is drawn afresh each round, between the
// two cooldown fields.
Fibers::Routine CompassAnimations::LoopIdle(std::int32_t currentHitPoints, VisualBoard* board) {
    for (;;) {
        co_yield Fibers::FiberHelper::Wait(
            ViewRandomOf(board).RangeFloat(idleAnimationCooldownMin, idleAnimationCooldownMax));
        co_yield PlayIdleRoutine(currentHitPoints);
    }
}

Fibers::Routine CompassAnimations::PlayIdleRoutine(std::int32_t currentHitPoints) {
    const std::string* idle = At(idleAnimations, currentHitPoints);
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (idle == nullptr || skeleton == nullptr) {
        // Without an animation the loop still yields, so it never spins within one frame.
        co_yield Fibers::FiberHelper::WaitForFrames(2);
        co_return;
    }
    SetSpineEnabled(true);
    const float length = Length(SpineExtensions::PlayAnimation(*skeleton, 0, *idle, false));
    if (length <= 0.0f)
        co_yield Fibers::FiberHelper::WaitForFrames(2);
    else
        co_yield Fibers::FiberHelper::Wait(length);
    SetSpineEnabled(false);
}

// Takes the name by value so that the suspended routine owns its text across the wait. It leaves
// the skeleton enabled: the calling routine switches it off, which lets the break hold its last
// pose a little longer.
Fibers::Routine CompassAnimations::PlayOnce(std::string animation) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    SetSpineEnabled(true);
    co_yield Fibers::FiberHelper::Wait(
        Length(SpineExtensions::PlayAnimation(*skeleton, 0, animation, false)));
}

Fibers::Routine CompassAnimations::PlayTapRoutine(std::int32_t currentHitPoints) {
    const std::string* tap = At(tapAnimations, currentHitPoints);
    if (tap == nullptr) co_return;
    co_yield PlayOnce(*tap);
    SetSpineEnabled(false);
}

Fibers::Routine CompassAnimations::PlayBreakRoutine(std::int32_t currentHitPoints) {
    const std::string* cracked = At(breakAnimations, currentHitPoints);
    if (cracked == nullptr) co_return;
    // Set only once a name is found, so a count without a break animation never blocks a landing.
    // The guard must come straight after it, ahead of the first wait, as the routine can be cut at
    // any wait. The flag also stays up through the two extra frames below.
    isPlayingABreakAnimation_ = true;
    const ClearOnExit clear{isPlayingABreakAnimation_};
    co_yield PlayOnce(*cracked);
    co_yield Fibers::FiberHelper::WaitForFrames(2);
    SetSpineEnabled(false);
}

Fibers::Routine CompassAnimations::PlayFallRoutine(std::int32_t currentHitPoints) {
    const std::string* fall = At(fallAnimations, currentHitPoints);
    if (fall == nullptr) co_return;
    co_yield PlayOnce(*fall);
    SetSpineEnabled(false);
}

// Does nothing until Initialize has supplied a pool. The offset is added to the local position, so
// with the template's (0, 0.1, -1) an object at (1, 2, 0) spawns its effect at (1, 2.1, -1).
void CompassEffects::Spawn(const Engine::GameObject* effect) {
    if (effect == nullptr || visualBoardPool == nullptr) return;
    const Engine::Vector3 l = transform()->localPosition();
    visualBoardPool->SpawnEffectInstance(*effect,
                                         {l.x + effectOffset.x, l.y + effectOffset.y, l.z + effectOffset.z},
                                         gameObject()->layer(), nullptr, {});
}

// A piece without a CompassState gets no hit sounds, but its removal is still heard.
void CompassSFX::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    state_ = piece->GetState<CompassState>();
    if (state_ != nullptr) Own(state_->HitTaken().Subscribe([this] { OnHitTaken(); }));
    Own(piece->Removed().Subscribe([this] { HandlePieceRemoved(); }));
}

// The count is read after the hit: with three sounds, a hit that leaves 2 plays hitSounds[2] and
// one that leaves 0 plays hitSounds[0]. A count outside the list, or an empty slot, is silent.
void CompassSFX::OnHitTaken() {
    VisualBoard* board = GetVisualBoard();
    if (state_ == nullptr || board == nullptr) return;
    const std::int32_t h = state_->HitPoints();
    if (h < 0 || h >= static_cast<std::int32_t>(hitSounds.size())) return;
    if (const auto& sound = hitSounds[static_cast<std::size_t>(h)]) board->SoundPlayer().Play(sound);
}

void CompassSFX::HandlePieceRemoved() {
    if (VisualBoard* board = GetVisualBoard(); board != nullptr && collectSound != nullptr)
        board->SoundPlayer().Play(collectSound);
}

// The state must be stored before PlayIdle, since HitPoints reads it and would otherwise report 0,
// the open look. Without a Compass component the maximum stays 0, which no count of 0 or more
// matches in OnHitTaken, so the lid effect never plays.
void VisualCompass::OnInitialized() {
    VisualBoard* board = GetVisualBoard();
    if (CompassEffects* effects = compassEffects.get())
        effects->Initialize(board != nullptr ? board->EffectsPool() : nullptr);
    IPiece* piece = GetVisualPiece()->Piece();
    state_ = piece->GetState<CompassState>();
    if (state_ != nullptr) {
        Own(state_->BoxOpened().Subscribe([this] { OnBoxOpened(); }));
        Own(state_->HitTaken().Subscribe([this] { OnHitTaken(); }));
    }
    Own(GetVisualPiece()->Landed.Subscribe([this] { OnLanded(); }));
    if (CompassAnimations* animations = compassAnimations.get())
        animations->PlayIdle(HitPoints(), GetVisualBoard());
    const auto* compass = piece->Definition().GetComponent<Compass>();
    maxHitPoints_ = compass != nullptr ? compass->MaxHitPoints() : 0;
}

std::int32_t VisualCompass::HitPoints() const {
    return state_ != nullptr ? state_->HitPoints() : 0;
}

void VisualCompass::OnEnable() {
    // A released view has no piece: its state is gone with it.
    const VisualPiece* view = GetVisualPiece();
    // Restarts the idle loop that OnDisable stopped. Before OnInitialized has stored a state this
    // returns early, and the first PlayIdle comes from there.
    if (state_ == nullptr || view == nullptr || view->Piece() == nullptr) return;
    if (CompassAnimations* animations = compassAnimations.get())
        animations->PlayIdle(HitPoints(), GetVisualBoard());
}

void VisualCompass::OnDisable() {
    if (CompassAnimations* animations = compassAnimations.get()) animations->Terminate();
}

void VisualCompass::OnHitTaken() {
    if (state_ == nullptr) return;
    const std::int32_t h = state_->HitPoints();
    if (CompassEffects* effects = compassEffects.get()) {
        // True for the hit that leaves one less than the maximum: with 3 hit points, the hit that
        // leaves 2 plays lid and break, and those that leave 1 or 0 play the break alone.
        if (maxHitPoints_ == h + 1) effects->PlayLid();
        effects->PlayBreak();
    }
    if (CompassAnimations* animations = compassAnimations.get()) animations->PlayBreak(h);
}

// Both animations share one fiber, so starting a fall here would cut off a running break; the
// landing is skipped instead.
void VisualCompass::OnLanded() {
    CompassAnimations* animations = compassAnimations.get();
    if (animations != nullptr && !animations->IsPlayingABreakAnimation()) animations->PlayFall(HitPoints());
}

// Finishes at once, because the tap runs on the animations' own fiber and the caller does not wait
// for its end.
Fibers::Routine VisualCompass::RunCustomVisuals(VisualPiece* /*visualPiece*/, VisualBoard* /*visualBoard*/) {
    if (CompassAnimations* animations = compassAnimations.get()) animations->PlayTap(HitPoints());
    co_return;
}

} // namespace BoardEngine
