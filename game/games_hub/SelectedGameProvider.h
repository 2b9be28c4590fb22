#pragma once

#include "game/games_hub/GameId.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>

namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::GamesHub {

class IGame;
class IGameRegistry;
struct GamesHubSelectedGameState;

// The one game core the shared services reach through the selected-game decorators.
class ISelectedGameProvider {
public:
    virtual ~ISelectedGameProvider() = default;
    virtual Engine::Signal<const GameId&>& SelectedChanged() = 0;
    // None only while no game is registered.
    virtual GameId Selected() = 0;
    virtual void Select(const GameId& gameId) = 0;
};

// An outside source that may ask for a game at start (the link that opened the app).
class IInitialGameSelectionSource {
public:
    virtual ~IInitialGameSelectionSource() = default;
    virtual std::optional<GameId> TryGetInitialGame() = 0;
};

class NullInitialGameSelectionSource final : public IInitialGameSelectionSource {
public:
    std::optional<GameId> TryGetInitialGame() override { return std::nullopt; }
};

// The first choice (a linked game, else the stored one, else the first registered) is made at
// the first read or select; games that register later may still take the selection over.
class SelectedGameProvider final : public ISelectedGameProvider {
public:
    SelectedGameProvider(std::shared_ptr<IGameRegistry> registry,
                         std::shared_ptr<Korvane::IUserSettings> userSettings,
                         std::shared_ptr<IInitialGameSelectionSource> initialGameSource);

    Engine::Signal<const GameId&>& SelectedChanged() override { return selectedChanged_; }
    GameId Selected() override;
    void Select(const GameId& gameId) override;

private:
    std::shared_ptr<GamesHubSelectedGameState> GetState() const;
    GameId StoredGameId() const;
    void EnsureInitialized();
    void StoreChoice();
    void OnGameRegistered(const std::shared_ptr<IGame>& game);
    bool IsRegistered(const GameId& id) const;
    GameId FirstRegistered() const;

    std::shared_ptr<IGameRegistry> registry_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<IInitialGameSelectionSource> initialGameSource_;
    GameId selected_;
    bool initialized_ = false;
    GameId pendingDeepLinkGame_;
    Engine::Signal<const GameId&> selectedChanged_;
    Engine::Subscription registeredSubscription_;
};

} // namespace KorvaneModules::GamesHub
