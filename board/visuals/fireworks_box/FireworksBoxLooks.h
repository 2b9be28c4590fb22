#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::FireworksBoxLooks {

inline constexpr ElementLook kLooks[] = {
    {"fwb", PlaceholderArt::Shape::Square, Engine::Color(0.8f, 0.15f, 0.25f), "FW",
     Engine::Color(1.0f, 0.85f, 0.2f)},
    // Its last hit left: still the box, its lid off and the fireworks showing.
    {"FireworksBoxOpened", PlaceholderArt::Shape::Square, Engine::Color(0.45f, 0.07f, 0.14f), "*",
     Engine::Color(1.0f, 0.85f, 0.2f)},
};

// The box counts its hits in its corner.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "fwb", .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"FireworksBox", "fwb", "Fireworks boxes", "A fireworks box falls with the pieces and takes three hits."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::FireworksBoxLooks
