#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

namespace BoardEngine::SpawnPointsPlaceholderTemplate {

constexpr const char* SpawnIndicatorPath = "BoardEffects/SpawnIndicator";
// The icon of a spawnable piece id lives under this path plus the id.
constexpr const char* PieceIndicatorsPath = "PieceIndicators/";
// The box of the shipped piece definitions: an icon look per hit-point count up to this.
constexpr int BoxIndicatorHitPoints = 3;

// The spawn mask and the blocked-spawn icons on the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types, the spawn indicator and the piece icons. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header; its parts on the
// board itself come right after the frog's.
inline constexpr ElementViewEntry View{&Register, nullptr, &AddBoardSystems, "frog"};

} // namespace BoardEngine::SpawnPointsPlaceholderTemplate
