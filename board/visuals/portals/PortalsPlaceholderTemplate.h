#pragma once

namespace Engine {
class GameObject;
}

namespace BoardEngine::PortalsPlaceholderTemplate {

constexpr const char* PortalEntryPath = "BoardEffects/PortalEntry";
constexpr const char* PortalExitPath = "BoardEffects/PortalExit";

// The flashing effect objects of an entry and an exit portal cell.
void BuildPortalEntry(Engine::GameObject& root);
void BuildPortalExit(Engine::GameObject& root);
// The portal system of the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the effect objects above. Safe to call again.
void Register();

} // namespace BoardEngine::PortalsPlaceholderTemplate
