#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::PieceCompartmentLooks {

inline constexpr ElementLook kLooks[] = {
    // Two doors with no letter: a letter beside its count ("K1") ran together; the badge counts.
    {"Compartment", PlaceholderArt::Shape::Doors, Engine::Color(0.4f, 0.45f, 0.6f)},
};

// With the bomb it holds in the corner where the board shows it, opposite its hits.
inline std::vector<PlaceholderArt::PicturePart> CompartmentPicture() {
    return {{PlaceholderArt::LookOf("Compartment")},
            {PlaceholderArt::LookOf("b"), -PlaceholderArt::kHitsLeftBadgeX, -PlaceholderArt::kHitsLeftBadgeY,
             PlaceholderArt::kHitsLeftBadgeSize}};
}

inline constexpr ElementPicture kPictures[] = {
    {.pieceId = "Compartment", .parts = &CompartmentPicture, .hitsLeftBadge = 2}};

inline constexpr ElementCard kCards[] = {
    {"Compartment", "Compartment", "Compartments",
     "Break a compartment open and it gives you the piece inside."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::PieceCompartmentLooks
