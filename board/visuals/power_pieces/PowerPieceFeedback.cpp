/*
 * Turns events of magics and rockets into sounds and haptic patterns. The sound component listens
 * to the piece itself, its hits and busy-state changes, while the haptic components subscribe in
 * Start to signals of the visuals they reference. Which pattern or sound plays depends on the
 * piece's states, such as super magic or spawned by magic, and on whether the piece was tapped.
 */
#include "board/visuals/power_pieces/PowerPieceFeedback.h"

#include "board/engine/board/AttackTypes.h"
#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/power_pieces/VisualMagic.h"
#include "board/visuals/power_pieces/VisualRocket.h"

namespace BoardEngine {

const SoundMagicSettings& MagicSoundReactions::Settings() const {
    // The null test covers calls made before OnInitialized has stored the piece; those get the
    // normal set.
    const bool super = piece_ != nullptr && piece_->GetState<SuperMagicState>() != nullptr;
    return super ? superMagicSoundSettings : normalMagicSoundSettings;
}

void MagicSoundReactions::OnInitialized() {
    piece_ = GetVisualPiece()->Piece();
    Own(piece_->WasHit().Subscribe([this](const HitInfo&) { PlaySound(Settings().activationSound); }));
    Own(piece_->Busyness().BusyStateChanged().Subscribe([this] { OnPieceBusyStateChanged(); }));
    soundPlayer_ = GetVisualBoard() != nullptr ? &GetVisualBoard()->SoundPlayer() : nullptr;
}

// The signal carries no state, so the piece is asked for the two spawn states; with neither held,
// nothing plays.
void MagicSoundReactions::OnPieceBusyStateChanged() {
    if (piece_->Busyness().IsBusyWith<MergeSpawnBusyState>() ||
        piece_->Busyness().IsBusyWith<SpawnDropAnimationBusyState>())
        PlaySound(Settings().spawnSound);
}

void MagicSoundReactions::PlaySound(const std::shared_ptr<const AudioCore::ISoundEffectAsset>& sound) {
    // Without a board there is no player, and a sound may be left unset; both cases stay silent.
    if (soundPlayer_ != nullptr && sound != nullptr) soundPlayer_->Play(sound);
}

void VisualMagicHapticFeedback::Start() {
    if (!visualMagic) return;
    magicSubscriptions_.push_back(visualMagic->OnMagicRayTriggered.Subscribe(
        [this](const MagicRayEffect::Parameters& parameters) { CheckPlayHapticFeedback(parameters); }));
    magicSubscriptions_.push_back(
        visualMagic->OnMagicAnimationEnd.Subscribe([this] { PlayFlaskDestroyedHapticFeedback(); }));
    magicSubscriptions_.push_back(
        visualMagic->OnMagicFailAnimationEnd.Subscribe([this] { PlayFlaskDestroyedHapticFeedback(); }));
}

void VisualMagicHapticFeedback::OnInitialized() {
    VisualPowerPieceHapticFeedback::OnInitialized();
    // Chosen once per initialization, so a super state gained afterwards changes nothing here,
    // unlike the sounds, which ask each time.
    const bool super = GetVisualPiece()->Piece()->GetState<SuperMagicState>() != nullptr;
    activeSettings_ = super ? &superMagicSettings : &normalMagicSettings;
}

void VisualMagicHapticFeedback::CheckPlayHapticFeedback() {
    // A tapped magic skips the chain-reaction pattern.
    if (!wasPieceClicked_) PlayHapticFeedback(activeSettings_->magicChainReactionFeedback, 0.0f);
}

void VisualMagicHapticFeedback::CheckPlayHapticFeedback(const MagicRayEffect::Parameters& parameters) {
    // The pattern is put off until the ray arrives: a delay of 0.1 and a move of 0.4 give 0.5. A
    // tap does not suppress it.
    PlayHapticFeedback(activeSettings_->magicRayFeedback, parameters.delay + parameters.moveDuration);
}

// Shared by the normal and the failed ending, so both feel the same.
void VisualMagicHapticFeedback::PlayFlaskDestroyedHapticFeedback() {
    PlayHapticFeedback(activeSettings_->magicFlaskAnimationEnd, 0.0f);
}

void VisualRocketHapticFeedbacks::Start() {
    if (!visualRocket) return;
    rocketSubscription_ =
        visualRocket->OnPlayRocketHeadsAnimation.Subscribe([this] { CheckPlayHapticFeedback(); });
}

void VisualRocketHapticFeedbacks::CheckPlayHapticFeedback() {
    if (wasPieceClicked_ || GetVisualPiece() == nullptr || GetVisualPiece()->Piece() == nullptr) return;
    // Rockets made by a magic use the combo pattern; the rest use the regular one.
    const bool fromMagic = GetVisualPiece()->Piece()->GetState<SpawnedByMagicState>() != nullptr;
    PlayHapticFeedback(fromMagic ? magicComboRocketHeadHapticFeedback : regularRocketFeedback, 0.0f);
}

} // namespace BoardEngine
