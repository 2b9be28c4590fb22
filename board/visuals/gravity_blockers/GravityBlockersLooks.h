#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::GravityBlockersLooks {

inline constexpr ElementLook kLooks[] = {
    // Neither may read as a rocket, a capsule lettered "H": the cocoon a disc bound in threads,
    // the colour block a thick square rim.
    {"gbc", PlaceholderArt::Shape::Bound, Engine::Color(0.82f, 0.78f, 0.66f)},
    {"gb1", PlaceholderArt::Shape::Diamond, Engine::Color(0.5f, 0.45f, 0.4f), "1"},
    // Blue, a colour its first levels give it. Its colour is a rim set in a slate stone: a block of
    // its colour all over read as a colour piece beside pieces of that colour, which it never joins.
    {"cgb", PlaceholderArt::Shape::Block, Engine::Color(0.16f, 0.4f, 0.92f)},
    {"ColouredBlockStone", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.3f, 0.32f, 0.38f)},
};

inline constexpr float kColouredBlockRimSize = 0.66f;

inline std::vector<PlaceholderArt::PicturePart> ColouredBlockPicture() {
    return {{PlaceholderArt::LookOf("ColouredBlockStone")},
            {PlaceholderArt::LookOf("cgb"), 0.0f, 0.0f, kColouredBlockRimSize}};
}

// A badge counts its hits left.
inline constexpr ElementPicture kPictures[] = {
    {.pieceId = "cgb", .parts = &ColouredBlockPicture, .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"Pebble", "gb1", "Pebbles", "Pebbles fall with the pieces: one hit next to a pebble breaks it."},
    {"Cocoon", "gbc", "Cocoons",
     "A cocoon takes the colour of its first hit: then only that colour hurts it."},
    {"ColouredBlock", "cgb", "Colour blocks",
     "A colour block falls with the pieces and takes three hits of any colour."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::GravityBlockersLooks
