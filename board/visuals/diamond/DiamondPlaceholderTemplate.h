#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::DiamondPlaceholderTemplate {

// The diamond: its cover and the gem, with particles, wobble, sounds and shimmer.
void BuildDiamond(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

} // namespace BoardEngine::DiamondPlaceholderTemplate
