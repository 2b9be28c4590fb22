#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

#include <string>

namespace BoardEngine::PouchLooks {

inline constexpr ElementLook kLooks[] = {
    // Its resting look, for the goal panel's icon; its view draws a look per hit point.
    {"pch", PlaceholderArt::Shape::Circle, Engine::Color(0.6f, 0.4f, 0.75f), "$"},
};

// The pouch at each count of hits it has left: darker as it wears down; the coin sign says what it
// is, the count how far it is.
inline PlaceholderArt::PieceLook PouchLook(int left) {
    const Engine::Color fill = kLooks[0].fill;
    const float f = 0.6f + 0.2f * static_cast<float>(left);
    return {PlaceholderArt::Shape::Circle, Engine::Color(fill.r * f, fill.g * f, fill.b * f, fill.a),
            "$" + std::to_string(left), Engine::Color::white};
}

// At its full count, its three hit points.
inline std::vector<PlaceholderArt::PicturePart> PouchPicture() {
    return {{PouchLook(3)}};
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "pch", .parts = &PouchPicture}};

inline constexpr ElementCard kCards[] = {
    {"Pouch", "pch", "Pouches", "A pouch falls with the pieces and takes three hits."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::PouchLooks
