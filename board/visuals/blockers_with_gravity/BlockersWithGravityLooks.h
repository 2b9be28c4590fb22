#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::BlockersWithGravityLooks {

inline constexpr ElementLook kLooks[] = {
    {"hgb", PlaceholderArt::Shape::Square, Engine::Color(0.71f, 0.71f, 0.78f), "3"},
    {"gb2", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.3f, 0.6f, 0.35f), "G2"},
    {"gb3", PlaceholderArt::Shape::Triangle, Engine::Color(0.6f, 0.4f, 0.75f), "G3"},
    {"gb4", PlaceholderArt::Shape::Capsule, Engine::Color(0.75f, 0.5f, 0.25f), "G4"},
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
