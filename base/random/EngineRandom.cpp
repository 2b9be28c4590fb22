/*
 * Draws random numbers from one process-wide Mersenne Twister, seeded from the steady clock on
 * first use and restarted by InitEngineRandomState.
 */
#include "base/random/EngineRandom.h"

#include "base/random/EngineRandomState.h"

#include <chrono>
#include <cmath>
#include <random>

namespace KorvaneModules::Random {

namespace {

// Stands in for the engine's global generator until the engine layer offers one.
std::mt19937& Shared() {
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace

void InitEngineRandomState(std::uint32_t seed) {
    Shared().seed(seed);
}

float EngineRandom::GetNextFloat() {
    // The distribution leaves out its upper bound, so the next float above 1 is passed to make 1
    // itself reachable.
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(Shared());
}

std::int32_t EngineRandom::Range(std::int32_t minValue, std::int32_t maxValue) {
    // An empty range returns without drawing, so the shared stream does not advance.
    if (minValue >= maxValue) return minValue;
    return std::uniform_int_distribution<std::int32_t>(minValue, maxValue - 1)(Shared());
}

float EngineRandom::RangeFloat(float minValue, float maxValue) {
    const float unit = GetNextFloat();
    return minValue + (maxValue - minValue) * unit;
}

} // namespace KorvaneModules::Random
