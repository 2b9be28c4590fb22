#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::SpaceRocketPlaceholderTemplate {

// The gathered piece that flies into the space rocket.
constexpr const char* SpaceRocketFlyingPiecePath = "BoardElements/SpaceRocketFlyingPiece";

// The space rocket: placed by its orientation, with its gauge, exhaust and the flying pieces.
void BuildSpaceRocket(Engine::GameObject& root, const std::string& pieceId);
void BuildSpaceRocketFlyingPiece(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types and the flying piece above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::SpaceRocketPlaceholderTemplate
