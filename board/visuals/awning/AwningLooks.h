#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::AwningLooks {

inline constexpr ElementLook kLooks[] = {
    {"Awning", PlaceholderArt::Shape::Capsule, Engine::Color(0.85f, 0.25f, 0.25f), "A",
     Engine::Color(0.97f, 0.93f, 0.8f)},
};

inline constexpr ElementCard kCards[] = {
    {"Awning", "Awning", "Awnings", "Each hit on an awning rolls up its last part: roll it all away."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::AwningLooks
