#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::AwningLooks {

inline constexpr ElementLook kLooks[] = {
    // Its reel a striped roll with no letter: an "A" on a capsule read as a rocket's "H".
    {"Awning", PlaceholderArt::Shape::Roll, Engine::Color(0.85f, 0.25f, 0.25f)},
};

inline constexpr ElementCard kCards[] = {
    {"Awning", "Awning", "Awnings", "Each hit on an awning rolls up its last part: roll it all away."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::AwningLooks
