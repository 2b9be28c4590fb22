#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::RockPlaceholderTemplate {

// The rock of the shipped piece definitions: a look per hit point.
constexpr int RockHitPoints = 3;

namespace RockAnimations {
// Followed by the hit points the animation ends in.
constexpr const char* To = "ToHp";
} // namespace RockAnimations

// The rock by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types of the rock. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::RockPlaceholderTemplate
