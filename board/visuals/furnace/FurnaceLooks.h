#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

#include <string>

namespace BoardEngine::FurnaceLooks {

inline constexpr ElementLook kLooks[] = {
    // Its letter full, and the hits it has left once below: a level may start it on fewer, and
    // the goal claims no count.
    {"Furnace", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.55f, 0.25f, 0.15f), "F",
     Engine::Color(1.0f, 0.8f, 0.3f)},
    {"Fireball", PlaceholderArt::Shape::Circle, Engine::Color(1.0f, 0.5f, 0.1f), "*", Engine::Color::black},
};

// As its first level places it, three hits below its full count: the board shows "F3", and the
// card's countdown is that count.
inline constexpr int kFirstLevelHits = 3;
inline std::vector<PlaceholderArt::PicturePart> FurnacePicture() {
    PlaceholderArt::PieceLook look = PlaceholderArt::LookOf("Furnace");
    look.glyph += std::to_string(kFirstLevelHits);
    return {{look}};
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "Furnace", .parts = &FurnacePicture}};

inline constexpr ElementCard kCards[] = {
    {"Furnace", "Furnace", "Furnaces",
     "A furnace counts down its hits: at zero it breaks and fires fireballs at the board."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::FurnaceLooks
