#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::HiddenCompartmentLooks {

inline constexpr ElementLook kLooks[] = {
    // The chest whole, with its two hits; cracked open at one.
    // A chest, not a crate: a gold-banded lid and a question of what it hides, with its hits left.
    {"HiddenChest", PlaceholderArt::Shape::Capsule, Engine::Color(0.85f, 0.62f, 0.18f), "?2",
     Engine::Color(0.3f, 0.15f, 0.05f)},
    {"HiddenChestOpen", PlaceholderArt::Shape::Capsule, Engine::Color(0.55f, 0.38f, 0.12f), "?1",
     Engine::Color(1.0f, 0.85f, 0.3f)},
};

inline constexpr ElementCard kCards[] = {
    {"HiddenChest", "HiddenChest", "Hidden chests",
     "Break the chests: some of them hide the treasure you need."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::HiddenCompartmentLooks
