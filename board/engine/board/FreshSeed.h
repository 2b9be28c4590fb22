#pragma once

#include <cstdint>

namespace BoardEngine {

// An unrepeatable seed (0 to 2147483646) for a board, or a part of one, that draws its own. Each
// thread draws from a generator of its own, seeded once from the device: a thread's boards share
// one source and still each draw their own seed, and no board reads another thread's state.
std::int32_t DrawFreshSeed();

} // namespace BoardEngine
