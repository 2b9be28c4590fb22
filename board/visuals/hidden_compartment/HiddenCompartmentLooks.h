#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::HiddenCompartmentLooks {

inline constexpr ElementLook kLooks[] = {
    // The chest whole; cracked open at one hit left. A chest, not a crate: a gold-banded lid and a
    // question of what it hides; its hits left in the badge, as a letter beside them was unreadable
    // on its low lid.
    {"HiddenChest", PlaceholderArt::Shape::Capsule, Engine::Color(0.85f, 0.62f, 0.18f), "?",
     Engine::Color(0.3f, 0.15f, 0.05f)},
    {"HiddenChestOpen", PlaceholderArt::Shape::Capsule, Engine::Color(0.55f, 0.38f, 0.12f), "?",
     Engine::Color(1.0f, 0.85f, 0.3f)},
};

inline constexpr ElementPicture kPictures[] = {{.pieceId = "HiddenChest", .hitsLeftBadge = 2}};

inline constexpr ElementCard kCards[] = {
    {"HiddenChest", "HiddenChest", "Hidden chests",
     "Break the chests: some of them hide the treasure you need."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::HiddenCompartmentLooks
