#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::RaspberryLooks {

inline constexpr ElementLook kLooks[] = {
    {"mbx", PlaceholderArt::Shape::Diamond, Engine::Color(0.8f, 0.15f, 0.35f), "*"},
};

// A badge counts its hits left.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "mbx", .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"Raspberry", "mbx", "Raspberries", "A burst raspberry splashes mud over pieces of the board."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::RaspberryLooks
