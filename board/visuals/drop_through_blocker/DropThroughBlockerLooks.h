#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::DropThroughBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    {"Wheat", PlaceholderArt::Shape::Cross, Engine::Color(0.85f, 0.7f, 0.3f), "w",
     Engine::Color(0.4f, 0.3f, 0.1f)},
};

// The sheaves left in the badge.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "Wheat", .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"Wheat", "Wheat", "Wheat", "Every hit next to wheat cuts a sheaf: pieces fall right through it."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::DropThroughBlockerLooks
