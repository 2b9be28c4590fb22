/*
 * Holds the placeholder looks and the introduction cards of the bubble, the bubble blower and the
 * soap bucket as constant tables, which Entry joins for the board.
 */
#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::BubblesLooks {

// The ids "c" and "Bubble" carry equal looks, so a change to one has to be made to the other.
inline constexpr ElementLook kLooks[] = {
    {"c", PlaceholderArt::Shape::Ring, Engine::Color(0.6f, 0.85f, 0.98f), "O",
     Engine::Color(0.1f, 0.3f, 0.5f)},
    {"Bubble", PlaceholderArt::Shape::Ring, Engine::Color(0.6f, 0.85f, 0.98f), "O",
     Engine::Color(0.1f, 0.3f, 0.5f)},
    {"BubbleBlower", PlaceholderArt::Shape::Ring, Engine::Color(0.15f, 0.45f, 0.75f), "*"},
    {"SoapBucket", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.55f, 0.8f, 0.95f), "u",
     Engine::Color(0.1f, 0.3f, 0.5f)},
};

// The second string of each card is an id from kLooks; "Bubble" uses "c".
inline constexpr ElementCard kCards[] = {
    {"Bubble", "c", "Bubbles", "Clear pieces next to a bubble to pop it."},
    {"BubbleBlower", "BubbleBlower", "Bubble blowers",
     "Break a bubble blower and bubbles cover the pieces around it."},
    {"SoapBucket", "SoapBucket", "Soap buckets",
     "Break a soap bucket and bubbles cover every cell around it."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::BubblesLooks
