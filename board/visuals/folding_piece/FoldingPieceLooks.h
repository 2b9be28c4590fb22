#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::FoldingPieceLooks {

inline constexpr ElementLook kLooks[] = {
    // Its glyph counts the hits it has left, as every count on a piece does.
    {"FoldingBlock", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.5f, 0.65f, 0.85f), "F3",
     Engine::Color(0.1f, 0.15f, 0.3f)},
};

inline constexpr ElementCard kCards[] = {
    {"FoldingBlock", "FoldingBlock", "Folding blocks",
     "Each hit folds the block smaller, away from the side it came from."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::FoldingPieceLooks
