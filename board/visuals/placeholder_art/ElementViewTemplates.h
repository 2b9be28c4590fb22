#pragma once

#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::ElementViewTemplates {

constexpr const char* HitColumnViewPath = "BoardEffects/Boosters/HitColumn";
constexpr const char* HitRowViewPath = "BoardEffects/Boosters/HitRow";
constexpr const char* ShuffleViewPath = "BoardEffects/Boosters/Shuffle";
constexpr const char* MagicParticlesPath = "BoardEffects/NormalMagicParticles";

void BuildRakeView(Engine::GameObject& root);
void BuildMowerView(Engine::GameObject& root);
void BuildShuffleView(Engine::GameObject& root);
void BuildMagicParticles(Engine::GameObject& root);
// The fall-through watch and the shuffle's arcs on the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the effect templates above. Safe to call again.
void Register();

} // namespace BoardEngine::ElementViewTemplates
