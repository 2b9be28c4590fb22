#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::CageLooks {

inline constexpr ElementLook kLooks[] = {
    // Bars over the piece, which shows between them: a grey cross with a mark in its middle read as
    // a rocket standing on the piece.
    {"cg", PlaceholderArt::Shape::Bars, Engine::Color(0.5f, 0.5f, 0.56f)},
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
