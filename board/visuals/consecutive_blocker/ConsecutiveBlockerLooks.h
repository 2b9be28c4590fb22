#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::ConsecutiveBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    {"Hedge", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.2f, 0.5f, 0.25f), "H",
     Engine::Color(0.85f, 1.0f, 0.8f)},
    {"FallingHedge", PlaceholderArt::Shape::Capsule, Engine::Color(0.3f, 0.55f, 0.2f), "H",
     Engine::Color(1.0f, 0.95f, 0.6f)},
};

inline constexpr ElementCard kCards[] = {
    {"Hedge", "Hedge", "Hedges", "A hedge grows back if a move passes without a hit: keep at it."},
    {"FallingHedge", "FallingHedge", "Falling hedges",
     "A falling hedge drops with the pieces and grows back too."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::ConsecutiveBlockerLooks
