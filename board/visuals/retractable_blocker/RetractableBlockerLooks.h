#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::RetractableBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    {"Hose", PlaceholderArt::Shape::Circle, Engine::Color(0.2f, 0.6f, 0.3f), "~"},
    {"Vine", PlaceholderArt::Shape::Circle, Engine::Color(0.35f, 0.5f, 0.15f), "v"},
};

inline constexpr ElementCard kCards[] = {
    {"Vine", "Vine", "Vines", "Each hit on a vine pulls back its last link: clear the whole vine."},
    {"Hose", "Hose", "Hoses", "Each hit on a hose pulls back its end: clear the whole hose."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::RetractableBlockerLooks
