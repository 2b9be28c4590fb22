#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::SwitchCollectablePlaceholderTemplate {

// The lantern, the switch collectable of the shipped levels.
void BuildSwitchCollectable(Engine::GameObject& root);
// The view above by its catalogue id ("Lantern"); none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types. Safe to call again.
void Register();

} // namespace BoardEngine::SwitchCollectablePlaceholderTemplate
