#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::ColoredBlockersPlaceholderTemplate {

// A coloured blocker skinned by colour, one with a pivot per colour, and the drop ("Acorn").
void BuildColoredBlock(Engine::GameObject& root);
void BuildColouredBlock(Engine::GameObject& root);
void BuildDrop(Engine::GameObject& root);
void BuildMegaDrop(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::ColoredBlockersPlaceholderTemplate
