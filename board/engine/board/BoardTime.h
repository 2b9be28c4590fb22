#pragma once

#include "core/fibers/Routine.h"

#include <functional>
#include <memory>

namespace BoardEngine {

class IBoardClock;

// Waits of board routines on the board's own clock. The routines keep the clock alive, so they
// may outlive the board's systems.
struct BoardTime {
    using Clock = std::shared_ptr<const IBoardClock>;
    // Counts board ticks' steps.
    static Fibers::Routine Wait(Clock clock, float seconds);
    // The callback sees elapsed / seconds: 0 first, never 1.
    static Fibers::Routine DoUntilSeconds(Clock clock, float seconds, std::function<void(float)> callback);
    // Counts frame steps the way the engine's plain wait does: checks, yields, then counts, so a
    // wait of zero or less takes no step.
    static Fibers::Routine WaitFrameTime(Clock clock, float seconds);
};

} // namespace BoardEngine
