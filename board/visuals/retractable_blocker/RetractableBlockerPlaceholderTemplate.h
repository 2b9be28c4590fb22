#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::RetractableBlockerPlaceholderTemplate {

// The hose and the vine: a retractable chain drawn by its start point.
void BuildHose(Engine::GameObject& root);
void BuildVine(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

} // namespace BoardEngine::RetractableBlockerPlaceholderTemplate
