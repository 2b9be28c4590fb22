#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::DelayedDeathLooks {

inline constexpr ElementLook kLooks[] = {
    {"Vase", PlaceholderArt::Shape::Capsule, Engine::Color(0.75f, 0.45f, 0.55f), "V"},
};

// Its hits left in the badge: a letter and a number on its narrow body ran together.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "Vase", .hitsLeftBadge = 2}};

inline constexpr ElementCard kCards[] = {
    {"Vase", "Vase", "Vases", "A vase takes two hits, then shatters after a moment."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::DelayedDeathLooks
