#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::CoinLooks {

inline constexpr ElementLook kLooks[] = {
    {"coin", PlaceholderArt::Shape::Circle, Engine::Color(0.95f, 0.78f, 0.2f), "$",
     Engine::Color(0.45f, 0.3f, 0.05f)},
};

inline constexpr ElementCard kCards[] = {
    {"Coin", "coin", "Coins", "Clear pieces next to a coin to pick it up."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::CoinLooks
