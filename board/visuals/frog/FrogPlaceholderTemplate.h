#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::FrogPlaceholderTemplate {

// The frog's animation names as its skeleton carries them.
constexpr const char* Idle = "idle";
constexpr const char* Jump = "jump";
constexpr const char* JumpToOverlay = "jump_to_overlay";
constexpr const char* JumpFromOverlay = "jump_from_overlay";
constexpr const char* Fall = "fall";
constexpr const char* Tap = "tap";

// The frog ("frg"): its skeleton's idles, hops, landing and tap reaction, and its sounds.
void BuildFrog(Engine::GameObject& root);
// The frog view by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// The board-wide movement of hopping frogs, on the visual board's object.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header; its parts on the
// board itself come right after the views' shared systems.
inline constexpr ElementViewEntry View{&Register, &BuilderFor, &AddBoardSystems, "element_view_templates"};

} // namespace BoardEngine::FrogPlaceholderTemplate
