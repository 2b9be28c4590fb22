#pragma once

#include "board/rules/boosters/IPreGameBoosterPlacer.h"

#include <string>
#include <vector>

namespace BoardEngine {

// Drops the level tester's pre-game boosters onto a ready board as the pre-level flow does:
// through a booster utility without input, one after the other, on the board's logic runner.
class PreGameBoosterPlacer final : public IPreGameBoosterPlacer {
public:
    // The board's booster id for a pre-level one ("BoosterPreLevel1" is the rocket, 2 the bomb,
    // 3 the magic); any other id is already the board's.
    static std::string ToBoardBoosterId(const std::string& boosterId);

    // Logs an error and places nothing on a board without a booster system; an id the board does
    // not know is skipped with a warning.
    void PlacePreGameBoosters(IGameBoard& board, const std::vector<std::string>& boosterIds) override;
};

} // namespace BoardEngine
