/*
 * Connects events of element states to sounds, one small class per kind of element, and registers
 * component types by name. Each OnInitialized calls the base first, since that sets the piece
 * LogicPiece() returns, then looks up its state and subscribes through Own. Where the state is
 * absent, the element's own sounds are left out and the base ones still work. Simple events play
 * straight from a lambda, while the spawner and switch handlers filter first.
 */
#include "board/visuals/sounds/ElementSoundReactions.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/SwitchCollectableState.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectable.h"
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"
#include "board/rules/gatherer/Gatherer.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/visuals/board/VisualBoard.h"
#include "platform/engine/core/ComponentTypes.h"

namespace BoardEngine {

void HittableSpawnerSoundReactions::OnInitialized() {
    SoundReactions::OnInitialized();
    hittableSpawnerState_ = LogicPiece()->GetState<HittableSpawnerState>();
    if (hittableSpawnerState_ != nullptr)
        Own(hittableSpawnerState_->HitsChanged().Subscribe([this] { OnHitsChanged(); }));
}

// The event carries no count, so it is read from the state, which is non-null here because the
// subscription exists only if the state was found.
void HittableSpawnerSoundReactions::OnHitsChanged() {
    const std::int32_t hitsLeft = hittableSpawnerState_->HitsLeftToSpawn();
    // Accepts 0 up to one below HitsNeededToSpawn. With 4 needed, a count of 4 is silent, 3 picks
    // entry 3 and 0 picks entry 0.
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
    // Repeated values are dropped, so only a change from inactive to active sounds. The flag
    // starts false, so a first report of false does nothing.
    if (isActive == isActive_) return;
    isActive_ = isActive;
    if (isActive) PlaySound(open);
}

void SwitchCollectableSoundReactions::OnLastActiveLeft(bool isLastActiveLeft) {
    // Nothing here sets the flag back, so a view plays this at most once, however often the value
    // flips.
    if (!isLastActiveLeft || isLastActiveLeft_) return;
    isLastActiveLeft_ = true;
    PlaySound(open);
}

void SwitchCollectableSoundReactions::OnTurnsLeftToSwitch(std::int32_t turnsLeftToSwitch) {
    // Only the value 1 counts: a countdown of 3, 2, 1, 0 shakes once, and not at all if the
    // last-active sound has already played.
    if (turnsLeftToSwitch == 1 && !isLastActiveLeft_) PlaySound(shake);
}

void RetractableBlockerSoundReactions::OnInitialized() {
    SoundReactions::OnInitialized();
    if (auto* state = LogicPiece()->GetState<RetractableBlockerState>())
        Own(state->ChainCleared().Subscribe([this] { PlaySound(chainCleared); }));
}

void AdjacentSwitchCollectableSoundReactions::OnInitialized() {
    SoundReactions::OnInitialized();
    if (auto* state = LogicPiece()->GetState<AdjacentSwitchCollectableState>())
        Own(state->CollectableStateChanged().Subscribe([this](AdjacentSwitchCollectableState* changed) {
            // A change that leaves the piece without a collectable is silent.
            if (changed != nullptr && changed->HasCollectable) PlaySound(collectableSwitched);
        }));
}

void ContiguousBlockerSoundReactions::OnInitialized() {
    SoundReactions::OnInitialized();
    auto* state = LogicPiece()->GetState<ContiguousBlockerState>();
    if (state == nullptr) return;
    Own(state->Broken().Subscribe([this](ContiguousBlockerState& broke) {
        if (broke.IsBroken()) PlaySound(broken);
    }));
    // Looked up after the break subscription is made, so a view with no logic board or no chain
    // system still has its break sound.
    GameBoard* board = GetVisualBoard()->Board();
    auto* system = board != nullptr ? board->GetSystem<ContiguousBlockerSystem>() : nullptr;
    if (system == nullptr) return;
    // Chains are matched by the address of their state, which is looked up again at each event
    // rather than captured at setup.
    Own(system->ActiveChainRemoved().Subscribe([this](ContiguousBlockerState& removed) {
        // The board reports every removed chain; only the one of this view's piece sounds here.
        if (LogicPiece() != nullptr && &removed == LogicPiece()->GetState<ContiguousBlockerState>())
            PlaySound(chainRemoved);
    }));
}

void GathererSoundReactions::OnInitialized() {
    SoundReactions::OnInitialized();
    if (auto* state = LogicPiece()->GetState<GathererState>())
        Own(state->GoalReached.Subscribe([this] { PlaySound(goalReached); }));
}

// Templates refer to these strings, so a class can be renamed on its own, but changing its string
// also means changing the templates that use it.
void RegisterSoundReactionTypes() {
    Engine::ComponentTypes::Register<SoundReactions>("SoundReactions");
    Engine::ComponentTypes::Register<HealthSoundReactions>("HealthSoundReactions");
    Engine::ComponentTypes::Register<HittableSpawnerSoundReactions>("HittableSpawnerSoundReactions");
    Engine::ComponentTypes::Register<SwitchCollectableSoundReactions>("SwitchCollectableSoundReactions");
    Engine::ComponentTypes::Register<RetractableBlockerSoundReactions>("RetractableBlockerSoundReactions");
    Engine::ComponentTypes::Register<AdjacentSwitchCollectableSoundReactions>(
        "AdjacentSwitchCollectableSoundReactions");
    Engine::ComponentTypes::Register<ContiguousBlockerSoundReactions>("ContiguousBlockerSoundReactions");
    Engine::ComponentTypes::Register<GathererSoundReactions>("GathererSoundReactions");
}

} // namespace BoardEngine
