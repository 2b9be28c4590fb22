/*
 * Lists how the frog, its stop and its snare are drawn as simple shapes, with a short description
 * of each, and offers both lists through one entry.
 */
#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::FrogLooks {

inline constexpr ElementLook kLooks[] = {
    {"frg", PlaceholderArt::Shape::Circle, Engine::Color(0.35f, 0.75f, 0.3f), "f", Engine::Color::black},
    {"fbe", PlaceholderArt::Shape::Frame, Engine::Color(0.3f, 0.75f, 0.3f), "-",
     Engine::Color(0.15f, 0.4f, 0.15f)},
    {"fbl", PlaceholderArt::Shape::Ring, Engine::Color(0.4f, 0.6f, 0.25f), "#"},
};

// The second string of a card repeats the id of a look above, as "frg" does for "Frog", so an id
// has to change in both lists.
inline constexpr ElementCard kCards[] = {
    {"Frog", "frg", "Frogs",
     "Clear pieces next to a frog to collect it; after every move it hops up past the piece above it."},
    {"FrogStop", "fbe", "Frog stops", "A frog cannot hop into a frog stop."},
    {"FrogSnare", "fbl", "Frog snares", "A frog in a snare cannot hop out: one hit breaks it."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .cards = kCards};

} // namespace BoardEngine::FrogLooks
