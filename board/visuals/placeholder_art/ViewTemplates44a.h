#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace BoardEngine::ViewTemplates44a {

// The fireworks box of the shipped piece definition.
constexpr std::int32_t FireworksBoxMaxHitPoints = 3;

// The blockers with gravity of the shipped piece definitions.
constexpr std::int32_t HardGravityBlockMaxHitPoints = 3;
constexpr std::int32_t GravityBlock3MaxHitPoints = 3;

// The flower bed of the shipped piece definition: the hits it needs to spawn.
constexpr std::int32_t FlowerBedMaxHits = 3;
constexpr const char* FlowerBedFlowerPath = "BoardEffects/FlowerBedFlower";
// The fruit basket ("Cooler") of the shipped piece definition holds three fruits.
constexpr std::int32_t FruitBasketMaxFruits = 3;
constexpr const char* MailboxParticlesPath = "BoardEffects/MailboxParticles";
// Under the goal templates' folder, as the goal panel finds an element's own flying piece.
constexpr const char* MailItemPath = "VisualGoals/FlyingElement/Mailbox";
constexpr const char* GeneratorBubblePath = "BoardEffects/GeneratorBubble";

// The fireworks box: the closed box while more than one hit point is left, the opened box at the
// last one, and the burst between.
void BuildFireworksBox(Engine::GameObject& root);
// Blockers with gravity: a sprite per count with its sounds; pips that wobble at the last point;
// a skeletal stage per count; pips and a hit effect.
void BuildHardGravityBlock(Engine::GameObject& root);
void BuildGravityBlock2(Engine::GameObject& root);
void BuildGravityBlock3(Engine::GameObject& root);
void BuildGravityBlock4(Engine::GameObject& root);
// A coloured blocker skinned by colour, one with a pivot per colour, and the drop ("Acorn").
void BuildColoredBlock(Engine::GameObject& root);
void BuildColouredBlock(Engine::GameObject& root);
void BuildDrop(Engine::GameObject& root);
// The bubble generator, and the bubble it sends to each piece it makes.
void BuildBubbleGenerator(Engine::GameObject& root);
void BuildGeneratorBubble(Engine::GameObject& root);
// The flower bed, and the flower it sends to each target.
void BuildFlowerBed(Engine::GameObject& root);
void BuildFlowerBedFlower(Engine::GameObject& root);
// The mailbox with its sounds and destroy particles; the fruit basket, lid, fruits and sounds.
void BuildMailbox(Engine::GameObject& root);
void BuildMailboxParticles(Engine::GameObject& root);
void BuildFruitBasket(Engine::GameObject& root);
// The element views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// The board-wide visual systems of these elements, on the visual board's template.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types above. Safe to call again.
void Register();

} // namespace BoardEngine::ViewTemplates44a
