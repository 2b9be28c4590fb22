#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::RockLooks {

inline constexpr ElementLook kLooks[] = {
    {"rck", PlaceholderArt::Shape::Triangle, Engine::Color(0.55f, 0.55f, 0.58f), "R"},
};

inline constexpr ElementCard kCards[] = {
    {"Rock", "rck", "Rocks", "A rock falls with the pieces and takes three hits."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::RockLooks
