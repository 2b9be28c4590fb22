#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::JamJarLooks {

inline constexpr ElementLook kLooks[] = {
    {"JamJar", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.7f, 0.15f, 0.3f), "J"},
};

// A badge counts its hits left.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "JamJar", .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"JamJar", "JamJar", "Jam jars",
     "A jam jar falls with the pieces, until one hit is left: then it stays put."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::JamJarLooks
