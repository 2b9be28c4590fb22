#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::ExplosiveBlockerLooks {

inline constexpr ElementLook kLooks[] = {
    {"exb", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.85f, 0.2f, 0.15f), "X"},
    // A steel-blue frame round its cell, drawn over the piece on it; no sign in its middle, where it
    // would cover the block's.
    {"exs", PlaceholderArt::Shape::Frame, Engine::Color(0.25f, 0.5f, 0.95f)},
};

// The shield as its first level places it: its frame over an explosive block.
inline std::vector<PlaceholderArt::PicturePart> ShieldPicture() {
    return {{PlaceholderArt::LookOf("exb")}, {PlaceholderArt::LookOf("exs")}};
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "exs", .parts = &ShieldPicture}};

inline constexpr ElementCard kCards[] = {
    {"ExplosiveBlocker", "exb", "Explosive blocks",
     "One hit sets it off: it blasts the eight cells around it."},
    // By the shield's rule a blast's hit still reaches its cell and sets off a block standing there:
    // the card says what the shield keeps off and must not promise that the block stays.
    {"BlastShield", "exs", "Blast shields",
     "A shield stops a chain from priming the block on it: the block goes off only once a hit reaches "
     "its cell, and a blast next to it still does."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::ExplosiveBlockerLooks
