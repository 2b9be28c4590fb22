#pragma once

namespace Engine {
class GameObject;
}

namespace BoardEngine::UnlockableAreaPlaceholderTemplate {

constexpr const char* UnlockableAreaPath = "Board/UnlockableArea";

// A locked area's cover and its goal display.
void BuildUnlockableArea(Engine::GameObject& root);
// The unlockable-area system of the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the cover above. Safe to call again.
void Register();

} // namespace BoardEngine::UnlockableAreaPlaceholderTemplate
