#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::DelayedDeathLooks {

inline constexpr ElementLook kLooks[] = {
    {"Vase", PlaceholderArt::Shape::Capsule, Engine::Color(0.75f, 0.45f, 0.55f), "V"},
};

inline constexpr ElementCard kCards[] = {
    {"Vase", "Vase", "Vases", "A vase takes two hits, then shatters after a moment."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::DelayedDeathLooks
