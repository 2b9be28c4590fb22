#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

#include <cstddef>

namespace BoardEngine::MegaMultiColorBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    {"mmcb", PlaceholderArt::Shape::Square, Engine::Color(0.45f, 0.3f, 0.55f), "MM",
     Engine::Color(1.0f, 0.9f, 0.5f)},
};

// The items: the frame they stand in over its box (its height from the box's centre and its scale,
// in cells) and the size of one. The frame's rows reach from 0.8 below it to 0.09 above and its
// rows of three 0.5 to either side: at this scale and height every item stays inside the box's two
// cells, where at 1.6 the bottom row and the ends of the rows of three stood over the cells around.
inline constexpr float kBigLockItemsY = 0.45f;
inline constexpr float kBigLockItemsScale = 1.35f;
inline constexpr float kBigLockItemSize = 0.42f;

// The box with four items in two rows, in colours the levels use.
inline std::vector<PlaceholderArt::PicturePart> BigColourLockPicture() {
    namespace Art = PlaceholderArt;
    std::vector<Art::PicturePart> parts{{Art::LookOf("mmcb")}};
    const MatchColors items[] = {MatchColors::Red, MatchColors::Blue, MatchColors::Yellow,
                                 MatchColors::Purple};
    for (std::size_t i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -0.3f : 0.3f) * kBigLockItemsScale / 2.0f;
        const float y = (kBigLockItemsY + (i < 2 ? -0.66f : 0.09f) * kBigLockItemsScale) / 2.0f;
        parts.push_back({Art::ColourPartLook(items[i], Art::Shape::Diamond), x, y,
                         kBigLockItemSize * kBigLockItemsScale / 2.0f});
    }
    return parts;
}

inline constexpr ElementPicture kPictures[] = {
    {.pieceId = "mmcb", .parts = &BigColourLockPicture, .cellsWide = 2, .cellsHigh = 2}};

inline constexpr ElementCard kCards[] = {
    {"MegaMultiColourBlocker", "mmcb", "Big colour locks",
     "Clear any colour a big colour lock holds next to it: each clear takes one item."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::MegaMultiColorBlockerLooks
