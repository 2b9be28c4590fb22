#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::SoilBlockerPlaceholderTemplate {

// A soil tile per neighbour pattern, inner corners, hit-point marks and cracks.
void BuildSoil(Engine::GameObject& root);
// The view above by its catalogue id ("csb"); none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::SoilBlockerPlaceholderTemplate
