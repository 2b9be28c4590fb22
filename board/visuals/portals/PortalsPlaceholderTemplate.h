#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/math/Color.h"

namespace BoardEngine::PortalsPlaceholderTemplate {

constexpr const char* PortalEntryPath = "BoardEffects/PortalEntry";
constexpr const char* PortalExitPath = "BoardEffects/PortalExit";
// The marks' colours, apart from every piece colour and from each other.
inline constexpr Engine::Color EntryTint{0.45f, 0.92f, 0.2f};
inline constexpr Engine::Color ExitTint{0.2f, 0.85f, 0.95f};

// The flashing effect objects of an entry and an exit portal cell.
void BuildPortalEntry(Engine::GameObject& root);
void BuildPortalExit(Engine::GameObject& root);
// The portal system of the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the effect objects above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header; its parts on the
// board itself come right after the level regions'.
inline constexpr ElementViewEntry View{&Register, nullptr, &AddBoardSystems, "level_regions"};

} // namespace BoardEngine::PortalsPlaceholderTemplate
