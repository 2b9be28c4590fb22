#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::AdjacentSwitchCollectableLooks {

inline constexpr ElementLook kLooks[] = {
    // The bird the goal counts, and the perch it sits on.
    {"Bird", PlaceholderArt::Shape::Circle, Engine::Color(0.95f, 0.6f, 0.7f), "b", Engine::Color::black},
    {"BirdPerch", PlaceholderArt::Shape::Diamond, Engine::Color(0.45f, 0.6f, 0.85f), "v",
     Engine::Color::white},
    {"BirdNet", PlaceholderArt::Shape::Cross, Engine::Color(0.5f, 0.4f, 0.3f), "x"},
};

// Where the bird sits on its perch, as fractions of the cell, for its board view and its card alike.
inline constexpr float kPerchedBirdY = 0.15f;
inline constexpr float kPerchedBirdSize = 0.55f;

// The bird on its perch.
inline std::vector<PlaceholderArt::PicturePart> BirdPicture() {
    namespace Art = PlaceholderArt;
    return {{Art::LookOf("BirdPerch")}, {Art::LookOf("Bird"), 0.0f, kPerchedBirdY, kPerchedBirdSize}};
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "Bird", .parts = &BirdPicture}};

inline constexpr ElementCard kCards[] = {
    {"BirdNet", "BirdNet", "Bird nets",
     "A bird cannot hop into or out of a net's cell: one hit tears the net open."},
    {"Bird", "Bird", "Birds", "A bird hops along its perch after every move: clear the spot it sits on."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::AdjacentSwitchCollectableLooks
