#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::ConsecutiveBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    // A trimmed hedge and a clump of leaves, with no letter: lettered, they read as rockets.
    {"Hedge", PlaceholderArt::Shape::Hedge, Engine::Color(0.2f, 0.5f, 0.25f)},
    {"FallingHedge", PlaceholderArt::Shape::Bush, Engine::Color(0.3f, 0.55f, 0.2f)},
};

// A badge counts their hits left, which their stages show only by their size.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "Hedge", .hitsLeftBadge = 3},
                                               {.pieceId = "FallingHedge", .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"Hedge", "Hedge", "Hedges", "A hedge grows back if a move passes without a hit: keep at it."},
    {"FallingHedge", "FallingHedge", "Falling hedges",
     "A falling hedge drops with the pieces and grows back too."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::ConsecutiveBlockerLooks
