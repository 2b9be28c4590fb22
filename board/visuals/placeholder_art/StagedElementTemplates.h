#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::StagedElementTemplates {

// The compass's hit points of the shipped piece definition: its animation arrays reach it.
constexpr std::int32_t CompassMaxHitPoints = 3;

// The furnace of the shipped piece definition: an idle and a break animation per hit point.
constexpr std::int32_t FurnaceMaxHitPoints = 6;

constexpr const char* MudPortalEffectPath = "BoardEffects/MudOverlayPortal";
constexpr const char* RaspberryFlightPath = "BoardEffects/RaspberryFlight";
// The popsicles of the shipped piece definition.
constexpr std::int32_t PopsiclesMaxHitPoints = 3;
// The raspberry of the shipped piece definition.
constexpr std::int32_t RaspberryMaxHitPoints = 3;

// The compass box: a skeleton with idle, tap, break and fall animations per hit-point count.
void BuildCompass(Engine::GameObject& root);
// The folding piece: a look per shape, with the fold's effect and sound, and four corner pivots.
void BuildFoldingPiece(Engine::GameObject& root);
// The furnace's animator states and sounds, and the fireball's six parts in their calling order.
void BuildFurnace(Engine::GameObject& root);
void BuildFireball(Engine::GameObject& root);
// Mud: three pictures on a shake pivot, its tap wobble, and the copy that follows a piece into
// a portal.
void BuildMud(Engine::GameObject& root);
void BuildMudPortalEffect(Engine::GameObject& root);
// The raspberry: a shake per count and a spawn on the last hit; its mud ball's flight.
void BuildRaspberry(Engine::GameObject& root);
void BuildRaspberryFlight(Engine::GameObject& root);
// The diamond: its cover and the gem, with particles, wobble, sounds and shimmer.
void BuildDiamond(Engine::GameObject& root);
// The popsicles: a landing per count and stage, a hit per count, the mist.
void BuildPopsicles(Engine::GameObject& root);
// The element views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

} // namespace BoardEngine::StagedElementTemplates
