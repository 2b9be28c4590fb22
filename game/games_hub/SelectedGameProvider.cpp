/*
 * Decides which game is selected, keeps that choice in the user settings and raises a signal when
 * it changes later. The first read or select settles the choice from what is registered by then;
 * after that, each registration is checked against the linked game, the stored id and the present
 * selection, in this order. Only a linked game or an explicit select is written to the settings,
 * so a fallback does not overwrite the player's stored choice.
 */
#include "game/games_hub/SelectedGameProvider.h"

#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/GamesHubRecords.h"
#include "game/games_hub/IGame.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::GamesHub {

SelectedGameProvider::SelectedGameProvider(std::shared_ptr<IGameRegistry> registry,
                                           std::shared_ptr<Korvane::IUserSettings> userSettings,
                                           std::shared_ptr<IInitialGameSelectionSource> initialGameSource)
    : registry_(std::move(registry)), userSettings_(std::move(userSettings)),
      initialGameSource_(std::move(initialGameSource)) {
    registeredSubscription_ = registry_->GameRegistered().Subscribe(
        [this](const std::shared_ptr<IGame>& game) { OnGameRegistered(game); });
}

GameId SelectedGameProvider::Selected() {
    EnsureInitialized();
    return selected_;
}

void SelectedGameProvider::Select(const GameId& gameId) {
    EnsureInitialized();
    // An unknown game and the present one are both ignored, without a save or a signal.
    if (!IsRegistered(gameId) || gameId == selected_) return;
    selected_ = gameId;
    StoreChoice();
    // Raised last, so a listener that calls Selected() gets the new game and finds it already
    // stored.
    selectedChanged_.Raise(selected_);
}

std::shared_ptr<GamesHubSelectedGameState> SelectedGameProvider::GetState() const {
    // Without settings the selection still works but lives only in memory.
    return userSettings_ ? userSettings_->GetSettings<GamesHubSelectedGameState>() : nullptr;
}

GameId SelectedGameProvider::StoredGameId() const {
    const auto state = GetState();
    if (!state || !state->SelectedGameId || state->SelectedGameId->empty()) return GameId::None;
    return GameId(*state->SelectedGameId);
}

void SelectedGameProvider::EnsureInitialized() {
    if (initialized_) return;
    // Set before the work below, so a call that comes back here through the initial game source
    // returns instead of recursing.
    initialized_ = true;
    if (initialGameSource_) {
        if (const auto initial = initialGameSource_->TryGetInitialGame(); initial && initial->IsValid())
            pendingDeepLinkGame_ = *initial;
    }
    if (pendingDeepLinkGame_.IsValid() && IsRegistered(pendingDeepLinkGame_)) {
        selected_ = pendingDeepLinkGame_;
        pendingDeepLinkGame_ = GameId::None;
        StoreChoice();
        return;
    }
    // A stored id naming an absent game stays stored: it may register later.
    if (const GameId stored = StoredGameId(); stored.IsValid() && IsRegistered(stored)) {
        selected_ = stored;
        return;
    }
    // Not stored. With "b" stored and only "a" registered this selects "a", and "b" takes over
    // when it registers.
    selected_ = FirstRegistered();
}

void SelectedGameProvider::StoreChoice() {
    const auto state = GetState();
    if (!state) return;
    state->SelectedGameId = selected_.Value();
    userSettings_->SaveLocalSettings();
}

void SelectedGameProvider::OnGameRegistered(const std::shared_ptr<IGame>& game) {
    // Earlier registrations need no handling, as the first choice reads the registry itself.
    if (!initialized_ || !game) return;
    const GameId id = game->Id();
    if (pendingDeepLinkGame_.IsValid() && pendingDeepLinkGame_ == id) {
        selected_ = id;
        // Cleared so that the link wins once and does not override later choices.
        pendingDeepLinkGame_ = GameId::None;
        StoreChoice();
        selectedChanged_.Raise(selected_);
        return;
    }
    if (const GameId stored = StoredGameId(); stored.IsValid() && stored == id) {
        if (selected_ != id) {
            selected_ = id;
            selectedChanged_.Raise(selected_);
        }
        return;
    }
    // A newcomer leaves a valid selection alone; the fallback below is for a first choice made
    // while nothing was registered.
    if (IsRegistered(selected_)) return;
    selected_ = FirstRegistered();
    selectedChanged_.Raise(selected_);
}

bool SelectedGameProvider::IsRegistered(const GameId& id) const {
    return id.IsValid() && registry_->TryGet(id) != nullptr;
}

GameId SelectedGameProvider::FirstRegistered() const {
    const auto& all = registry_->All();
    return all.empty() ? GameId::None : all.front()->Id();
}

} // namespace KorvaneModules::GamesHub
