#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace BoardEngine {

class BoardCaches;
class IBoardClock;

// What a board takes from its maker besides its definitions and settings. The board owns what it
// is given for its whole life and reads nothing of the kind from anywhere else.
struct BoardEnvironment {
    // None: a fixed-step clock of the board's own at the engine's default step, whose real time
    // stands still. The game's boards are given the engine loop's clock.
    std::shared_ptr<const IBoardClock> clock;
    // Draws the seed of a board made with a negative one; none: a fresh, unrepeatable seed.
    std::function<std::int32_t()> seedSource;
    // What the board may share with its maker's other boards (BoardCaches.h); none: its own.
    std::shared_ptr<BoardCaches> caches;
};

} // namespace BoardEngine
