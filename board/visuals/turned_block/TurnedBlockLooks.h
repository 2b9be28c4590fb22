#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::TurnedBlockLooks {

inline constexpr ElementLook kLooks[] = {
    {"rtb", PlaceholderArt::Shape::Square, Engine::Color(0.6f, 0.6f, 0.3f), "^"},
};

// Lying as the levels lay it.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "rtb", .cellsWide = 2}};

inline constexpr ElementCard kCards[] = {
    {"TurnedBlock", "rtb", "Long blocks", "A long block spans two cells and takes two hits."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::TurnedBlockLooks
