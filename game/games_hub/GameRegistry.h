#pragma once

#include "game/games_hub/GameId.h"
#include "platform/engine/core/Signal.h"

#include <map>
#include <memory>
#include <vector>

namespace KorvaneModules::GamesHub {

class IGame;

// The game cores that announced themselves while the game was composed.
class IGameRegistry {
public:
    virtual ~IGameRegistry() = default;
    // Raised after a game has been added.
    virtual Engine::Signal<const std::shared_ptr<IGame>&>& GameRegistered() = 0;
    // In ascending ordinal order of the ids.
    virtual const std::vector<std::shared_ptr<IGame>>& All() const = 0;
    virtual void Register(std::shared_ptr<IGame> game) = 0;
    virtual std::shared_ptr<IGame> TryGet(const GameId& id) const = 0;
};

class GameRegistry final : public IGameRegistry {
public:
    Engine::Signal<const std::shared_ptr<IGame>&>& GameRegistered() override { return gameRegistered_; }
    const std::vector<std::shared_ptr<IGame>>& All() const override { return games_; }
    // Throws for a null game or an invalid id; a taken id is logged and ignored.
    void Register(std::shared_ptr<IGame> game) override;
    std::shared_ptr<IGame> TryGet(const GameId& id) const override;

private:
    std::vector<std::shared_ptr<IGame>> games_;
    std::map<GameId, std::shared_ptr<IGame>> byId_;
    Engine::Signal<const std::shared_ptr<IGame>&> gameRegistered_;
};

} // namespace KorvaneModules::GamesHub
