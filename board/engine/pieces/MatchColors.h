#pragma once

#include <cstdint>

namespace BoardEngine {

// Colour flags; goals, spawners and finders compare them as whole values.
enum class MatchColors : std::int32_t {
    None = 0,
    Red = 1,
    Purple = 2,
    Blue = 4,
    Yellow = 8,
    Pink = 16,
    Orange = 32
};

} // namespace BoardEngine
