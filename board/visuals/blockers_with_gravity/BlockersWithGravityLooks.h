#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::BlockersWithGravityLooks {

// Every falling blocker counts its hits left one way, in white pips along its foot; a letter
// beside a number read as a count of its own.
inline constexpr ElementLook kLooks[] = {
    {"hgb", PlaceholderArt::Shape::Square, Engine::Color(0.71f, 0.71f, 0.78f), ""},
    {"gb2", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.3f, 0.6f, 0.35f), "G"},
    {"gb3", PlaceholderArt::Shape::Triangle, Engine::Color(0.6f, 0.4f, 0.75f), "G"},
    {"gb4", PlaceholderArt::Shape::Capsule, Engine::Color(0.75f, 0.5f, 0.25f), "G"},
};

// Where the i-th of `count` pips stands on the blocker, in cells from its centre, and its size.
inline constexpr float kPipY = -0.32f;
inline constexpr float kPipSize = 0.2f;
constexpr float PipX(int i, int count) {
    return (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * 0.22f;
}
inline PlaceholderArt::PieceLook PipLook() {
    return {PlaceholderArt::Shape::Circle, Engine::Color(1.0f, 1.0f, 1.0f), "", Engine::Color::white};
}

// Their cards count in the pips their pieces count in, full.
template <int Count> std::vector<PlaceholderArt::PicturePart> WithPips(const char* id) {
    std::vector<PlaceholderArt::PicturePart> parts{{PlaceholderArt::LookOf(id)}};
    for (int i = 0; i < Count; ++i)
        parts.push_back({PipLook(), PipX(i, Count), kPipY, kPipSize});
    return parts;
}

inline constexpr ElementPicture kPictures[] = {
    {.pieceId = "hgb", .parts = [] { return WithPips<3>("hgb"); }},
    {.pieceId = "gb2", .parts = [] { return WithPips<2>("gb2"); }},
    {.pieceId = "gb3", .parts = [] { return WithPips<3>("gb3"); }},
    {.pieceId = "gb4", .parts = [] { return WithPips<4>("gb4"); }},
};

inline constexpr ElementCard kCards[] = {
    {"FallingCrate", "gb2", "Falling crates", "A falling crate drops with the pieces and takes two hits."},
    {"FallingBundle", "gb3", "Falling bundles",
     "A falling bundle drops with the pieces and takes three hits."},
    {"FallingBarrel", "gb4", "Falling barrels",
     "A falling barrel drops with the pieces and takes four hits."},
    {"FallingStone", "hgb", "Falling stones", "A falling stone drops with the pieces and takes three hits."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::BlockersWithGravityLooks
