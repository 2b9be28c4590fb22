/*
 * Advances a clock of integer nanoseconds held in the current context and converts to seconds only
 * on reading. BeginFrame cuts and scales the real frame length, adds it to the game time and
 * returns how many fixed steps are owed. The caller then brackets each step with BeginFixedStep
 * and EndFixedStep, and between the two deltaTime, unscaledDeltaTime and time report fixed-step
 * values.
 */
#include "platform/engine/loop/Time.h"

#include "platform/engine/core/Debug.h"
#include "platform/system/Context.h"

#include <cmath>
#include <string>

namespace Engine {
namespace {

constexpr double kNanos = 1e9;

struct Clock {
    // These two equal the header's defaults of 0.02 and 0.3333 seconds.
    std::int64_t fixedDelta = 20'000'000;
    std::int64_t maximumDelta = 333'300'000;
    float timeScale = 1.0f;
    std::int64_t delta = 0;
    std::int64_t unscaledDelta = 0;
    std::int64_t time = 0;
    std::int64_t unscaledTime = 0;
    std::int64_t fixedTime = 0;
    std::int64_t realtime = 0;
    int frameCount = 0;
    bool inFixedStep = false;
};

// In the engine's context: each test's context starts from the defaults.
Clock& ClockData() {
    return System::Context::Get<Clock>();
}

// Seconds from outside (a frame length, a setting) to whole nanoseconds; NaN, infinities and
// negatives are refused with the fallback.
std::int64_t ToNanos(double seconds, std::int64_t fallback) {
    if (!std::isfinite(seconds) || seconds < 0.0) return fallback;
    // The cap gives at most 1e15 nanoseconds, far inside 64 bits, so the rounding cannot overflow.
    if (seconds > 1e6) seconds = 1e6;
    return static_cast<std::int64_t>(std::llround(seconds * kNanos));
}

float Seconds(std::int64_t nanos) {
    // Dividing in double and narrowing last loses precision only once.
    return static_cast<float>(static_cast<double>(nanos) / kNanos);
}

} // namespace

float Time::deltaTime() {
    const Clock& c = ClockData();
    return Seconds(c.inFixedStep ? c.fixedDelta : c.delta);
}
float Time::unscaledDeltaTime() {
    const Clock& c = ClockData();
    return Seconds(c.inFixedStep ? c.fixedDelta : c.unscaledDelta);
}
float Time::fixedDeltaTime() {
    return Seconds(ClockData().fixedDelta);
}

void Time::SetFixedDeltaTime(float seconds) {
    const std::int64_t nanos = ToNanos(seconds, 0);
    // A refused value and one that rounds to 0 nanoseconds both end here, which keeps BeginFrame
    // from dividing by zero. The float 0.02 is slightly low, about 19999999.55 nanoseconds, and
    // rounds to exactly 20000000.
    if (nanos <= 0) {
        Debug::LogWarning("Time.fixedDeltaTime must be positive; ignored " + std::to_string(seconds));
        return;
    }
    ClockData().fixedDelta = nanos;
}

float Time::maximumDeltaTime() {
    return Seconds(ClockData().maximumDelta);
}

void Time::SetMaximumDeltaTime(float seconds) {
    const std::int64_t nanos = ToNanos(seconds, 0);
    if (nanos <= 0) {
        Debug::LogWarning("Time.maximumDeltaTime must be positive; ignored " + std::to_string(seconds));
        return;
    }
    ClockData().maximumDelta = nanos;
}

float Time::timeScale() {
    return ClockData().timeScale;
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f || scale > 100.0f) {
        Debug::LogWarning("Time.timeScale must be between 0 and 100; ignored " + std::to_string(scale));
        return;
    }
    ClockData().timeScale = scale;
}

float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    const Clock& c = ClockData();
    return static_cast<double>(c.inFixedStep ? c.fixedTime : c.time) / kNanos;
}
float Time::unscaledTime() {
    return Seconds(ClockData().unscaledTime);
}
float Time::fixedTime() {
    return Seconds(ClockData().fixedTime);
}
float Time::realtimeSinceStartup() {
    return Seconds(ClockData().realtime);
}
double Time::realtimeSinceStartupAsDouble() {
    return static_cast<double>(ClockData().realtime) / kNanos;
}
int Time::frameCount() {
    return ClockData().frameCount;
}
bool Time::inFixedTimeStep() {
    return ClockData().inFixedStep;
}

// Settings such as the time scale and the fixed step go back to their defaults too, not just the
// counters.
void Time::Reset() {
    ClockData() = Clock{};
}

// With the defaults, a first frame of 0.05 s owes 50000000 / 20000000 = 2 steps. The 10000000 left
// over carries into the next frame, because fixedTime moves only by whole steps.
int Time::BeginFrame(double realSeconds) {
    Clock& c = ClockData();
    const std::int64_t real = ToNanos(realSeconds, 0);
    // Real time takes the full length, before the cut below.
    c.realtime += real;
    c.unscaledDelta = real < c.maximumDelta ? real : c.maximumDelta;
    // Scaling follows the cut, so a scale of 2 can double the maximum: a 1 s frame becomes 0.6666
    // s and owes 33 steps.
    c.delta = static_cast<std::int64_t>(std::llround(static_cast<double>(c.unscaledDelta) * c.timeScale));
    c.unscaledTime += c.unscaledDelta;
    c.time += c.delta;
    ++c.frameCount;
    const std::int64_t owed = (c.time - c.fixedTime) / c.fixedDelta;
    return owed > 0 ? static_cast<int>(owed) : 0;
}

void Time::BeginFixedStep() {
    Clock& c = ClockData();
    // Time moves first, so code inside the first step already reads 0.02.
    c.fixedTime += c.fixedDelta;
    c.inFixedStep = true;
}

void Time::EndFixedStep() {
    ClockData().inFixedStep = false;
}

} // namespace Engine
