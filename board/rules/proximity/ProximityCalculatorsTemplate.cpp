#include "board/rules/proximity/ProximityCalculatorsTemplate.h"

#include "board/rules/proximity/GoalCountCalculators.h"
#include "board/rules/proximity/ProximityCalculators.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

namespace KorvaneModules::BoardProximityToCompletion {

namespace {

void BuildCalculators(Engine::GameObject& root) {
    root.AddComponent<BoardProximityComponentCalculators>();
}

} // namespace

void RegisterBoardProximityCalculatorsTemplate() {
    if (Engine::ObjectTemplates::Contains(BoardProximityComponentCalculatorsLoader::PATH)) return;
    Engine::ObjectTemplates::Register(BoardProximityComponentCalculatorsLoader::PATH, BuildCalculators);
}

} // namespace KorvaneModules::BoardProximityToCompletion
