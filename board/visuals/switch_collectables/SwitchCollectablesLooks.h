#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::SwitchCollectablesLooks {

inline constexpr ElementLook kLooks[] = {
    // The lantern's flower over its green base: lit, lit on its last move, and out.
    {"Lantern", PlaceholderArt::Shape::Diamond, Engine::Color(0.95f, 0.75f, 0.3f), "*", Engine::Color::white},
    {"LanternLastTurn", PlaceholderArt::Shape::Diamond, Engine::Color(0.95f, 0.75f, 0.3f), "1",
     Engine::Color(0.45f, 0.2f, 0.05f)},
    {"LanternUnlit", PlaceholderArt::Shape::Cross, Engine::Color(0.35f, 0.38f, 0.42f), "",
     Engine::Color::white},
    {"LanternBase", PlaceholderArt::Shape::Circle, Engine::Color(0.3f, 0.55f, 0.3f), "",
     Engine::Color::white},
};

// The lantern lit over its base.
inline std::vector<PlaceholderArt::PicturePart> LanternPicture() {
    return {{PlaceholderArt::LookOf("LanternBase")}, {PlaceholderArt::LookOf("Lantern")}};
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "Lantern", .parts = &LanternPicture}};

inline constexpr ElementCard kCards[] = {
    // The lanterns take turns by themselves: a player waiting on an unlit one learns it will light.
    {"Lantern", "Lantern", "Lanterns",
     "Hit a lantern while it is lit. Lanterns take turns: each stays lit for three moves, then "
     "others light up by themselves."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::SwitchCollectablesLooks
