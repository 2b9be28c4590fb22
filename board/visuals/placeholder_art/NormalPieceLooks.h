#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::NormalPieceLooks {

// The colour pieces, whose looks are the six colours (NormalColours): their card draws a group of
// three.
inline constexpr ElementCard kCards[] = {
    {"Pieces", "n", "Colour pieces", "Tap two or more touching pieces of one colour to clear them."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.cards = kCards};

} // namespace BoardEngine::NormalPieceLooks
