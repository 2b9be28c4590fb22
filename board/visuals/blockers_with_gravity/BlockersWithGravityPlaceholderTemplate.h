#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine::BlockersWithGravityPlaceholderTemplate {

// The blockers with gravity of the shipped piece definitions.
constexpr std::int32_t HardGravityBlockMaxHitPoints = 3;
constexpr std::int32_t GravityBlock3MaxHitPoints = 3;

// Blockers with gravity: a sprite per count with its sounds; pips that wobble at the last point;
// a skeletal stage per count; pips and a hit effect.
void BuildHardGravityBlock(Engine::GameObject& root);
void BuildGravityBlock2(Engine::GameObject& root);
void BuildGravityBlock3(Engine::GameObject& root);
void BuildGravityBlock4(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::BlockersWithGravityPlaceholderTemplate
