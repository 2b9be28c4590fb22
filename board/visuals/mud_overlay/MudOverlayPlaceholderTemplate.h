#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::MudOverlayPlaceholderTemplate {

constexpr const char* MudPortalEffectPath = "BoardEffects/MudOverlayPortal";

// Mud: three pictures on a shake pivot, its tap wobble, and the copy that follows a piece into
// a portal.
void BuildMud(Engine::GameObject& root);
void BuildMudPortalEffect(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types and the templates above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::MudOverlayPlaceholderTemplate
