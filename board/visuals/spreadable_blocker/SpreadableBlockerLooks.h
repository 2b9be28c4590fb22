#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::SpreadableBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    {"sbl", PlaceholderArt::Shape::Cross, Engine::Color(0.35f, 0.6f, 0.2f), "S",
     Engine::Color(0.95f, 1.0f, 0.8f)},
    {"sbk", PlaceholderArt::Shape::Frame, Engine::Color(0.85f, 0.85f, 0.85f), "x",
     Engine::Color(0.45f, 0.45f, 0.45f)},
};

inline constexpr ElementCard kCards[] = {
    {"SpreadingBlocker", "sbl", "Spreading moss",
     "From the third move on, each move that does not hit the moss lets it spread to a piece."},
    {"SpreadGuard", "sbk", "Spread guards", "A spread guard keeps moss out of its cell."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::SpreadableBlockerLooks
