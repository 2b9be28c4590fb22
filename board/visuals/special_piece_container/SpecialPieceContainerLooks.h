#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::SpecialPieceContainerLooks {

inline constexpr ElementLook kLooks[] = {
    {"PowerCrate", PlaceholderArt::Shape::Square, Engine::Color(0.9f, 0.3f, 0.2f), "!"},
};

inline constexpr ElementCard kCards[] = {
    {"PowerCrate", "PowerCrate", "Power crates", "Break a power crate and a power piece jumps out."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::SpecialPieceContainerLooks
