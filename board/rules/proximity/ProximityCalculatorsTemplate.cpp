#include "board/rules/proximity/ProximityCalculatorsTemplate.h"

#include "board/rules/proximity/BlockerCalculators.h"
#include "board/rules/proximity/GathererProximityCalculators.h"
#include "board/rules/proximity/GoalAmountCalculators.h"
#include "board/rules/proximity/GoalCountCalculators.h"
#include "board/rules/proximity/ProximityCalculators.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

namespace KorvaneModules::BoardProximityToCompletion {

namespace {

// The shipped tuning, in one place: claiming runs in ascending order, so the specific kinds come
// before the general ones that could share a piece type with them.
void BuildCalculators(Engine::GameObject& root) {
    root.AddComponent<BoardProximityComponentCalculators>();
    auto* cages = root.AddComponent<CageProximityCalculatorComponent>();
    cages->processingOrder = 10;
    cages->supportedPieceDefinitions = {{"cg"}};
    auto* nests = root.AddComponent<OwlNestProximityCalculatorComponent>();
    nests->processingOrder = 20;
    nests->supportedPieceDefinitions = {{"on"}};
    auto* soil = root.AddComponent<SoilProximityCalculatorComponent>();
    soil->processingOrder = 30;
    soil->supportedPieceDefinitions = {{"csb"}};
    auto* windows = root.AddComponent<WindowProximityCalculatorComponent>();
    windows->processingOrder = 40;
    windows->supportedPieceDefinitions = {{"Window"}};
    auto* hard = root.AddComponent<HardPiecesProximityCalculatorComponent>();
    hard->processingOrder = 50;
    hard->diamondDefinition = "Diamond";
    hard->popsiclesDefinition = "pop";
    hard->supportedPieceDefinitions = {{"Box"}, {"Box2"}, {"Crate"}, {"Diamond"}, {"pop"}, {"IceBlock"}};
    auto* colored = root.AddComponent<ColoredPiecesProximityCalculatorComponent>();
    colored->processingOrder = 60;
    colored->supportedPieceDefinitions = {{"n"}, {"mmcb"}};
    auto* bubbles = root.AddComponent<BubbleProximityCalculatorComponent>();
    bubbles->processingOrder = 70;
    bubbles->supportedPieceDefinitions = {{BubbleProximityCalculatorComponent::BubbleId}};
    auto* gatherers = root.AddComponent<GathererProximityCalculatorComponent>();
    gatherers->processingOrder = 80;
    gatherers->supportedPieceDefinitions = {{"gth"}, {"gthc"}};
}

} // namespace

void RegisterBoardProximityCalculatorsTemplate() {
    if (Engine::ObjectTemplates::Contains(BoardProximityComponentCalculatorsLoader::PATH)) return;
    Engine::ObjectTemplates::Register(BoardProximityComponentCalculatorsLoader::PATH, BuildCalculators);
}

} // namespace KorvaneModules::BoardProximityToCompletion
