#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::PieceCompartmentLooks {

inline constexpr ElementLook kLooks[] = {
    {"Compartment", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.4f, 0.45f, 0.6f), "K"},
};

inline constexpr ElementCard kCards[] = {
    {"Compartment", "Compartment", "Compartments",
     "Break a compartment open and it gives you the piece inside."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::PieceCompartmentLooks
