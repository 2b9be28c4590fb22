#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::FlowerBedLooks {

inline constexpr ElementLook kLooks[] = {
    {"fbd", PlaceholderArt::Shape::Flower, Engine::Color(0.45f, 0.3f, 0.15f)},
};

// A flower bed in its colour, for its board view and its card alike: a flower of that colour, as are
// the flowers it sends to the pieces it turns.
inline PlaceholderArt::PieceLook FlowerBedLook(MatchColors colours) {
    return PlaceholderArt::ColourPartLook(colours, PlaceholderArt::Shape::Flower);
}

// In red, the colour its first level gives it.
inline std::vector<PlaceholderArt::PicturePart> FlowerBedPicture() {
    return {{FlowerBedLook(MatchColors::Red)}};
}

inline constexpr ElementPicture kPictures[] = {
    {.pieceId = "fbd", .parts = &FlowerBedPicture, .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"FlowerBed", "fbd", "Flower beds",
     "Three hits and a flower bed turns three pieces into pieces of its colour."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::FlowerBedLooks
