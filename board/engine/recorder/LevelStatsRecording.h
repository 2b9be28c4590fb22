#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BoardEngine {

// How one attempt at a level ended, for measuring levels during development.
struct LevelStatsRecording {
    std::string LevelName;               // "ln"
    std::string ContentHash;             // "ch"
    std::int32_t Moves = 0;              // "m": the level's own move budget
    bool CompletedLevel = false;         // "c"
    float ExpectedAttempts = 0;          // "ed"
    std::int32_t WinStreakLevel = 0;     // "wsl": 0 when the testing harness reported none
    std::vector<std::string> OtherPGBs;  // "opgb": "Bomb", "Magic", "Rocket"
    std::int32_t MovesLeft = 0;          // "ml"
    std::vector<std::int32_t> GoalsLeft; // "gl": every collect goal still open, in goal order
    std::int32_t AddedMoves = 0;         // "am": the sum of all increases of the moves left
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelStatsRecording>& r);

} // namespace BoardEngine
