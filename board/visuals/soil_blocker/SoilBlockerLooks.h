#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

#include <string>

namespace BoardEngine::SoilBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    // The tile as the board draws it, lettered nowhere: its goal icon and the pieces flying to
    // the goal draw this look.
    {"csb", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.45f, 0.3f, 0.2f)},
};

// A soil tile (square where it joins its neighbours), and the mark in its corner that counts its hits,
// where that stands and its size.
inline PlaceholderArt::PieceLook SoilTileLook(bool joined) {
    return {joined ? PlaceholderArt::Shape::Square : PlaceholderArt::Shape::RoundedSquare,
            Engine::Color(0.45f, 0.3f, 0.2f), "", Engine::Color::white};
}
inline PlaceholderArt::PieceLook SoilHitsLook(int left) {
    return {PlaceholderArt::Shape::Circle, Engine::Color(0.9f, 0.8f, 0.6f), std::to_string(left),
            Engine::Color::black};
}
inline constexpr float kSoilHitsX = 0.3f;
inline constexpr float kSoilHitsY = -0.3f;
inline constexpr float kSoilHitsSize = 0.35f;

// A patch of one, with its count in the corner.
inline std::vector<PlaceholderArt::PicturePart> SoilPicture() {
    return {{SoilTileLook(false)}, {SoilHitsLook(1), kSoilHitsX, kSoilHitsY, kSoilHitsSize}};
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "csb", .parts = &SoilPicture}};

inline constexpr ElementCard kCards[] = {
    {"Soil", "csb", "Soil", "One hit on soil and its whole patch crumbles away."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::SoilBlockerLooks
