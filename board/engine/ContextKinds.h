#pragma once

#include "platform/system/ContextKind.h"

namespace ContextKinds {

// What the board keeps in the engine context: its views' databases only, as a board's play reads
// nothing but what its maker hands it.
inline constexpr System::ContextKind Board[] = {
    {"board/visuals/assets/GameBoardAssets.cpp", "Caches", System::ContextKind::Kept::Context,
     "the board's settings, goal and piece-indicator databases, read once"},
};

} // namespace ContextKinds
