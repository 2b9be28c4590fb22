#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::BubbleGeneratorLooks {

inline constexpr ElementLook kLooks[] = {
    {"lbd", PlaceholderArt::Shape::Capsule, Engine::Color(0.2f, 0.55f, 0.85f), "oo"},
};

inline constexpr ElementCard kCards[] = {
    {"BubbleGenerator", "lbd", "Bubble makers",
     "Hit a bubble maker once: it blows bubbles over its neighbours."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::BubbleGeneratorLooks
