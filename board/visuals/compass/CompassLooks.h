#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::CompassLooks {

inline constexpr ElementLook kLooks[] = {
    // A closed compass shows the hits it has left ("N2" as the levels place it); open, a ring.
    {"comp", PlaceholderArt::Shape::Circle, Engine::Color(0.85f, 0.65f, 0.3f), "N2",
     Engine::Color(0.3f, 0.15f, 0.05f)},
    {"CompassOpen", PlaceholderArt::Shape::Ring, Engine::Color(0.98f, 0.82f, 0.35f), "N",
     Engine::Color(0.3f, 0.15f, 0.05f)},
};

inline constexpr ElementCard kCards[] = {
    {"Compass", "comp", "Compasses", "Hit a compass twice to open it, then bring it to the bottom."},
    // Shown mid-level, when a compass opens away from the bottom: only its line shows.
    {.name = "CompassOpen",
     .pieceId = "comp",
     .title = "Open compasses",
     .content = "The compass with no number left is open: clear the pieces below it to bring it down.",
     .look = "CompassOpen",
     .beforeLevel = false,
     .midLevel = true},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::CompassLooks
