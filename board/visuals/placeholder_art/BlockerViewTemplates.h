#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BoardEngine::BlockerViewTemplates {

// The flower of the multi-colour blocker: a seed and a petal per colour, each in its colour's skin.
void BuildMultiColorBlocker(Engine::GameObject& root);
// The closed jar, the opened jar that bounces once when it breaks, its effects and sounds.
void BuildJamJar(Engine::GameObject& root);
// The endless bell: an intro up to its loop start, the loop part now and then, a hit, a turn-off.
void BuildEndlessCollector(Engine::GameObject& root);
// The bird perch: three stages, each with and without the bird, and a burst with a shadow per stage.
void BuildAdjacentSwitchCollectable(Engine::GameObject& root);
// The hidden chest: a look per hit point, its bursts, and the gold nugget it may hide.
void BuildHiddenCompartment(Engine::GameObject& root);
// The piece views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types of these views. Safe to call again.
void Register();

} // namespace BoardEngine::BlockerViewTemplates
