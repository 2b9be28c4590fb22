#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::ViewTemplates45b {

constexpr const char* SpawnIndicatorPath = "BoardEffects/SpawnIndicator";
constexpr const char* DropCollectIndicatorPath = "BoardEffects/DropCollectIndicator";
// The icon of a spawnable piece id lives under this path plus the id.
constexpr const char* PieceIndicatorsPath = "PieceIndicators/";
// The box of the shipped piece definitions: an icon look per hit-point count up to this.
constexpr int BoxIndicatorHitPoints = 3;

// The element views of this file by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// The spawn mask, the blocked-spawn icons and the drop-collector marks on the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the templates above. Safe to call again.
void Register();

} // namespace BoardEngine::ViewTemplates45b
