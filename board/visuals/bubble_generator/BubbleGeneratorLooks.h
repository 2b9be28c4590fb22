#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::BubbleGeneratorLooks {

inline constexpr ElementLook kLooks[] = {
    {"lbd", PlaceholderArt::Shape::Capsule, Engine::Color(0.2f, 0.55f, 0.85f), "oo"},
};

inline constexpr ElementCard kCards[] = {
    // Beside the dispenser on its first level: the card says how the two differ.
    {"BubbleGenerator", "lbd", "Bubble makers",
     "A bubble maker breaks at its first hit and blows bubbles over its neighbours as it goes."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::BubbleGeneratorLooks
