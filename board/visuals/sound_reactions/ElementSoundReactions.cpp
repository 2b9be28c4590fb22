/*
 * Plays sounds for hittable spawners and switch collectables by subscribing to their logic state
 * when the view is set up. Each OnInitialized runs the base version first, because LogicPiece()
 * returns the piece that call stores, and then hands its subscriptions to Own. A piece without the
 * expected state gets only the base class's sounds.
 */
#include "board/visuals/sound_reactions/ElementSoundReactions.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/SwitchCollectableState.h"
#include "board/engine/spawning/HittableSpawnerState.h"

namespace BoardEngine {

void HittableSpawnerSoundReactions::OnInitialized() {
    SoundReactions::OnInitialized();
    hittableSpawnerState_ = LogicPiece()->GetState<HittableSpawnerState>();
    if (hittableSpawnerState_ != nullptr)
        Own(hittableSpawnerState_->HitsChanged().Subscribe([this] { OnHitsChanged(); }));
}

void HittableSpawnerSoundReactions::OnHitsChanged() {
    const std::int32_t hitsLeft = hittableSpawnerState_->HitsLeftToSpawn();
    // The full count is silent: with HitsNeededToSpawn at 3, counts 2, 1 and 0 go on to pick
    // entries 2, 1 and 0, while 3 returns here.
    if (hitsLeft < 0 || hitsLeft >= hittableSpawnerState_->HitsNeededToSpawn) return;
    // A template short of sounds for the count plays nothing rather than reading past its list.
    if (static_cast<std::size_t>(hitsLeft) >= hitsLeftSounds.size()) return;
    PlaySound(hitsLeftSounds[static_cast<std::size_t>(hitsLeft)]);
}

void SwitchCollectableSoundReactions::OnInitialized() {
    SoundReactions::OnInitialized();
    auto* state = LogicPiece()->GetState<SwitchCollectableState>();
    if (state == nullptr) return;
    Own(state->ActiveStateChanged.Subscribe([this](bool isActive) { OnActiveStateChanged(isActive); }));
    Own(state->IsLastActivesLeft.Subscribe([this](bool isLast) { OnLastActiveLeft(isLast); }));
    Own(state->TurnsLeftToSwitch.Subscribe([this](std::int32_t turns) { OnTurnsLeftToSwitch(turns); }));
}

void SwitchCollectableSoundReactions::OnActiveStateChanged(bool isActive) {
    if (isActive == isActive_) return;
    isActive_ = isActive;
    if (isActive) PlaySound(open);
}

void SwitchCollectableSoundReactions::OnLastActiveLeft(bool isLastActiveLeft) {
    // Works as a latch: a later false does not clear it, so the sound plays once and
    // OnTurnsLeftToSwitch stays quiet from then on.
    if (!isLastActiveLeft || isLastActiveLeft_) return;
    isLastActiveLeft_ = true;
    PlaySound(open);
}

void SwitchCollectableSoundReactions::OnTurnsLeftToSwitch(std::int32_t turnsLeftToSwitch) {
    if (turnsLeftToSwitch == 1 && !isLastActiveLeft_) PlaySound(shake);
}

} // namespace BoardEngine
