/*
 * Shows a fireball's flight from the FireballMovementState held by its piece. VisualFireball runs
 * the flight as a fiber stepped by hand: its parts first get the piece, then the state, then an
 * update per step until the target is reached, and last a tear-down. The parts read the state and
 * do not change it; they touch one another only through the transforms and objects they share.
 * Views are reused, so whatever a tear-down hides or shrinks must be put right by the next start.
 */
#include "board/visuals/furnace/VisualFireball.h"

#include "base/logging/Log.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/rules/furnace/Fireball.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"

#include <sstream>

namespace BoardEngine::Furnace::VisualFireballComponents {

void VisualFireballMovement::UpdateView() {
    const FireballMovementState* state = CachedFireballMovementState();
    if (state == nullptr) return;
    CachedTransform()->SetLocalPosition({state->CurrentPosition.x, state->CurrentPosition.y, fixedZ});
}

// The angle is worked out from the progress each time and not added up, so uneven steps cause no
// drift. With 360 degrees, a progress of 0.25 turns the pivot to 90.
void VisualFireballRotation::UpdateView() {
    const FireballMovementState* state = CachedFireballMovementState();
    Engine::Transform* pivot = rotationPivot.get();
    if (state == nullptr || pivot == nullptr) return;
    pivot->SetLocalRotation(
        Engine::Quaternion::Euler(0.0f, 0.0f, RotationAmount * state->NormalizedProgress()));
}

void VisualFireballScale::Apply() {
    const FireballMovementState* state = CachedFireballMovementState();
    if (state == nullptr) return;
    const float s = scaleCurve.Evaluate(state->NormalizedProgress());
    CachedTransform()->SetLocalScale({s, s, s});
}

// Applies the curve at once, so the size left at zero by the last tear-down is gone before the
// first update.
void VisualFireballScale::Initialize(FireballMovementState* state) {
    VisualFireballComponent::Initialize(state);
    Apply();
}

void VisualFireballScale::UpdateView() {
    Apply();
}

void VisualFireballScale::TearDown() {
    CachedTransform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

// Starts hidden whatever the state says. The first update after the launch preparation ends brings
// the body into view.
void VisualFireballVisible::Initialize(FireballMovementState* state) {
    VisualFireballComponent::Initialize(state);
    if (Engine::GameObject* root = visibilityRoot.get()) root->SetActive(false);
}

void VisualFireballVisible::UpdateView() {
    const FireballMovementState* state = CachedFireballMovementState();
    if (Engine::GameObject* root = visibilityRoot.get(); root != nullptr && state != nullptr)
        root->SetActive(!state->IsPreparingForLaunch);
}

void VisualFireballVisible::TearDown() {
    if (Engine::GameObject* root = visibilityRoot.get()) root->SetActive(false);
}

// The player is borrowed from the board. Without a board it is null, and Play then does nothing.
void VisualFireballSFX::Setup(VisualPiece* visualPiece) {
    VisualBoard* board = visualPiece != nullptr ? visualPiece->GetVisualBoard() : nullptr;
    soundPlayer_ = board != nullptr ? &board->SoundPlayer() : nullptr;
}

void VisualFireballSFX::Initialize(FireballMovementState* state) {
    VisualFireballComponent::Initialize(state);
    // A pooled view flies again: the former flight's handlers go.
    subscriptions_.clear();
    // Comes after the clearing, so a start without a state leaves no old handlers behind.
    if (state == nullptr) return;
    subscriptions_.push_back(state->OnLaunched().Subscribe([this] { OnFireballLaunched(); }));
    // The impact sound follows the piece's death, while the explosion follows the end of the
    // flight, so the two have separate triggers.
    if (IPiece* piece = state->FireballPiece())
        subscriptions_.push_back(piece->DeathSequenceStarted().Subscribe([this] { OnFireballImpact(); }));
}

void VisualFireballSFX::Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound) {
    if (soundPlayer_ != nullptr && sound != nullptr) soundPlayer_->Play(sound);
}

void VisualFireballSFX::OnFireballLaunched() {
    Play(launchSFX);
    Play(whistleSFX);
}

void VisualFireballSFX::OnFireballImpact() {
    Play(impactSFX);
}

void VisualFireballExplodeEffect::Setup(VisualPiece* visualPiece) {
    visualBoard_ = visualPiece != nullptr ? visualPiece->GetVisualBoard() : nullptr;
}

// The loop makes no further update once the target is reached, so the effect appears at the
// position last applied to the root. It comes from the board's pool as an object of its own, not
// as a child of this view.
void VisualFireballExplodeEffect::TearDown() {
    if (visualBoard_ == nullptr || visualBoard_->EffectsPool() == nullptr) return;
    // A missing effect for the device's tier means no effect; the other tier's is not used
    // instead.
    const Engine::GameObject* effect =
        visualBoard_->IsLowTierDevice() ? explosionEffectLowTier : explosionEffect;
    if (effect == nullptr) return;
    visualBoard_->EffectsPool()->SpawnEffectInstanceInWorldSpace(*effect, CachedTransform()->position(),
                                                                 gameObject()->layer(), nullptr, {});
}

} // namespace BoardEngine::Furnace::VisualFireballComponents

