#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::OverlayPiecePlaceholderTemplate {

// The overlay piece of the shipped piece definition: a look per hit-point value up to this.
constexpr int OverlayMaxHitPoints = 3;

// The overlay piece: two checkerboard looks that shrink with each hit point lost.
void BuildOverlayPiece(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// The hiding of the pieces under overlays, on the visual board's template.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header; its parts on the
// board itself come right after the pendants'.
inline constexpr ElementViewEntry View{&Register, &BuilderFor, &AddBoardSystems, "pendant"};

} // namespace BoardEngine::OverlayPiecePlaceholderTemplate
