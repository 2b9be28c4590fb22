#pragma once

#include "platform/engine/core/Forward.h"

namespace BoardEngine::BoosterViewTemplates {

constexpr const char* HitSingleViewPath = "BoardEffects/Boosters/HitSingle";
constexpr const char* LightningViewPath = "BoardEffects/Boosters/Lightning";
constexpr const char* LightningBoltPath = "BoardEffects/Boosters/LightningBolt";

// The shovel's tool over its target, with smoke and sparks at the blow.
void BuildHitSingleView(Engine::GameObject& root);
// Three clouds that drift in from alternate sides, a jagged bolt and a burst on each struck cell.
void BuildLightningView(Engine::GameObject& root);
void BuildLightningBolt(Engine::GameObject& root);
// Registers the component types and the templates above. Safe to call again.
void Register();

} // namespace BoardEngine::BoosterViewTemplates
