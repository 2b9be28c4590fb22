#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::BlockersWithGravityLooks {

// Every falling blocker counts its hits left one way, in white pips along its foot; a letter
// beside a number read as a count of its own.
inline constexpr ElementLook kLooks[] = {
    {"hgb", PlaceholderArt::Shape::Square, Engine::Color(0.71f, 0.71f, 0.78f), ""},
    {"gb2", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.3f, 0.6f, 0.35f), "G"},
    {"gb3", PlaceholderArt::Shape::Triangle, Engine::Color(0.6f, 0.4f, 0.75f), "G"},
    {"gb4", PlaceholderArt::Shape::Capsule, Engine::Color(0.75f, 0.5f, 0.25f), "G"},
};

inline constexpr ElementCard kCards[] = {
    {"FallingCrate", "gb2", "Falling crates", "A falling crate drops with the pieces and takes two hits."},
    {"FallingBundle", "gb3", "Falling bundles",
     "A falling bundle drops with the pieces and takes three hits."},
    {"FallingBarrel", "gb4", "Falling barrels",
     "A falling barrel drops with the pieces and takes four hits."},
    {"FallingStone", "hgb", "Falling stones", "A falling stone drops with the pieces and takes three hits."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::BlockersWithGravityLooks
