#pragma once

// Bots that play a level on the board the game assembles, headless and on a fixed step of their
// own, to measure how hard a level is. Boosters are not used. A play is decided by the level, the
// bot and its seed alone: the same three give the same play, on any thread.

#include "board/engine/level_data/LevelData.h"

#include <cstdint>

namespace BoardEngineLevelTesting {

enum class LevelBotKind {
    // Plays as a player would: a power piece when it reaches a goal, else the largest group that
    // counts for a goal (a goal colour, or beside a goal's blocker), else the largest group; and a
    // seeded share of its taps goes to any group or power piece at all.
    PlayerLike,
    // Always taps the smallest group; a power piece only when no group is left.
    SmallestGroup,
};

struct LevelBotOptions {
    LevelBotKind kind = LevelBotKind::PlayerLike;
    std::uint64_t seed = 1;
    // The player-like bot's share of taps that ignore the goals (a hurried or careless tap).
    double imperfectShare = 0.2;
};

struct LevelBotPlay {
    // False when the board did not load or never settled: the play says nothing of the level.
    bool played = false;
    bool won = false;
    std::int32_t moves = 0;     // the level's moves
    std::int32_t movesLeft = 0; // at the end of the play
    std::int32_t taps = 0;      // taps the board took as moves
};

// One first try of the level, from loading to won or out of moves (or a board no tap can change).
LevelBotPlay PlayLevel(const BoardEngine::LevelData& level, const LevelBotOptions& options);

} // namespace BoardEngineLevelTesting
