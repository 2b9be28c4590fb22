#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine::FurnacePlaceholderTemplate {

// The furnace of the shipped piece definition: an idle and a break animation per hit point.
constexpr std::int32_t FurnaceMaxHitPoints = 6;

// The furnace's animator states and sounds, and the fireball's six parts in their calling order.
void BuildFurnace(Engine::GameObject& root);
void BuildFireball(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::FurnacePlaceholderTemplate
