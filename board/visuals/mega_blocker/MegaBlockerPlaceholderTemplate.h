#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::MegaBlockerPlaceholderTemplate {

// The crate and the big block of the shipped piece definitions.
constexpr int CrateMaxHitPoints = 3;
constexpr int BigBlockMaxHitPoints = 3;

// The crate: a base and a count skeleton, a hit spot per count; the big block: a stage per count.
void BuildMegaBlocker(Engine::GameObject& root);
void BuildMegaHardBlocker(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::MegaBlockerPlaceholderTemplate
