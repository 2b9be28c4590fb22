#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::DropThroughBlockerPlaceholderTemplate {

// The wheat, the drop-through blocker of the shipped levels.
void BuildWheat(Engine::GameObject& root);
// The view above by its catalogue id ("Wheat"); none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types. Safe to call again.
void Register();

} // namespace BoardEngine::DropThroughBlockerPlaceholderTemplate
