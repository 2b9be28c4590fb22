#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::CageLooks {

inline constexpr ElementLook kLooks[] = {
    {"cg", PlaceholderArt::Shape::Cross, Engine::Color(0.35f, 0.35f, 0.4f), "#"},
};

inline constexpr ElementCard kCards[] = {
    // A caged piece belongs to no group, so the card names only what breaks a cage: a group
    // cleared beside it, or a blast.
    {"Cage", "cg", "Cages",
     "A caged piece joins no group: clear a group next to the cage, or blast it, to set the piece free."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::CageLooks
