#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

#include <utility>

namespace BoardEngine::MultiColorBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    // The colour lock is a green flower with a seed, a petal per colour it still holds.
    {"mcb", PlaceholderArt::Shape::Circle, Engine::Color(0.3f, 0.55f, 0.25f), "", Engine::Color::white},
    {"MultiColorSeed", PlaceholderArt::Shape::Circle, Engine::Color(0.55f, 0.35f, 0.15f), "",
     Engine::Color::white},
};

// The seed and the petals, as fractions of its cell.
inline constexpr float kColourLockSeedSize = 0.4f;
inline constexpr float kColourLockPetalRing = 0.3f;
inline constexpr float kColourLockPetalSize = 0.38f;

// The flower as the levels place it, in colours the levels use: a red petal above its seed and a
// blue one below.
inline std::vector<PlaceholderArt::PicturePart> ColourLockPicture() {
    namespace Art = PlaceholderArt;
    std::vector<Art::PicturePart> parts{{Art::LookOf("mcb")},
                                        {Art::LookOf("MultiColorSeed"), 0.0f, 0.0f, kColourLockSeedSize}};
    for (const auto& [colours, y] : {std::pair{MatchColors::Red, kColourLockPetalRing},
                                     std::pair{MatchColors::Blue, -kColourLockPetalRing}})
        parts.push_back({Art::ColourPartLook(colours, Art::Shape::Circle), 0.0f, y, kColourLockPetalSize});
    return parts;
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "mcb", .parts = &ColourLockPicture}};

inline constexpr ElementCard kCards[] = {
    {"MultiColourBlocker", "mcb", "Colour locks",
     "Clear each of its colours next to a colour lock to open it."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::MultiColorBlockerLooks
