/*
 * Supplies the board's clocks and the routines that wait on them. Wait and DoUntilSeconds add up
 * board ticks, WaitFrameTime counts down frame time, so each must be resumed at its own rate.
 */
#include "board/engine/board/BoardTime.h"

#include "board/engine/board/BoardClock.h"
#include "platform/engine/loop/Time.h"

namespace BoardEngine {

float EngineBoardClock::DeltaTime() const {
    return Engine::Time::fixedDeltaTime();
}
float EngineBoardClock::FrameDeltaTime() const {
    return Engine::Time::deltaTime();
}
float EngineBoardClock::RealtimeSinceStartup() const {
    return Engine::Time::realtimeSinceStartup();
}

FixedStepBoardClock::FixedStepBoardClock(float step)
    : step_(step > 0.0f ? step : Engine::Time::kDefaultFixedDeltaTime) {}

Fibers::Routine BoardTime::Wait(Clock clock, float seconds) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        elapsed += clock->DeltaTime();
        co_yield nullptr;
    }
}

Fibers::Routine BoardTime::DoUntilSeconds(Clock clock, float seconds, std::function<void(float)> callback) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        // The fraction starts at 0 and never reaches 1: 0.05 seconds at a 0.02 step gives 0, 0.4
        // and 0.8.
        callback(elapsed / seconds);
        elapsed += clock->DeltaTime();
        co_yield nullptr;
    }
}

Fibers::Routine BoardTime::WaitFrameTime(Clock clock, float seconds) {
    for (;;) {
        // Negated so that NaN also ends the wait.
        if (!(seconds > 0)) co_return;
        co_yield nullptr;
        // Read after the yield, so the step is the resuming frame's.
        seconds -= clock->FrameDeltaTime();
    }
}

} // namespace BoardEngine
