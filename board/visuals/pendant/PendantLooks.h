#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::PendantLooks {

inline constexpr ElementLook kLooks[] = {
    {"Pendant", PlaceholderArt::Shape::Ring, Engine::Color(0.85f, 0.7f, 0.2f), "P", Engine::Color::black},
    // The clod of dirt over each of a pendant's gems until its first hit.
    {"PendantDirt", PlaceholderArt::Shape::Circle, Engine::Color(0.45f, 0.32f, 0.18f), "~",
     Engine::Color::white},
    {"PendantGem", PlaceholderArt::Shape::Diamond, Engine::Color(0.3f, 0.85f, 0.5f), "g",
     Engine::Color::black},
};

// Where its gems (at plus and minus the x) and their dirt stand on its cell, as fractions of the
// cell, for its board view and its card alike.
inline constexpr float kPendantGemX = 0.22f;
inline constexpr float kPendantGemY = -0.15f;
inline constexpr float kPendantGemSize = 0.35f;
inline constexpr float kPendantDirtSize = 0.3f;

// The pendant with its two gems under their dirt.
inline std::vector<PlaceholderArt::PicturePart> PendantPicture() {
    namespace Art = PlaceholderArt;
    std::vector<Art::PicturePart> parts{{Art::LookOf("Pendant")}};
    for (const float x : {-kPendantGemX, kPendantGemX}) {
        parts.push_back({Art::LookOf("PendantGem"), x, kPendantGemY, kPendantGemSize});
        parts.push_back({Art::LookOf("PendantDirt"), x, kPendantGemY, kPendantDirtSize});
    }
    return parts;
}

inline constexpr ElementPicture kPictures[] = {{.pieceId = "Pendant", .parts = &PendantPicture}};

inline constexpr ElementCard kCards[] = {
    {"Pendant", "Pendant", "Pendants", "Hit a pendant once: it drops two gems, clear both to collect it."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::PendantLooks
