#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::EndlessCollectorLooks {

inline constexpr ElementLook kLooks[] = {
    {"Bell", PlaceholderArt::Shape::Circle, Engine::Color(0.75f, 0.6f, 0.2f), "8",
     Engine::Color(0.3f, 0.2f, 0.05f)},
};

inline constexpr ElementCard kCards[] = {
    {"Bell", "Bell", "Bells", "A bell never breaks: every hit on it counts for its goal."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::EndlessCollectorLooks
