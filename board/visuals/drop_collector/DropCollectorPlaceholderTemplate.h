#pragma once

namespace Engine {
class GameObject;
}

namespace BoardEngine::DropCollectorPlaceholderTemplate {

constexpr const char* DropCollectIndicatorPath = "BoardEffects/DropCollectIndicator";

// The drop collector's marks on the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the mark. Safe to call again.
void Register();

} // namespace BoardEngine::DropCollectorPlaceholderTemplate
