#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::OwlNestLooks {

inline constexpr ElementLook kLooks[] = {
    // The nest shows the hits it has left in its hole: two when full.
    {"on", PlaceholderArt::Shape::Ring, Engine::Color(0.55f, 0.4f, 0.25f), "2",
     Engine::Color(0.95f, 0.9f, 0.7f)},
    // Ears and eyes, not a letter: a round "o" read as a nought.
    {"o", PlaceholderArt::Shape::Owl, Engine::Color(0.8f, 0.7f, 0.55f), "", Engine::Color::black},
};

inline constexpr ElementCard kCards[] = {
    {"OwlNest", "on", "Owl nests", "Hit a nest twice and its owls fly out: clear them to collect them."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::OwlNestLooks
