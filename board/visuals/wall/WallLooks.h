#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::WallLooks {

inline constexpr ElementLook kLooks[] = {
    // Bricks, with no letter: a "W" in the glyphs' three columns reads as an "H", a rocket's.
    {"Wall", PlaceholderArt::Shape::Bricks, Engine::Color(0.62f, 0.36f, 0.28f)},
};

inline constexpr ElementCard kCards[] = {
    {"Wall", "Wall", "Walls", "Only rockets, bombs and prisms hurt a wall: it takes four hits."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::WallLooks
