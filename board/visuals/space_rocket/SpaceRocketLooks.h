#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::SpaceRocketLooks {

inline constexpr ElementLook kLooks[] = {
    // Both rockets point the way they fly, with no letter: turned on their side a letter could not
    // be read. The gathering one carries the empty tube of its gauge from the start, as it fills
    // instead of being hit.
    {"srk", PlaceholderArt::Shape::SpaceRocket, Engine::Color(0.85f, 0.85f, 0.92f)},
    {"srg", PlaceholderArt::Shape::SpaceRocket, Engine::Color(0.75f, 0.8f, 0.95f)},
    {"SpaceRocketGaugeTube", PlaceholderArt::Shape::Slot, Engine::Color(0.3f, 0.42f, 0.55f)},
};

// The gauge's tube along the gathering rocket's middle, on the lying picture: its middle third is
// the tube, so that one size gives its length along the rocket and its width across.
inline std::vector<PlaceholderArt::PicturePart> GatheringRocketPicture() {
    return {{PlaceholderArt::LookOf("srg")},
            {PlaceholderArt::LookOf("SpaceRocketGaugeTube"), 0.0f, 0.0f, 0.6f}};
}

// Lying, as their levels place them, nose to the right.
inline constexpr ElementPicture kPictures[] = {
    {.pieceId = "srk", .cellsWide = 2}, {.pieceId = "srg", .parts = &GatheringRocketPicture, .cellsWide = 2}};

inline constexpr ElementCard kCards[] = {
    {"SpaceRocket", "srk", "Space rockets",
     "Hit a space rocket: it blasts off and clears the line it points at."},
    {"GatheringSpaceRocket", "srg", "Rocket gatherers",
     "Fill a rocket gatherer with pieces and it blasts off."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::SpaceRocketLooks
