#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::WallLooks {

inline constexpr ElementLook kLooks[] = {
    {"Wall", PlaceholderArt::Shape::Square, Engine::Color(0.3f, 0.3f, 0.34f), "W"},
};

inline constexpr ElementCard kCards[] = {
    {"Wall", "Wall", "Walls", "Only rockets, bombs and prisms hurt a wall: it takes four hits."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::WallLooks
