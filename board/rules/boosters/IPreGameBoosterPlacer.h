#pragma once

#include <string>
#include <vector>

namespace BoardEngine {

class IGameBoard;

// Puts pre-game boosters on a ready board; the booster package supplies it.
class IPreGameBoosterPlacer {
public:
    virtual ~IPreGameBoosterPlacer() = default;
    virtual void PlacePreGameBoosters(IGameBoard& board, const std::vector<std::string>& boosterIds) = 0;
};

} // namespace BoardEngine
