#pragma once

#include "game/games_hub/GameId.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace KorvaneModules::GamesHub {

class IGameHubMapAssets;
class ILevelWonBackgroundAssets;

class IGameEocLoopSettings {
public:
    virtual ~IGameEocLoopSettings() = default;
    // Whether the main levels go on with the end-of-content loop after the last one.
    virtual bool HasEocLoop() const = 0;
};

// A game core: a complete game with its own levels, progression, play flow and views.
class IGame : public virtual IGameEocLoopSettings {
public:
    virtual GameId Id() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual std::shared_ptr<Engine::Sprite> Icon() const = 0;
    // The flow context the game's level-flow runner factories are registered under.
    virtual std::string RaviZezuIdentifier() const = 0;
    // 1-based.
    virtual std::int32_t CurrentLevelNumber() const = 0;
    virtual std::shared_ptr<IGameHubMapAssets> HubMapAssets() const = 0;
    virtual std::shared_ptr<ILevelWonBackgroundAssets> LevelWonBackgroundAssets() const = 0;
};

} // namespace KorvaneModules::GamesHub
