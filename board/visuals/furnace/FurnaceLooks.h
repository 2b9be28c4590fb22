#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::FurnaceLooks {

inline constexpr ElementLook kLooks[] = {
    // Its letter full, as the wall's, and the hits it has left once below: a level may start it
    // on fewer, and the card and the goal claim no count.
    {"Furnace", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.55f, 0.25f, 0.15f), "F",
     Engine::Color(1.0f, 0.8f, 0.3f)},
    {"Fireball", PlaceholderArt::Shape::Circle, Engine::Color(1.0f, 0.5f, 0.1f), "*", Engine::Color::black},
};

inline constexpr ElementCard kCards[] = {
    {"Furnace", "Furnace", "Furnaces",
     "A furnace counts down its hits: at zero it breaks and fires fireballs at the board."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::FurnaceLooks
