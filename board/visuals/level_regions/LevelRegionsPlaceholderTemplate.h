#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

namespace BoardEngine::LevelRegionsPlaceholderTemplate {

// The level-region system of the visual board, with the mask over the cells out of play.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header; its parts on the
// board itself come right after the unlockable areas'.
inline constexpr ElementViewEntry View{&Register, nullptr, &AddBoardSystems, "unlockable_area"};

} // namespace BoardEngine::LevelRegionsPlaceholderTemplate