namespace BoardEngine::Furnace {

using VisualFireballComponents::VisualFireballComponent;

// Setup must come before the routine, whose start phase relies on what the parts took from the
// board. Terminating first drops a flight left over from an earlier use.
void VisualFireball::OnInitialized() {
    Setup();
    fiber_.Terminate();
    fiber_.Start(RunVisualLogic());
}

// Cuts the flight short without tearing the parts down, so a view disabled in mid-flight spawns no
// explosion.
void VisualFireball::OnDisable() {
    fiber_.Terminate();
    state_ = nullptr;
    running_ = false;
}

// The fiber is a manual one, so the flight moves on only when this is called.
void VisualFireball::UpdateVisuals() {
    if (!fiber_.IsTerminated()) fiber_.Step();
}

void VisualFireball::Setup() {
    for (const auto& part : components)
        if (VisualFireballComponent* c = part.get()) c->Setup(GetVisualPiece());
}

void VisualFireball::Initialize() {
    for (const auto& part : components)
        if (VisualFireballComponent* c = part.get()) c->Initialize(state_);
}

void VisualFireball::TearDown() {
    for (const auto& part : components)
        if (VisualFireballComponent* c = part.get()) c->TearDown();
}

// A piece without a movement state ends the routine here, before any part is started or the object
// renamed.
Fibers::Routine VisualFireball::RunVisualLogic() {
    IPiece* piece = GetVisualPiece() != nullptr ? GetVisualPiece()->Piece() : nullptr;
    state_ = piece != nullptr ? piece->Busyness().Get<FireballMovementState>() : nullptr;
    if (state_ == nullptr) co_return;
    std::ostringstream name;
    name << "FireballVisual_" << state_->FireballIndex() << "_(" << state_->OriginPosition.x << ", "
         << state_->OriginPosition.y << ")";
    // Index 2 from origin (3, 4) gives "FireballVisual_2_(3, 4)".
    gameObject()->SetName(name.str());
    // Still set only if the last flight neither finished nor was disabled. It is logged, and the
    // new flight goes ahead.
    if (running_)
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [this] {
            return " VisualFireball is already running! " + state_->ToString();
        });
    running_ = true;
    Initialize();
    // Waits for the inner routine to finish, so the tear-down comes after the last update.
    co_yield UpdateViewsUntilReachedTarget();
    TearDown();
    running_ = false;
}

// The target is tested before each round, so a flight that has already arrived gets no update and
// goes straight to its tear-down.
Fibers::Routine VisualFireball::UpdateViewsUntilReachedTarget() {
    while (state_ != nullptr && !state_->IsTargetReached()) {
        for (const auto& part : components)
            if (VisualFireballComponent* c = part.get()) c->UpdateView();
        co_yield nullptr;
    }
}

} // namespace BoardEngine::Furnace
