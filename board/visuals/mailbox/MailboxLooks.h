#pragma once

#include "board/visuals/placeholder_art/ElementLooksEntry.h"

namespace BoardEngine::MailboxLooks {

inline constexpr ElementLook kLooks[] = {
    {"Mailbox", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.2f, 0.35f, 0.8f), "@"},
    {"Cooler", PlaceholderArt::Shape::RoundedSquare, Engine::Color(0.6f, 0.85f, 0.9f), "C",
     Engine::Color::black},
};

// A badge counts its hits left.
inline constexpr ElementPicture kPictures[] = {{.pieceId = "Mailbox", .hitsLeftBadge = 3}};

inline constexpr ElementCard kCards[] = {
    {"Mailbox", "Mailbox", "Mailboxes", "Every hit on a mailbox counts for its goal."},
    {"Cooler", "Cooler", "Coolers", "A power piece opens a cooler; then each hit takes one item out."},
};

// Its looks and cards among the board's, which the build finds in this header.
inline constexpr ElementLooks Entry{.looks = kLooks, .pictures = kPictures, .cards = kCards};

} // namespace BoardEngine::MailboxLooks
