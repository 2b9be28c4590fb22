#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::GravityBlockersPlaceholderTemplate {

// The coloured gravity blocker of the shipped piece definitions: a health pose per hit point, and
// fewer drop animations than hit points, so the last serves the higher counts.
constexpr int ColoredBlockerHitPoints = 3;
constexpr int ColoredBlockerDropStages = 2;

namespace GravityBlockerAnimations {
constexpr const char* Cocoon = "Cocoon";
constexpr const char* Hatch = "Hatch";
constexpr const char* LoopStart = "LoopStart";
constexpr const char* Static = "Static";
constexpr const char* Idle = "Idle";
} // namespace GravityBlockerAnimations

// The cocoon, the pebble and the coloured block by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types of the cocoon, the pebble and the coloured block. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::GravityBlockersPlaceholderTemplate
