#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::FireworksBoxLooks {

inline constexpr ElementLook kLooks[] = {
    {"fwb", PlaceholderArt::Shape::Square, Engine::Color(0.8f, 0.15f, 0.25f), "FW",
     Engine::Color(1.0f, 0.85f, 0.2f)},
};

inline constexpr ElementCard kCards[] = {
    {"FireworksBox", "fwb", "Fireworks boxes", "A fireworks box falls with the pieces and takes three hits."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::FireworksBoxLooks
