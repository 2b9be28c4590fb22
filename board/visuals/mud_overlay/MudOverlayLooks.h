#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::MudOverlayLooks {

inline constexpr ElementLook kLooks[] = {
    {"mud", PlaceholderArt::Shape::Ring, Engine::Color(0.4f, 0.28f, 0.15f), "~", Engine::Color::black},
};

inline constexpr ElementCard kCards[] = {
    {"Mud", "mud", "Mud", "Mud sticks to a piece: clear the piece to wash it off."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::MudOverlayLooks
