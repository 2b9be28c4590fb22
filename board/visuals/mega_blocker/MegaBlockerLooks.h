#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::MegaBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    {"Crate", PlaceholderArt::Shape::Square, Engine::Color(0.8f, 0.62f, 0.35f), "C", Engine::Color::black},
    // The supply crate on the board: its body and the mark of the goods left in it.
    {"CrateBase", PlaceholderArt::Shape::Square, Engine::Color(0.6f, 0.42f, 0.22f), "", Engine::Color::white},
    {"CrateCount", PlaceholderArt::Shape::Diamond, Engine::Color(0.95f, 0.8f, 0.35f), "C",
     Engine::Color(0.35f, 0.2f, 0.05f)},
    {"BigBlock", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.45f, 0.45f, 0.5f), "BB",
     Engine::Color(0.9f, 0.9f, 1.0f)},
};

// The supply crate full, its three goods left; the big block at its full size.
inline std::vector<PlaceholderArt::PicturePart> CratePicture() {
    return {{PlaceholderArt::LookOf("CrateBase")}, {PlaceholderArt::LookOf("CrateCount"), 0.0f, 0.0f, 0.48f}};
}

inline constexpr ElementPicture kPictures[] = {
    {.pieceId = "Crate", .parts = &CratePicture, .hitsLeftBadge = 3},
    {.pieceId = "BigBlock", .cellsWide = 3, .cellsHigh = 2, .hitsLeftBadge = 3},
};

inline constexpr ElementCard kCards[] = {
    {"BigBlock", "BigBlock", "Big blocks", "A big block covers several cells and takes three hits."},
    {"SupplyCrate", "Crate", "Supply crates",
     "Every hit next to a supply crate knocks out one of its three goods."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::MegaBlockerLooks
