#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::ViewTemplates44b {

// The most hit points a nest view draws a stage for (the piece definitions stay at or below it).
constexpr std::int32_t OwlNestMaxHitPoints = 5;
constexpr const char* OwlFlightPath = "BoardEffects/OwlNestOwl";
constexpr const char* DandelionSeedPath = "BoardEffects/DandelionSeed";
constexpr const char* PortalEntryPath = "BoardEffects/PortalEntry";
constexpr const char* PortalExitPath = "BoardEffects/PortalExit";
constexpr const char* UnlockableAreaPath = "Board/UnlockableArea";

// The owl nest: a hit and an idle per count, a full-health flourish, owls flown to its targets.
void BuildOwlNest(Engine::GameObject& root);
// The owl piece: a first pose, idles and a landing, and its collection sound.
void BuildOwl(Engine::GameObject& root);
// The owl in flight from its nest.
void BuildOwlFlight(Engine::GameObject& root);
// The watering can: a looped stage while healthy and at its last point, a hit, two idles.
void BuildWateringCan(Engine::GameObject& root);
// The cage blocker with its clear effect.
void BuildCage(Engine::GameObject& root);
// The dandelion dispenser (both launchers): seeds flown to its targets, idles, hits, and a second
// set of animations once its collection is off; the seed in flight.
void BuildDandelionDispenser(Engine::GameObject& root, const char* id);
void BuildDandelionSeed(Engine::GameObject& root);
// The hose and the vine: a retractable chain drawn by its start point.
void BuildHose(Engine::GameObject& root);
void BuildVine(Engine::GameObject& root);
// The flashing effect objects of an entry and an exit portal cell.
void BuildPortalEntry(Engine::GameObject& root);
void BuildPortalExit(Engine::GameObject& root);
// A locked area's cover and its goal display.
void BuildUnlockableArea(Engine::GameObject& root);
// The unlockable-area, level-region and portal systems of the visual board, with the region mask.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// The element views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types and templates above. Safe to call again.
void Register();

} // namespace BoardEngine::ViewTemplates44b
