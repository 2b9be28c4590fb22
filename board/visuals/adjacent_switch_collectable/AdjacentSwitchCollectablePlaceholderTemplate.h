#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::AdjacentSwitchCollectablePlaceholderTemplate {

// The bird perch: three stages, each with and without the bird, and a burst with a shadow per stage.
void BuildAdjacentSwitchCollectable(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::AdjacentSwitchCollectablePlaceholderTemplate
