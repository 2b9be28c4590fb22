#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::MegaMultiColorBlockerPlaceholderTemplate {

// One coloured item of the mega multi-colour blocker, instantiated by its view per item.
constexpr const char* MegaMultiColorItemPath = "BoardElements/MegaMultiColorItem";
// Hand-made formations of the mega multi-colour blocker: boxes of one to this many items.
constexpr int MegaMultiColorCustomFormations = 3;

// The mega multi-colour blocker: a box, its item placer and its formations.
void BuildMegaMultiColorBlocker(Engine::GameObject& root);
void BuildMegaMultiColorItem(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types and the item above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::MegaMultiColorBlockerPlaceholderTemplate
