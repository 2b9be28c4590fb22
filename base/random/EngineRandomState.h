#pragma once

#include <cstdint>

namespace KorvaneModules::Random {

// Restarts the engine's shared stream from a seed, so a run (or a test) draws the same numbers.
void InitEngineRandomState(std::uint32_t seed);

} // namespace KorvaneModules::Random
