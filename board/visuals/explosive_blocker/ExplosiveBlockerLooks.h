#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::ExplosiveBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    {"exb", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.85f, 0.2f, 0.15f), "X"},
    {"exs", PlaceholderArt::Shape::Frame, Engine::Color(0.75f, 0.75f, 0.8f), "o",
     Engine::Color(0.4f, 0.4f, 0.45f)},
};

inline constexpr ElementCard kCards[] = {
    {"ExplosiveBlocker", "exb", "Explosive blocks",
     "One hit sets it off: it blasts the eight cells around it."},
    // By the shield's rule a blast's hit still reaches its cell and sets off a block standing there:
    // the card must not promise that the block stays.
    {"BlastShield", "exs", "Blast shields",
     "A shield does not stop a blast: its cell is still hit, and an explosive block on it goes off too."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::ExplosiveBlockerLooks
