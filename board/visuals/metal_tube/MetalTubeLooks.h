#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::MetalTubeLooks {

inline constexpr ElementLook kLooks[] = {
    {"MetalTube", PlaceholderArt::Shape::Ring, Engine::Color(0.38f, 0.41f, 0.47f), "T"},
};

inline constexpr ElementCard kCards[] = {
    {"MetalTube", "MetalTube", "Metal tubes",
     "Each hit on a tube takes off its end piece: clear the whole tube."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::MetalTubeLooks
