#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::OverlayPieceLooks {

inline constexpr ElementLook kLooks[] = {
    {"ovl", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.4f, 0.6f, 0.75f), "OV"},
};

// Its stages only shrink it: a badge counts its hits left.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "ovl", .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"Overlay", "ovl", "Covers", "A cover lies over a piece and takes three hits next to it."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::OverlayPieceLooks
