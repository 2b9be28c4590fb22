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

// The pendant with its two gems under their dirt.
inline std::vector<PlaceholderArt::PicturePart> PendantPicture() {
    namespace Art = PlaceholderArt;
    std::vector<Art::PicturePart> parts{{Art::LookOf("Pendant")}};
    for (const float x : {-Art::kPendantGemX, Art::kPendantGemX}) {
        parts.push_back({Art::LookOf("PendantGem"), x, Art::kPendantGemY, Art::kPendantGemSize});
        parts.push_back({Art::LookOf("PendantDirt"), x, Art::kPendantGemY, Art::kPendantDirtSize});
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
