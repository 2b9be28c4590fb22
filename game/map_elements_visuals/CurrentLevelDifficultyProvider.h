#pragma once

#include "game/map_elements_visuals/MapLevelDifficulty.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

namespace Client::MapElementsVisuals {

class ICurrentLevelDifficultyProvider {
public:
    virtual ~ICurrentLevelDifficultyProvider() = default;
    // Of the level session that runs; Normal between sessions.
    virtual MapLevelDifficulty GetCurrentLevelDifficulty() = 0;
};

// Follows the sessions: the context's difficulty from the start of each, Normal after its end (and
// always, without session events).
class LevelSessionCurrentLevelDifficultyProvider final : public ICurrentLevelDifficultyProvider {
public:
    explicit LevelSessionCurrentLevelDifficultyProvider(
        KorvaneModules::LevelAbstractions::ILevelSessionEvents* levelSessionEvents);

    MapLevelDifficulty GetCurrentLevelDifficulty() override { return currentLevelDifficulty_; }

private:
    MapLevelDifficulty currentLevelDifficulty_ = MapLevelDifficulty::Normal;
    Engine::Subscription sessionStarted_;
    Engine::Subscription sessionEnded_;
};

} // namespace Client::MapElementsVisuals
