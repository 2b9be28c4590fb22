/*
 * Drives the gravity blockers' views, which answer a piece's hits, hit points, colour and landing
 * with skeleton animation, effects and sounds. OnInitialized binds a view to its piece, reads the
 * piece's states and subscribes to their signals. The skeleton views then play their reactions as
 * fibre routines, which switch the skeleton on to move or pose it and off again to rest, and
 * OnDisable ends those routines. A destroying hit can be heard both as a change of hit points and
 * as a hit, so each view keeps a flag that lets it answer once.
 */
#include "board/visuals/gravity_blockers/VisualGravityBlockers.h"

#include "base/random/EngineRandom.h"
#include "board/engine/clusters/HittableColorable.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/MatchColors.h"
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

using Engine::Skeletal::SkeletonAnimation;

// Does nothing without an effect, a board or a pool, so the hit handlers call it unchecked. The
// effect is placed from the view's local position and takes the view's layer.
void SpawnEffect(const VisualComponent& view, const Engine::GameObject* effect, EffectParameters parameters) {
    VisualBoard* board = view.GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    board->EffectsPool()->SpawnEffectInstance(*effect,
                                              GravityBlockerEffectPosition(view.transform()->localPosition()),
                                              view.gameObject()->layer(), nullptr, std::move(parameters));
}

// The full count comes from the piece's definition, not its state, so hits do not lower it.
// Without a Health component it is 0.
std::int32_t FullHitPoints(const IPiece& piece) {
    const auto* health = piece.Definition().GetComponent<Health>();
    return health != nullptr ? health->HitPoints() : 0;
}

// Calls `lethal` once when the last hit point goes: the board takes the piece off, and so
// unbinds its view, before it announces that hit.
void OnLastHitPoint(VisualComponent& /*view*/, HealthState* health, bool& shown,
                    const std::function<void(Engine::Subscription)>& own, std::function<void()> lethal) {
    // Cleared before the null check, so a newly bound view starts with a fresh flag even if its
    // piece has no health.
    shown = false;
    if (health == nullptr) return;
    // The callback holds a reference to the caller's flag, so the subscription must not outlive
    // the view; `own` ties it to the view. The flag is set before `lethal` runs, so a further
    // change at zero is ignored.
    own(health->HitPointsChanged().Subscribe([&shown, lethal](std::int32_t, std::int32_t current) {
        if (current > 0 || shown) return;
        shown = true;
        lethal();
    }));
}

} // namespace

Engine::Vector3 GravityBlockerEffectPosition(Engine::Vector3 p) {
    // The cap at -1 matters for views with a positive z: z 2 gives min(1, -1) = -1, z 0 gives -1
    // and z -3 gives -4.
    return {p.x, p.y, std::min(p.z - 1.0f, -1.0f)};
}

std::size_t ClampedIndex(std::int32_t index, std::size_t count) {
    // Negative values are caught before the cast, which would turn -1 into a huge number and pick
    // the last entry instead of the first. With 3 entries, index 5 gives 2. For an empty array the
    // result 0 is no valid index, so callers check for emptiness first.
    if (count == 0 || index < 0) return 0;
    return std::min(static_cast<std::size_t>(index), count - 1);
}

// ---- Colourable cocoon ----

void VisualBlockerWithGravityColorable::OnInitialized() {
    // Ended before the piece pointers change, because a routine left from an earlier binding would
    // read piece_ when it resumes.
    animFiber_.Terminate();
    clearShown_ = false;
    piece_ = GetVisualPiece()->Piece();
    if (auto* state = piece_->GetState<HittableColorable::State>())
        Own(state->ColoredByHit.Subscribe([this](MatchColors colour) { OnColoredByHit(colour); }));
    colorable_ = piece_->GetState<ColorableState>();
    if (colorable_ != nullptr) Own(colorable_->ColorChanged.Subscribe([this] { OnColorChanged(); }));
    healthState_ = piece_->GetState<HealthState>();
    Own(piece_->WasHit().Subscribe([this](const HitInfo&) { OnWasHit(); }));
    if (healthState_ != nullptr)
        Own(healthState_->HitPointsChanged().Subscribe([this](std::int32_t, std::int32_t) { OnWasHit(); }));
    SkeletonAnimation* skeleton = spine.get();
    // The subscriptions stand above this return, so a view without a skeleton still shows its
    // clear effect.
    if (skeleton == nullptr) return;
    SpineBoardUtils::SetEnabledState(*skeleton, true, false);
    skeleton->AnimationState().ClearTracks();
    // Needed before the branch below, since the routine started there may jump straight to this
    // time.
    idleStartTime_ = SpineExtensions::GetEventTime(*skeleton, animationName, loopStartEvent);
    // A piece bound with hit points already missing, say 1 of 2, goes straight to its colour
    // instead of the cocoon pose.
    if (IsDamaged()) {
        OnColoredByHit(colorable_ != nullptr ? colorable_->Colors : MatchColors::None);
        return;
    }
    SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, cocoonAnimationName, 0.0f);
    // A time scale of 0 holds the first frame. SetColor puts it back to 1, without which the
    // hatching would never advance.
    skeleton->timeScale = 0.0f;
    animFiber_.Start(SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false));
}

