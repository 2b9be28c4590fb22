#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine::CompassPlaceholderTemplate {

// The compass's hit points of the shipped piece definition: its animation arrays reach it.
constexpr std::int32_t CompassMaxHitPoints = 3;

// The compass box: a skeleton with idle, tap, break and fall animations per hit-point count.
void BuildCompass(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::CompassPlaceholderTemplate
