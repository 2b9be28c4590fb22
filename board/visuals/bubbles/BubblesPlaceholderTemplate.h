#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::BubblesPlaceholderTemplate {

// The placed and the spawned bubble's view by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types of the bubble. Safe to call again.
void Register();

} // namespace BoardEngine::BubblesPlaceholderTemplate
