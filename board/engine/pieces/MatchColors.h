#pragma once

#include <cstdint>
#include <string>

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

// The colours by name, joined as a flags value prints ("Red, Blue"); "None" for none, and the
// number for bits of no colour.
std::string MatchColorsText(MatchColors colors);

} // namespace BoardEngine
