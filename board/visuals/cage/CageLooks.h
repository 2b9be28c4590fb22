#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::CageLooks {

inline constexpr ElementLook kLooks[] = {
    {"cg", PlaceholderArt::Shape::Cross, Engine::Color(0.35f, 0.35f, 0.4f), "#"},
};

inline constexpr ElementCard kCards[] = {
    {"Cage", "cg", "Cages",
     "A caged piece is never cleared: clear its group or pieces next to it to break the cage."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::CageLooks
