#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::SoilBlockerPlaceholderTemplate {

// A soil tile per neighbour pattern, inner corners, hit-point marks and cracks.
void BuildSoil(Engine::GameObject& root);
// The view above by its catalogue id ("csb"); none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types. Safe to call again.
void Register();

} // namespace BoardEngine::SoilBlockerPlaceholderTemplate