void VisualBlockerWithGravityColorable::OnDisable() {
    if (SkeletonAnimation* skeleton = spine.get()) skeleton->AnimationState().ClearTracks();
    animFiber_.Terminate();
}

bool VisualBlockerWithGravityColorable::IsDamaged() const {
    return healthState_ != nullptr && piece_ != nullptr && healthState_->HitPoints() < FullHitPoints(*piece_);
}

void VisualBlockerWithGravityColorable::OnColoredByHit(MatchColors colour) {
    SetColor(colour);
    // The flag lives in the piece's state, not in the view, so another view bound to the same
    // piece later does not hatch it again.
    const auto* state = piece_ != nullptr ? piece_->GetState<HittableColorable::State>() : nullptr;
    PlayAnimation(state != nullptr && state->HasPlayedFirstHitAnimationOnce);
}

void VisualBlockerWithGravityColorable::SetColor(MatchColors colour) {
    SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) return;
    // Comes before the skin lookup, so the animation runs even for a colour that has no skin.
    skeleton->timeScale = 1.0f;
    const std::string skin = skinsData.GetSkinName(colour);
    if (!skin.empty()) {
        skeleton->Skeleton().SetSkin(skin);
        // Slots keep their attachments apart from the skin, so they are reset to take those of the
        // new one.
        skeleton->Skeleton().SetSlotsToSetupPose();
    }
}

void VisualBlockerWithGravityColorable::OnColorChanged() {
    // An untouched cocoon ignores colour changes, as SetColor would both dress it and undo its
    // time scale of 0.
    if (IsDamaged() && colorable_ != nullptr) SetColor(colorable_->Colors);
}

void VisualBlockerWithGravityColorable::OnWasHit() {
    // Heard from both the hit and the change of hit points; the destroying one only once.
    if (healthState_ == nullptr || healthState_->HitPoints() != 0 || clearShown_) return;
    clearShown_ = true;
    SpawnEffect(*this, clearEffect, {colorable_ != nullptr ? colorable_->Colors : MatchColors::None});
}

void VisualBlockerWithGravityColorable::PlayAnimation(bool skipInitialPart) {
    animFiber_.Start(PlayAnimationIdleLoop(skipInitialPart));
}

// Hatches, or jumps past the hatching, rests, then repeats the loop part after random waits. The
// loop has no exit of its own: it runs until the fibre is ended or started on another routine.
Fibers::Routine VisualBlockerWithGravityColorable::PlayAnimationIdleLoop(bool skipInitialPart) {
    SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    if (skipInitialPart) {
        SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, animationName, idleStartTime_);
        co_yield Fibers::FiberHelper::WaitForFrames(2);
    } else {
        // Marked when the hatching starts, not when it ends, so a view bound again halfway through
        // skips to the loop start.
        if (auto* state = piece_ != nullptr ? piece_->GetState<HittableColorable::State>() : nullptr)
            state->HasPlayedFirstHitAnimationOnce = true;
        co_yield SpineExtensions::PlayUntilEvent(skeleton, animationName, loopStartEvent);
    }
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
    VisualBoard* board = GetVisualBoard();
    // Leaves the routine for good, with the hatched pose at rest. Without a board the idles go on.
    if (board != nullptr && board->ShouldDisablePieceIdleAnimations()) co_return;
    KorvaneModules::Random::EngineRandom random;
    while (true) {
        co_yield Fibers::FiberHelper::Wait(random.RangeFloat(minIdleInterval, maxIdleInterval));
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
        const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animationName, false);
        // The animation is started whole and moved at once to the loop start, so only its tail is
        // seen: with the event at 0.8 of 1.4, the last 0.6 plays.
        if (entry != nullptr) entry->SetTrackTime(idleStartTime_);
        co_yield SpineExtensions::WaitForEnd(entry);
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
    }
}

