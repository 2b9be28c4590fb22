#include "board/engine/board/FreshSeed.h"

#include <random>

namespace BoardEngine {

std::int32_t DrawFreshSeed() {
    // A device read costs a system call and a generator's seeding more than a board's first
    // ticks: once per thread.
    thread_local std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<std::int32_t>(0, 2147483646)(engine);
}

} // namespace BoardEngine
