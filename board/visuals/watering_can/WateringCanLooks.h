#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::WateringCanLooks {

inline constexpr ElementLook kLooks[] = {
    {"wc", PlaceholderArt::Shape::Triangle, Engine::Color(0.35f, 0.65f, 0.85f), "W"},
};

inline constexpr ElementPicture kPictures[] = {{.pieceId = "wc", .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"WateringCan", "wc", "Watering cans", "A watering can stays put until one hit is left, then it falls."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::WateringCanLooks
