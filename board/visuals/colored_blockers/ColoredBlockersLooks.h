#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::ColoredBlockersLooks {

inline constexpr ElementLook kLooks[] = {
    {"Acorn", PlaceholderArt::Shape::Circle, Engine::Color(0.55f, 0.35f, 0.15f), "A"},
    // The gem red and the ring blue, colours their first levels give them.
    {"clb", PlaceholderArt::Shape::Diamond, Engine::Color(0.86f, 0.16f, 0.16f), "#"},
    {"cpb", PlaceholderArt::Shape::Ring, Engine::Color(0.16f, 0.4f, 0.92f), "o"},
    {"MegaAcorn", PlaceholderArt::Shape::Circle, Engine::Color(0.42f, 0.25f, 0.1f), "AA"},
};

// A badge counts the colour gem's hits left.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "clb", .hitsLeftBadge = 2}};

inline constexpr ElementCard kCards[] = {
    {"Acorn", "Acorn", "Acorns", "Clear the pieces below an acorn: it is collected at the bottom."},
    {"MegaAcorn", "MegaAcorn", "Big acorns", "A big acorn falls like an acorn: bring it to the bottom."},
    {"ColouredRing", "cpb", "Colour rings", "Clear pieces of any colour next to a colour ring to break it."},
    {"ColouredGem", "clb", "Colour gems", "A colour gem takes two hits next to it, of any colour."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::ColoredBlockersLooks