// Sets the scale to exactly 1 and does not restore an earlier one, so a different scale put on
// this transform would be lost after Hide and Show.
void VisualBlockerWithGravityColorable::Show() {
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}
void VisualBlockerWithGravityColorable::Hide() {
    transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

// ---- One-hit blocker ----

void VisualBlockerWithGravity1Hp::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    wasHit_ = false;
    Own(piece->WasHit().Subscribe([this](const HitInfo&) {
        // The destroying hit is answered through OnLastHitPoint below; this check stops a second
        // effect if the hit signal still arrives afterwards.
        if (!lethalHitShown_) OnWasHit();
    }));
    OnLastHitPoint(
        *this, piece->GetState<HealthState>(), lethalHitShown_,
        [this](Engine::Subscription s) { Own(std::move(s)); }, [this] { OnWasHit(); });
    if (SkeletonAnimation* skeleton = spine.get()) SpineBoardUtils::SetEnabledState(*skeleton, true, true);
    // Both routines use the same skeleton. This one sets the rest pose straight away, while the
    // other first waits out a random interval, 2 to 5 by default, before its first idle.
    staticFiber_.Start(PlayStaticAnimation());
    animFiber_.Start(UpdateAnimations());
}

void VisualBlockerWithGravity1Hp::OnDisable() {
    animFiber_.Terminate();
    staticFiber_.Terminate();
}

void VisualBlockerWithGravity1Hp::OnWasHit() {
    wasHit_ = true;
    SpawnEffect(*this, hitEffect, {});
}

Fibers::Routine VisualBlockerWithGravity1Hp::UpdateAnimations() {
    KorvaneModules::Random::EngineRandom random;
    // Tested only between cycles: after a hit during the wait, that cycle's idle and static pose
    // still play, and then the loop ends.
    while (!wasHit_) {
        co_yield Fibers::FiberHelper::Wait(random.RangeFloat(minIdleInterval, maxIdleInterval));
        co_yield PlayIdleAnimation();
        co_yield PlayStaticAnimation();
    }
}

Fibers::Routine VisualBlockerWithGravity1Hp::PlayIdleAnimation() {
    SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, true);
    const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, idleAnimation, false);
    // A scale of zero or less falls back to 1, as the wait below divides by it. An animation of
    // 0.8 at scale 2 waits 0.4; a missing entry waits 0.
    const float scale = idleAnimationScale > 0.0f ? idleAnimationScale : 1.0f;
    if (entry != nullptr) entry->SetTimeScale(scale);
    const float duration =
        entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Duration() : 0.0f;
    co_yield Fibers::FiberHelper::Wait(duration / scale);
}

Fibers::Routine VisualBlockerWithGravity1Hp::PlayStaticAnimation() {
    SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    // Posed before the skeleton is switched off, so that it rests on the animation's last frame.
    // This serves as the first pose and as the end of each idle cycle.
    SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, staticAnimation);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

// ---- Coloured blocker ----

std::vector<std::string> VisualColoredBlockerWithGravity::LayoutErrors() const {
    std::vector<std::string> errors;
    if (animations.empty()) errors.emplace_back("no health animations");
    if (dropAnimations.empty()) errors.emplace_back("no drop animations");
    return errors;
}

std::int32_t VisualColoredBlockerWithGravity::HitPoints() const {
    // Zero means either a destroyed piece or one without a health state; in both cases no hit or
    // drop animation starts.
    return healthState_ != nullptr ? healthState_->HitPoints() : 0;
}

