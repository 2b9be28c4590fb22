#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::PouchPlaceholderTemplate {

// The pouch of the shipped piece definitions: a stage per hit point.
constexpr int PouchHitPoints = 3;

namespace PouchAnimations {
constexpr const char* Idle = "Idle";
constexpr const char* Bounce = "Bounce";
constexpr const char* Hit = "Hit";
} // namespace PouchAnimations

// The pouch by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types of the pouch. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::PouchPlaceholderTemplate
