#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::BoxLooks {

inline constexpr ElementLook kLooks[] = {
    // A box shows the hits it takes, as the two-layer box does: a "B" read as the bomb a group
    // earns.
    {"Box", PlaceholderArt::Shape::Square, Engine::Color(0.62f, 0.42f, 0.22f), "1"},
    {"Box2", PlaceholderArt::Shape::Square, Engine::Color(0.48f, 0.3f, 0.14f), "2"},
};

inline constexpr ElementCard kCards[] = {
    {"Crate", "Box", "Crates", "Clear pieces next to a crate to break it."},
    {"DoubleCrate", "Box2", "Sturdy crates", "A sturdy crate takes two hits next to it."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::BoxLooks
