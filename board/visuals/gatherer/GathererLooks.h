#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::GathererLooks {

inline constexpr ElementLook kLooks[] = {
    {"gth", PlaceholderArt::Shape::Diamond, Engine::Color(0.7f, 0.55f, 0.85f), "10", Engine::Color::black},
    // A colour gatherer wears its colour (red, as the levels place it) and counts the pieces it
    // still takes, as the gatherer does.
    {"gthc", PlaceholderArt::Shape::Diamond, Engine::Color(0.86f, 0.16f, 0.16f), "6", Engine::Color::white},
    {"gbl", PlaceholderArt::Shape::Square, Engine::Color(0.45f, 0.35f, 0.5f), "="},
};

inline constexpr ElementCard kCards[] = {
    {"Gatherer", "gth", "Gatherers", "A gatherer collects the pieces you clear until it is full."},
    {"ColourGatherer", "gthc", "Colour gatherers",
     "A colour gatherer fills up with the pieces of its colour you clear."},
    {"GathererLid", "gbl", "Gatherer lids", "A lid keeps a gatherer from filling: one hit lifts it."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::GathererLooks
