#pragma once

namespace Engine {
class GameObject;
}

namespace BoardEngine::LevelRegionsPlaceholderTemplate {

// The level-region system of the visual board, with the mask over the cells out of play.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types above. Safe to call again.
void Register();

} // namespace BoardEngine::LevelRegionsPlaceholderTemplate
