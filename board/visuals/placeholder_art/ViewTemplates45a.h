#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::ViewTemplates45a {

// One coloured item of the mega multi-colour blocker, instantiated by its view per item.
constexpr const char* MegaMultiColorItemPath = "BoardElements/MegaMultiColorItem";
// The gathered piece that flies into the space rocket.
constexpr const char* SpaceRocketFlyingPiecePath = "BoardElements/SpaceRocketFlyingPiece";
// Hand-made formations of the mega multi-colour blocker: boxes of one to this many items.
constexpr int MegaMultiColorCustomFormations = 3;

// The overlay piece of the shipped piece definition: a look per hit-point value up to this.
constexpr int OverlayMaxHitPoints = 3;

// The crate and the big block of the shipped piece definitions.
constexpr int CrateMaxHitPoints = 3;
constexpr int BigBlockMaxHitPoints = 3;
// The hedges of the shipped piece definitions, staying and falling.
constexpr int ConsecutiveBlockerMaxHitPoints = 3;

// The mega multi-colour blocker: a box, its item placer and its formations.
void BuildMegaMultiColorBlocker(Engine::GameObject& root);
void BuildMegaMultiColorItem(Engine::GameObject& root);
// The overlay piece: two checkerboard looks that shrink with each hit point lost.
void BuildOverlayPiece(Engine::GameObject& root);
// The spreading blocker, with the normal piece it takes over drawn beneath it.
void BuildSpreadableBlocker(Engine::GameObject& root);
// The explosive blocker: a hit that runs into a looping explosion, and its two haptic patterns.
void BuildExplosiveBlocker(Engine::GameObject& root);
// The crate: a base and a count skeleton, a hit spot per count; the big block: a stage per count.
void BuildMegaBlocker(Engine::GameObject& root);
void BuildMegaHardBlocker(Engine::GameObject& root);
// The hedge that heals between moves, and its falling kind.
void BuildConsecutiveBlocker(Engine::GameObject& root);
void BuildConsecutiveBlockerWithGravity(Engine::GameObject& root);
// The chain link: intact and broken looks, a spring chain to its neighbour and a flickering light.
void BuildContiguousBlocker(Engine::GameObject& root);
// The space rocket: placed by its orientation, with its gauge, exhaust and the flying pieces.
void BuildSpaceRocket(Engine::GameObject& root);
void BuildSpaceRocketFlyingPiece(Engine::GameObject& root);
// The element views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types and sub-templates above. Safe to call again.
void Register();

} // namespace BoardEngine::ViewTemplates45a
