#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::HiddenCompartmentLooks {

inline constexpr ElementLook kLooks[] = {
    // The chest whole; its lid up at one hit left. A chest, not a crate: a domed lid and a question
    // of what it hides, dark on the gold, on a body tall enough for it (on a low capsule the "?"
    // ran into its rim and read as blotches); its hits left in the badge.
    {"HiddenChest", PlaceholderArt::Shape::Chest, Engine::Color(0.85f, 0.62f, 0.18f), "?",
     Engine::Color(0.12f, 0.06f, 0.02f)},
    {"HiddenChestOpen", PlaceholderArt::Shape::OpenChest, Engine::Color(0.55f, 0.38f, 0.12f), "?",
     Engine::Color(1.0f, 0.9f, 0.45f)},
};

inline constexpr ElementPicture kPictures[] = {{.pieceId = "HiddenChest", .hitsLeftBadge = 2}};

inline constexpr ElementCard kCards[] = {
    {"HiddenChest", "HiddenChest", "Hidden chests",
     "Break the chests: some of them hide the treasure you need."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::HiddenCompartmentLooks
