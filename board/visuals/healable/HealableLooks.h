#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::HealableLooks {

inline constexpr ElementLook kLooks[] = {
    {"Frost", PlaceholderArt::Shape::Cross, Engine::Color(0.8f, 0.9f, 1.0f), "*", Engine::Color::black},
};

inline constexpr ElementCard kCards[] = {
    // What its first level shows of it: frost melting from the cells it covers.
    {"Frost", "Frost", "Frost",
     "Frost covers a cell: one hit melts it, from a group cleared next to it or a blast."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::HealableLooks
