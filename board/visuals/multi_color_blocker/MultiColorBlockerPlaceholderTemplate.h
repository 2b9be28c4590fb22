#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::MultiColorBlockerPlaceholderTemplate {

// The flower of the multi-colour blocker: a seed and a petal per colour, each in its colour's skin.
void BuildMultiColorBlocker(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

} // namespace BoardEngine::MultiColorBlockerPlaceholderTemplate
