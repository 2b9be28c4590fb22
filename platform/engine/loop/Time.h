#pragma once

#include <cstdint>

namespace Engine {

// The engine clock. It advances only when the Player steps a frame, so tests and replays are
// deterministic. Durations are kept in whole nanoseconds: the fixed-step accumulator then counts
// steps exactly instead of drifting with float sums of 0.02.
class Time {
public:
    // During a fixed step deltaTime is the fixed step and time is fixedTime, as scripts expect.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // The longest frame the clock accepts; a longer frame (a hitch, a debugger pause) is cut to it
    // so the fixed steps cannot spiral.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    static bool inFixedTimeStep();

    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 0.3333f;

    // Back to the start-up state (a new Player does this).
    static void Reset();

private:
    friend class Player;
    // Starts a frame of `realSeconds` of wall time; returns the number of fixed steps it owes.
    static int BeginFrame(double realSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
};

} // namespace Engine
