/*
 * Shows a two-stage container through skeleton animations, effects and sounds. Binding the view
 * sets a resting pose that fits the current state; after that, landing, opening and item removal
 * each start a routine on one fiber, which Update steps until it ends. The skeleton is enabled
 * while an animation plays and disabled at rest. PopsiclesSFX listens to the same state on its
 * own, so sounds do not depend on the animations.
 */
#include "board/visuals/popsicles/VisualPopsicles.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/TwoStageItemsContainerState.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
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

// Returns null for an index outside the list. Callers count on this: with 0 hit points left they
// ask for index -1 and simply play nothing.
const std::string* At(const std::vector<std::string>& names, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(names.size())) return nullptr;
    return &names[static_cast<std::size_t>(index)];
}

} // namespace

void VisualPopsiclesEffects::SetMistVfxActive(bool isEnabled) {
    if (Engine::GameObject* mist = mistEffectObject.get()) mist->SetActive(isEnabled);
}

// Does nothing without an effect or a pool. A view without a board passes a null pool to
// Initialize and so ends up here without spawning.
void VisualPopsiclesEffects::SpawnEffectInstance(const Engine::GameObject* boardEffect) {
    if (boardEffect == nullptr || visualBoardPool == nullptr) return;
    visualBoardPool->SpawnEffectInstance(*boardEffect, transform()->localPosition() + effectOffset,
                                         gameObject()->layer(), nullptr, {});
}

void VisualPopsicles::OnInitialized() {
    VisualBoard* board = GetVisualBoard();
    if (VisualPopsiclesEffects* effects = popsiclesEffects.get())
        effects->Initialize(board != nullptr ? board->EffectsPool() : nullptr);
    // Ends a routine left from an earlier binding before state_ changes, since the landing routine
    // reads state_.
    fiber_.Terminate();
    state_ = GetVisualPiece()->Piece()->GetState<TwoStageItemsContainerState>();
    if (state_ != nullptr) {
        Own(state_->ContainerOpened().Subscribe([this] { OnContainerOpened(); }));
        Own(state_->ItemRemoved().Subscribe([this] { OnItemRemoved(); }));
    }
    Own(GetVisualPiece()->Landed.Subscribe([this] { OnLandAnimation(); }));
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineBoardUtils::SetEnabledState(*skeleton, skeleton->enabled(), true);
    if (VisualPopsiclesEffects* effects = popsiclesEffects.get()) effects->SetMistVfxActive(true);
    if (state_ == nullptr) return;
    // An open container with 2 left takes the end of hit2. A closed one takes the end of the last
    // landing, whatever its hit points.
    if (state_->IsOpen())
        SetLandAnimationAndSkipToLastFrame(state_->HitPoints());
    else
        SetToLastFrameOfMaxHpLand();
}

// Takes the first step at once instead of waiting for the next Update.
void VisualPopsicles::Run(Fibers::Routine routine) {
    fiber_.Start(std::move(routine));
    fiber_.Step();
}

void VisualPopsicles::SetSpineEnabled(bool isEnabled) {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineBoardUtils::SetEnabledState(*skeleton, isEnabled, false);
}

// The skeleton is switched on only for as long as it takes to set the pose, then off again, so a
// resting popsicle keeps a still picture.
void VisualPopsicles::PoseAtEnd(const std::string& animation) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) return;
    SetSpineEnabled(true);
    SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, animation);
    SetSpineEnabled(false);
}

void VisualPopsicles::SetLandAnimationAndSkipToLastFrame(std::int32_t currentHitPoints) {
    // An open container rests in the end of the hit that led to its count.
    if (const std::string* pose = At(hitAnimations, currentHitPoints - 1)) PoseAtEnd(*pose);
}

// The last landing is the one that ends closed, because the template adds the landings in rising
// order.
void VisualPopsicles::SetToLastFrameOfMaxHpLand() {
    if (!landAnimations.empty()) PoseAtEnd(landAnimations.back());
}

void VisualPopsicles::OnLandAnimation() {
    if (state_ != nullptr) Run(PlayLandAnimation(state_->HitPoints()));
}

void VisualPopsicles::OnContainerOpened() {
    if (state_ == nullptr) return;
    Run(PlayHitAnimation(state_->HitPoints()));
    if (VisualPopsiclesEffects* effects = popsiclesEffects.get()) effects->PlayContainerOpenVfx();
}

// With 2 left, hit2 plays and no effect is spawned. With 0 left there is no hit animation, so the
// destroy effect is all that shows.
void VisualPopsicles::OnItemRemoved() {
    if (state_ == nullptr) return;
    const std::int32_t left = state_->HitPoints();
    Run(PlayHitAnimation(left));
    if (VisualPopsiclesEffects* effects = popsiclesEffects.get(); effects != nullptr && left < 1)
        effects->PlayDestroyVfx();
}

// The name is taken by value because the routine lives on across frames and needs its own copy.
Fibers::Routine VisualPopsicles::PlayUntilComplete(std::string animation) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    SetSpineEnabled(true);
    const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animation, false);
    // A null entry skips the wait, and the skeleton is switched off straight away.
    while (entry != nullptr && !entry->IsComplete())
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    SetSpineEnabled(false);
}

// An open container uses the entry one lower: open with 2 left gives index 1, land1, which ends in
// open2. Closed with 3 gives index 3, land3, which ends closed.
Fibers::Routine VisualPopsicles::PlayLandAnimation(std::int32_t currentHitPoints) {
    const bool open = state_ != nullptr && state_->IsOpen();
    const std::string* land = At(landAnimations, open ? currentHitPoints - 1 : currentHitPoints);
    if (land == nullptr) co_return;
    co_yield PlayUntilComplete(*land);
}

Fibers::Routine VisualPopsicles::PlayHitAnimation(std::int32_t currentHitPoints) {
    const std::string* hit = At(hitAnimations, currentHitPoints - 1);
    if (hit == nullptr) co_return;
    co_yield PlayUntilComplete(*hit);
}

void PopsiclesSFX::Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound) {
    if (VisualBoard* board = GetVisualBoard(); board != nullptr && sound != nullptr)
        board->SoundPlayer().Play(sound);
}

void PopsiclesSFX::OnInitialized() {
    state_ = GetVisualPiece()->Piece()->GetState<TwoStageItemsContainerState>();
    if (state_ == nullptr) return;
    Own(state_->ContainerOpened().Subscribe([this] { Play(breakLidSound); }));
    Own(state_->ItemRemoved().Subscribe([this] {
        // The last item, which leaves 0, still makes its sound; only a negative count is silent.
        if (state_->HitPoints() >= 0) Play(collectSound);
    }));
}

} // namespace BoardEngine
