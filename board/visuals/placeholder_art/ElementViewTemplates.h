#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::ElementViewTemplates {

constexpr const char* HitColumnViewPath = "BoardEffects/Boosters/HitColumn";
constexpr const char* HitRowViewPath = "BoardEffects/Boosters/HitRow";
constexpr const char* ShuffleViewPath = "BoardEffects/Boosters/Shuffle";
constexpr const char* MagicParticlesPath = "BoardEffects/NormalMagicParticles";

// Window frames per neighbour shape with one element per hit point, and their break effects.
void BuildWindow(Engine::GameObject& root);
// A soil tile per neighbour pattern, inner corners, hit-point marks and cracks.
void BuildSoil(Engine::GameObject& root);
// The lantern, the switch collectable of the shipped levels.
void BuildSwitchCollectable(Engine::GameObject& root);
void BuildWheat(Engine::GameObject& root);
void BuildRakeView(Engine::GameObject& root);
void BuildMowerView(Engine::GameObject& root);
void BuildShuffleView(Engine::GameObject& root);
void BuildMagicParticles(Engine::GameObject& root);
// The piece views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// The window glass, the fall-through watch and the shuffle's arcs on the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the effect templates above. Safe to call again.
void Register();

} // namespace BoardEngine::ElementViewTemplates
