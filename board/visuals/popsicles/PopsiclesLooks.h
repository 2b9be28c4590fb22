#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::PopsiclesLooks {

inline constexpr ElementLook kLooks[] = {
    // Closed under its lid; open, it shows the treats it still holds.
    {"pop", PlaceholderArt::Shape::Capsule, Engine::Color(0.95f, 0.55f, 0.75f), "P", Engine::Color::white},
    {"PopsicleOpen", PlaceholderArt::Shape::Circle, Engine::Color(0.98f, 0.7f, 0.82f), "P3",
     Engine::Color(0.45f, 0.1f, 0.3f)},
    // The cold mist round a popsicle still closed.
    {"PopsicleMist", PlaceholderArt::Shape::Ring, Engine::Color(0.85f, 0.95f, 1.0f, 0.5f), "",
     Engine::Color::white},
};

// Closed, in its mist.
inline std::vector<PlaceholderArt::PicturePart> PopsiclePicture() {
    return {{PlaceholderArt::LookOf("PopsicleMist"), 0.0f, 0.0f, 1.0f}, {PlaceholderArt::LookOf("pop")}};
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "pop", .parts = &PopsiclePicture}};

inline constexpr ElementCard kCards[] = {
    {"Popsicle", "pop", "Popsicles", "A power piece opens a popsicle; then each hit takes one treat out."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::PopsiclesLooks
