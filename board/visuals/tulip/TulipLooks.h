#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::TulipLooks {

inline constexpr ElementLook kLooks[] = {
    // In red, a colour its first levels give it.
    {"Tulip", PlaceholderArt::Shape::Triangle, Engine::Color(0.86f, 0.16f, 0.16f), "Y"},
};

// A badge counts its hits left.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "Tulip", .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"Tulip", "Tulip", "Tulips", "Every hit next to a tulip picks a flower: pieces fall through it."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::TulipLooks
