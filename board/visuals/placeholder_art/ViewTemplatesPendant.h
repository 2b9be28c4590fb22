#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::ViewTemplatesPendant {

// The part that flies out of a pendant and back home.
constexpr const char* FlyingPartPath = "BoardEffects/PendantFlyingPart";

namespace PendantAnimations {
constexpr const char* Reset = "Reset";
constexpr const char* Hit = "Hit";
constexpr const char* Collected = "Collected";
} // namespace PendantAnimations

// The pouch of the shipped piece definitions: a stage per hit point.
constexpr int PouchHitPoints = 3;

namespace PouchAnimations {
constexpr const char* Idle = "Idle";
constexpr const char* Bounce = "Bounce";
constexpr const char* Hit = "Hit";
} // namespace PouchAnimations

// The rock of the shipped piece definitions: a look per hit point.
constexpr int RockHitPoints = 3;

namespace RockAnimations {
// Followed by the hit points the animation ends in.
constexpr const char* To = "ToHp";
} // namespace RockAnimations

// The pendant, pouch and rock views of this file by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// The pendant-part collection on the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the templates above. Safe to call again.
void Register();

} // namespace BoardEngine::ViewTemplatesPendant
