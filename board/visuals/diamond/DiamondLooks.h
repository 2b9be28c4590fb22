#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::DiamondLooks {

inline constexpr ElementLook kLooks[] = {
    // The diamond, and the hard cover it stands under until a power piece cracks it.
    {"Diamond", PlaceholderArt::Shape::Diamond, Engine::Color(0.35f, 0.85f, 1.0f), "D", Engine::Color::white},
    {"DiamondCover", PlaceholderArt::Shape::Square, Engine::Color(0.55f, 0.55f, 0.6f), "D",
     Engine::Color(0.2f, 0.8f, 0.95f)},
    // Cracked by a power piece: now any hit opens it.
    {"DiamondCoverCracked", PlaceholderArt::Shape::Frame, Engine::Color(0.55f, 0.55f, 0.6f), "D",
     Engine::Color(0.2f, 0.8f, 0.95f)},
};

// Under its cover, as the levels place it.
inline std::vector<PlaceholderArt::PicturePart> DiamondPicture() {
    return {{PlaceholderArt::LookOf("DiamondCover")}};
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "Diamond", .parts = &DiamondPicture}};

inline constexpr ElementCard kCards[] = {
    {"Diamond", "Diamond", "Diamonds",
     "Three hits break a diamond: the first must come from a rocket, a bomb or a prism."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::DiamondLooks
