#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::BubbleDispenserLooks {

inline constexpr ElementLook kLooks[] = {
    {"BubbleDispenser", PlaceholderArt::Shape::Ring, Engine::Color(0.3f, 0.6f, 0.9f), "D"},
};

inline constexpr ElementCard kCards[] = {
    {"BubbleDispenser", "BubbleDispenser", "Bubble dispensers",
     "A dispenser never breaks: every hit on it blows more bubbles over its neighbours."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::BubbleDispenserLooks
