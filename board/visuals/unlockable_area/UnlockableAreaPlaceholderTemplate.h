#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

namespace BoardEngine::UnlockableAreaPlaceholderTemplate {

constexpr const char* UnlockableAreaPath = "Board/UnlockableArea";

// A locked area's cover and its goal display.
void BuildUnlockableArea(Engine::GameObject& root);
// The unlockable-area system of the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the cover above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header; its parts on the
// board itself come right after the goals'.
inline constexpr ElementViewEntry View{&Register, nullptr, &AddBoardSystems, "goals"};

} // namespace BoardEngine::UnlockableAreaPlaceholderTemplate
