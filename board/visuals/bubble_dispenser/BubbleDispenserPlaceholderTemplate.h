#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::BubbleDispenserPlaceholderTemplate {

constexpr const char* DispenserBubblePath = "BoardEffects/DispenserBubble";

// The bubble dispenser with its sounds, and the bubble it flies to each piece it makes.
void BuildBubbleDispenser(Engine::GameObject& root);
void BuildDispenserBubble(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types and the bubble's template. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::BubbleDispenserPlaceholderTemplate
