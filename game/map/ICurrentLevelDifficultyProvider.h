#pragma once

#include "game/map_elements_visuals/MapLevelDifficulty.h"

namespace Client::Map {

// The difficulty of the level the running session plays; Normal while none runs.
class ICurrentLevelDifficultyProvider {
public:
    virtual ~ICurrentLevelDifficultyProvider() = default;
    virtual MapElementsVisuals::MapLevelDifficulty GetCurrentLevelDifficulty() const = 0;
};

} // namespace Client::Map
