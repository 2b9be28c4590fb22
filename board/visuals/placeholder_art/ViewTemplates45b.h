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

// The element views of this file by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// The spawn mask, the blocked-spawn icons and the drop-collector marks on the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the templates above. Safe to call again.
void Register();

} // namespace BoardEngine::ViewTemplates45b
