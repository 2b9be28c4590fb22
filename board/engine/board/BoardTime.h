#pragma once

#include "core/fibers/Routine.h"

#include <functional>

namespace BoardEngine {

// The clock of board logic: it counts fixed steps, one per board tick, whatever the frame rate.
struct BoardTime {
    static float DeltaTime();
    // Tests and tools may fix the step; zero or less returns to the platform's fixed step.
    static void OverrideDeltaTime(float seconds);
    static Fibers::Routine Wait(float seconds);
    // The callback sees elapsed / seconds: 0 first, never 1.
    static Fibers::Routine DoUntilSeconds(float seconds, std::function<void(float)> callback);
};

} // namespace BoardEngine
