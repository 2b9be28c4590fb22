#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

// The metal tube look of a retractable chain.
namespace BoardEngine::MetalTubePlaceholderTemplate {

// The metal tube's view by its catalogue id ("MetalTube"); none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::MetalTubePlaceholderTemplate
