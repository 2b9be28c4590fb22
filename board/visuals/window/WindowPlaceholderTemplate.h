#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::WindowPlaceholderTemplate {

// Window frames per neighbour shape with one element per hit point, and their break effects.
void BuildWindow(Engine::GameObject& root);
// The view above by its catalogue id ("Window"); none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// The window glass on the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header; its parts on the
// board itself come right after the booster system's.
inline constexpr ElementViewEntry View{&Register, &BuilderFor, &AddBoardSystems, "booster_system"};

} // namespace BoardEngine::WindowPlaceholderTemplate
