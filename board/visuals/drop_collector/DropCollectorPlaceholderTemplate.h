#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

namespace BoardEngine::DropCollectorPlaceholderTemplate {

constexpr const char* DropCollectIndicatorPath = "BoardEffects/DropCollectIndicator";

// The drop collector's marks on the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the mark. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header; its parts on the
// board itself come right after the spawn points'.
inline constexpr ElementViewEntry View{&Register, nullptr, &AddBoardSystems, "spawn_points"};

} // namespace BoardEngine::DropCollectorPlaceholderTemplate
