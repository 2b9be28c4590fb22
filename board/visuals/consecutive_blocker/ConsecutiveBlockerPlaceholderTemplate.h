#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::ConsecutiveBlockerPlaceholderTemplate {

// The hedges of the shipped piece definitions, staying and falling.
constexpr int ConsecutiveBlockerMaxHitPoints = 3;

// The hedge that heals between moves, and its falling kind.
void BuildConsecutiveBlocker(Engine::GameObject& root);
void BuildConsecutiveBlockerWithGravity(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

} // namespace BoardEngine::ConsecutiveBlockerPlaceholderTemplate
