#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::ContiguousBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    {"cb", PlaceholderArt::Shape::Ring, Engine::Color(0.5f, 0.5f, 0.55f), "&"},
};

inline constexpr ElementCard kCards[] = {
    {"ChainLink", "cb", "Chains", "Each hit breaks a link: a chain falls when all its links are broken."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::ContiguousBlockerLooks
