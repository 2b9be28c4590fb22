#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::SoilBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    {"csb", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.45f, 0.3f, 0.2f), "s"},
};

// A patch of one, with its count in the corner.
inline std::vector<PlaceholderArt::PicturePart> SoilPicture() {
    namespace Art = PlaceholderArt;
    return {{Art::SoilTileLook(false)},
            {Art::SoilHitsLook(1), Art::kSoilHitsX, Art::kSoilHitsY, Art::kSoilHitsSize}};
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "csb", .parts = &SoilPicture}};

inline constexpr ElementCard kCards[] = {
    {"Soil", "csb", "Soil", "One hit on soil and its whole patch crumbles away."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::SoilBlockerLooks
