#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::WindowLooks {

inline constexpr ElementLook kLooks[] = {
    {"Window", PlaceholderArt::Shape::Square, Engine::Color(0.7f, 0.85f, 0.95f), "+", Engine::Color::black},
};

inline constexpr ElementCard kCards[] = {
    {"Window", "Window", "Windows", "Break a window from its border: the pieces behind it are set free."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::WindowLooks
