#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::RockLooks {

// A rock as the board shows it before its first hit, its three hits on it: its card and its goal
// draw the rock a player looks for.
inline constexpr ElementLook kLooks[] = {
    {"rck", PlaceholderArt::Shape::Triangle, Engine::Color(0.66f, 0.54f, 0.42f), "3"},
};

inline constexpr ElementCard kCards[] = {
    {"Rock", "rck", "Rocks", "A rock falls with the pieces and takes three hits."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::RockLooks
