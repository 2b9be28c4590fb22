#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::PowerPieceLooks {

// The power pieces and the propeller's seeker, whose templates are this folder's (PowerPieceTemplates);
// each power piece's card shows before its first level and when one is made in play.
inline constexpr ElementLook kLooks[] = {
    {"h", PlaceholderArt::Shape::Capsule, Engine::Color(0.45f, 0.5f, 0.58f), "H"},
    {"b", PlaceholderArt::Shape::Circle, Engine::Color(0.12f, 0.12f, 0.14f), "B"},
    {"m", PlaceholderArt::Shape::Diamond, Engine::Color(0.95f, 0.95f, 0.98f), "M",
     Engine::Color(0.5f, 0.1f, 0.6f)},
    {"p", PlaceholderArt::Shape::Cross, Engine::Color(0.1f, 0.65f, 0.62f), "P"},
    {"PropellerSeeker", PlaceholderArt::Shape::Cross, Engine::Color(0.3f, 0.85f, 0.8f), "S",
     Engine::Color::black},
};

// The rocket both ways a level places it, lying and standing: its card says it fires along the way it
// points.
inline std::vector<PlaceholderArt::PicturePart> RocketPicture() {
    PlaceholderArt::PieceLook standing = PlaceholderArt::LookOf("h");
    standing.shape = PlaceholderArt::Shape::UprightCapsule;
    return {{PlaceholderArt::LookOf("h"), -0.24f, 0.0f, 0.55f}, {standing, 0.3f, 0.0f, 0.55f}};
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "h", .parts = &RocketPicture}};

inline constexpr ElementCard kCards[] = {
    {.name = "Rocket",
     .pieceId = "h",
     .title = "Rockets",
     .content = "Tap a rocket to clear the whole row or column it points along.",
     .midLevel = true},
    {.name = "Bomb",
     .pieceId = "b",
     .title = "Bombs",
     .content = "Tap a bomb to clear everything around it.",
     .midLevel = true},
    {.name = "Prism",
     .pieceId = "m",
     .title = "Prisms",
     .content = "Tap a prism to clear every piece of one colour.",
     .midLevel = true},
    {.name = "Propeller",
     .pieceId = "p",
     .title = "Propellers",
     .content = "Tap a propeller to send it flying to a goal.",
     .midLevel = true},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::PowerPieceLooks
