#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::DandelionDispenserLooks {

inline constexpr ElementLook kLooks[] = {
    {"Launcher", PlaceholderArt::Shape::Triangle, Engine::Color(0.85f, 0.4f, 0.1f), "L"},
    {"TopLauncher", PlaceholderArt::Shape::Triangle, Engine::Color(0.75f, 0.45f, 0.25f), "T"},
};

// A badge counts its hits left.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "Launcher", .hitsLeftBadge = 3},
                                               {.pieceId = "TopLauncher", .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"Launcher", "Launcher", "Launchers",
     "Three hits on a launcher and it turns pieces of the board into crates."},
    {"TopLauncher", "TopLauncher", "Top launchers",
     "Three hits on a top launcher and it turns top pieces into crates."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::DandelionDispenserLooks
