#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::HealableLooks {

inline constexpr ElementLook kLooks[] = {
    {"Frost", PlaceholderArt::Shape::Cross, Engine::Color(0.8f, 0.9f, 1.0f), "*", Engine::Color::black},
};

inline constexpr ElementCard kCards[] = {
    {"Frost", "Frost", "Frost", "Frost stops a hedge from growing back: one hit melts it."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::HealableLooks
