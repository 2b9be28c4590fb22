#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::WateringCanLooks {

inline constexpr ElementLook kLooks[] = {
    // A can, spout and handle, with no letter: its "W" read as a rocket's "H" at board size. Tipped,
    // it has one hit left and falls.
    {"wc", PlaceholderArt::Shape::Can, Engine::Color(0.35f, 0.65f, 0.85f)},
    {"WateringCanTipped", PlaceholderArt::Shape::TippedCan, Engine::Color(0.3f, 0.55f, 0.75f)},
};

inline constexpr ElementPicture kPictures[] = {{.pieceId = "wc", .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"WateringCan", "wc", "Watering cans", "A watering can stays put until one hit is left, then it falls."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::WateringCanLooks
