#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::AdjacentSwitchCollectablePlaceholderTemplate {

// The bird perch: three stages, each with and without the bird, and a burst with a shadow per stage.
void BuildAdjacentSwitchCollectable(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

} // namespace BoardEngine::AdjacentSwitchCollectablePlaceholderTemplate
