#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::IceBlockLooks {

inline constexpr ElementLook kLooks[] = {
    {"IceBlock", PlaceholderArt::Shape::Square, Engine::Color(0.7f, 0.85f, 0.95f), "I", Engine::Color::black},
};

inline constexpr ElementCard kCards[] = {
    {"IceBlock", "IceBlock", "Ice blocks",
     "Four hits break an ice block; a first blast over several of its cells counts once."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::IceBlockLooks
