#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::JamJarPlaceholderTemplate {

// The closed jar, the opened jar that bounces once when it breaks, its effects and sounds.
void BuildJamJar(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

} // namespace BoardEngine::JamJarPlaceholderTemplate
