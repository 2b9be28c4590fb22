#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::BubbleGeneratorPlaceholderTemplate {

constexpr const char* GeneratorBubblePath = "BoardEffects/GeneratorBubble";

// The bubble generator, and the bubble it sends to each piece it makes.
void BuildBubbleGenerator(Engine::GameObject& root);
void BuildGeneratorBubble(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types and the bubble's template. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::BubbleGeneratorPlaceholderTemplate
