#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::SpaceRocketLooks {

inline constexpr ElementLook kLooks[] = {
    // Both rockets point the way they fly; the gathering one is lettered apart, as it fills
    // instead of being hit.
    {"srk", PlaceholderArt::Shape::Triangle, Engine::Color(0.85f, 0.85f, 0.92f), "SR",
     Engine::Color(0.2f, 0.25f, 0.5f)},
    {"srg", PlaceholderArt::Shape::Triangle, Engine::Color(0.75f, 0.8f, 0.95f), "RG",
     Engine::Color(0.2f, 0.25f, 0.5f)},
};

// Standing on their tail.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "srk", .cellsHigh = 2},
                                               {.pieceId = "srg", .cellsHigh = 2}};

inline constexpr ElementCard kCards[] = {
    {"SpaceRocket", "srk", "Space rockets",
     "Hit a space rocket: it blasts off and clears the line it points at."},
    {"GatheringSpaceRocket", "srg", "Rocket gatherers",
     "Fill a rocket gatherer with pieces and it blasts off."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::SpaceRocketLooks