void VisualColoredBlockerWithGravity::OnInitialized() {
    VisualPiece* view = GetVisualPiece();
    piece_ = view->Piece();
    colorableState_ = piece_->GetState<ColorableState>();
    if (colorableState_ != nullptr)
        Own(colorableState_->ColorChanged.Subscribe([this] { OnColorChanged(); }));
    healthState_ = piece_->GetState<HealthState>();
    Own(piece_->WasHit().Subscribe([this](const HitInfo&) {
        if (!lethalHitShown_) OnWasHit();
    }));
    OnLastHitPoint(
        *this, healthState_, lethalHitShown_, [this](Engine::Subscription s) { Own(std::move(s)); },
        [this] { OnWasHit(); });
    // Held in a member of its own, so OnDisable can drop it directly. The old subscription goes
    // first, or a second binding could hear one landing twice.
    landed_.Reset();
    landed_ = view->Landed.Subscribe([this] { OnLanded(); });
    // Called by hand because the signal only reports later changes, and the piece may already have
    // its colour.
    OnColorChanged();
    // With 3 hit points this asks for entry 2. Without health it passes -1, which ClampedIndex
    // turns into entry 0.
    animFiber_.Start(SetInitialHealthRoutine(HitPoints() - 1));
}

void VisualColoredBlockerWithGravity::OnDisable() {
    landed_.Reset();
    animFiber_.Terminate();
}

void VisualColoredBlockerWithGravity::OnColorChanged() {
    SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr || colorableState_ == nullptr) return;
    // A colourless piece keeps its template's skin; the board gives it its colour.
    const std::string skin = skinsData.GetSkinName(colorableState_->Colors);
    if (skin.empty()) return;
    skeleton->Skeleton().SetSkin(skin);
    skeleton->Skeleton().SetSlotsToSetupPose();
}

// At zero hit points UpdateHealth starts nothing, so the destroying hit shows just the effect.
void VisualColoredBlockerWithGravity::OnWasHit() {
    UpdateHealth();
    SpawnEffect(*this, hitEffect, {colorableState_ != nullptr ? colorableState_->Colors : MatchColors::None});
}

void VisualColoredBlockerWithGravity::UpdateHealth() {
    if (HitPoints() > 0) animFiber_.Start(PlayHealthAnimation(HitPoints() - 1));
}

void VisualColoredBlockerWithGravity::OnLanded() {
    if (HitPoints() <= 0 || dropAnimations.empty()) return;
    animFiber_.Start(
        PlayDropAnimation(std::min(HitPoints() - 1, static_cast<std::int32_t>(dropAnimations.size()) - 1)));
}

Fibers::Routine VisualColoredBlockerWithGravity::SetInitialHealthRoutine(std::int32_t index) {
    SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr || animations.empty()) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    // With fewer animations than hit points the last one serves the higher counts: 5 hit points
    // and 3 entries give entry 2.
    SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0,
                                                    animations[ClampedIndex(index, animations.size())]);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualColoredBlockerWithGravity::PlayHealthAnimation(std::int32_t index) {
    SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr || animations.empty()) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    // Needs no posing afterwards, unlike a drop, since this animation already ends in the rest
    // pose of its count.
    co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(
        *skeleton, 0, animations[ClampedIndex(index, animations.size())], false));
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualColoredBlockerWithGravity::PlayDropAnimation(std::int32_t dropIndex) {
    SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr || dropAnimations.empty()) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(
        *skeleton, 0, dropAnimations[ClampedIndex(dropIndex, dropAnimations.size())], false));
    // A drop does not end in a health pose, so that pose is put back here. The index is taken from
    // the hit points and not from dropIndex, which is capped: with 3 hit points and two drops,
    // dropIndex is 1 but the pose is entry 2.
    if (!animations.empty())
        SpineExtensions::SetToAnimationEndTimeInstantly(
            *skeleton, 0, animations[ClampedIndex(HitPoints() - 1, animations.size())]);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

// ---- Sounds ----

void VisualColoredBlockerWithGravitySFX::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    auto* health = piece->GetState<HealthState>();
    Own(piece->WasHit().Subscribe([this, piece](const HitInfo&) {
        if (lethalHitHeard_) return;
        const auto* state = piece->States().GetStateImplementing<IHealthState>();
        // A piece without a health state counts as 0 and so gets the collect sound.
        OnHit(state != nullptr ? state->HitPoints() : 0);
    }));
    OnLastHitPoint(
        *this, health, lethalHitHeard_, [this](Engine::Subscription s) { Own(std::move(s)); },
        [this] { OnHit(0); });
}

void VisualColoredBlockerWithGravitySFX::OnHit(std::int32_t hitPoints) {
    VisualBoard* board = GetVisualBoard();
    const auto& sound = hitPoints != 0 ? hitSound : collectSound;
    if (board != nullptr && sound != nullptr) board->SoundPlayer().Play(sound);
}

} // namespace BoardEngine
