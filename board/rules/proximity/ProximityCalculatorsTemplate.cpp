/*
 * Builds the template object that carries the calculators of the proximity estimate, and registers
 * its builder under the loader's path. Building adds the component that gathers calculators, then
 * the calculators, each with a processing order and nearly all with the type ids they claim. A
 * piece type belongs to the first calculator in that order that claims it, so the numbers settle
 * ownership where two lists overlap. The catch-all is set up last because it needs pointers to the
 * calculators added before it.
 */
#include "board/rules/proximity/ProximityCalculatorsTemplate.h"

#include "board/rules/owl_nest/OwlNestProximityCalculator.h"
#include "board/rules/proximity/BlockerCalculators.h"
#include "board/rules/proximity/CollectableCalculators.h"
#include "board/rules/proximity/FallingCollectableCalculators.h"
#include "board/rules/proximity/GathererProximityCalculators.h"
#include "board/rules/proximity/GoalAmountCalculators.h"
#include "board/rules/proximity/GoalCountCalculators.h"
#include "board/rules/proximity/ProximityCalculators.h"
#include "board/rules/proximity/SpawnerCalculators.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

namespace KorvaneModules::BoardProximityToCompletion {

namespace {

// The shipped tuning, in one place: claiming runs in ascending order, so the specific kinds come
// before the general ones that could share a piece type with them.
void BuildCalculators(Engine::GameObject& root) {
    // Not a BoardProximityCalculatorComponent itself, so the GetComponents call at the end does
    // not return it.
    root.AddComponent<BoardProximityComponentCalculators>();
    auto* cages = root.AddComponent<CageProximityCalculatorComponent>();
    cages->processingOrder = 10;
    // The outer braces are the list, the inner ones a ProximityPieceDefinition given only its id,
    // so its weight keeps the default of 1. A second value, as in {"cg", 2.0f}, would set the
    // weight.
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
    auto* chains = root.AddComponent<RetractableBlockerProximityCalculatorComponent>();
    chains->processingOrder = 45;
    chains->supportedPieceDefinitions = {{"Hose"}, {"Vine"}};
    auto* hard = root.AddComponent<HardPiecesProximityCalculatorComponent>();
    hard->processingOrder = 50;
    // These two ids also stand in the claimed list below, since a calculator is handed only pieces
    // of types it claims: change an id in both places.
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
    auto* rockets = root.AddComponent<SpaceRocketProximityCalculatorComponent>();
    rockets->processingOrder = 85;
    rockets->supportedPieceDefinitions = {{"srg"}};
    auto* links = root.AddComponent<ContiguousBlockerProximityCalculatorComponent>();
    // Same order as the gatherers: equal orders keep their place on the template, so the gatherers
    // go first, then these, then the rockets at 85, although the rockets were added earlier. The
    // three lists share no id, so the tie moves no piece between them.
    links->processingOrder = 80;
    links->supportedPieceDefinitions = {{"cb"}};
    links->brokenBlockerWeight = 0.5f;
    auto* nuggets = root.AddComponent<GoldNuggetProximityCalculatorComponent>();
    nuggets->processingOrder = 90;
    nuggets->supportedPieceDefinitions = {{"HiddenChest"}};
    // Named but not claimed: this id is in none of the lists here, so its pieces are left to the
    // catch-all.
    nuggets->rockDefinition = "rck";
    auto* buckets = root.AddComponent<SoapBucketProximityCalculatorComponent>();
    buckets->processingOrder = 100;
    buckets->supportedPieceDefinitions = {{"SoapBucket"}};
    auto* droppers = root.AddComponent<DropperProximityCalculatorComponent>();
    droppers->processingOrder = 110;
    droppers->supportedPieceDefinitions = {{"Acorn"}, {"MegaAcorn"}};
    auto* compasses = root.AddComponent<CompassItemProximityCalculatorComponent>();
    compasses->processingOrder = 120;
    compasses->supportedPieceDefinitions = {{"comp"}};
    // The pendant is a spawner too: it claims its own pieces first.
    auto* pendants = root.AddComponent<PendantProximityCalculatorComponent>();
    pendants->processingOrder = 130;
    pendants->supportedPieceDefinitions = {{"Pendant"}};
    auto* spawners = root.AddComponent<HittableSpawnersProximityCalculatorComponent>();
    spawners->processingOrder = 140;
    spawners->supportedPieceDefinitions = {{"Launcher"}, {"TopLauncher"}, {"BubbleDispenser"}, {"mbx"}};
    auto* coolers = root.AddComponent<TwoStageContainerProximityCalculatorComponent>();
    coolers->processingOrder = 150;
    coolers->supportedPieceDefinitions = {{"Cooler"}};
    // Areas are no pieces: the calculator runs on every board.
    auto* areas = root.AddComponent<UnlockableAreaProximityCalculatorComponent>();
    areas->processingOrder = 160;
    // No ids are listed, so this calculator is never handed a piece; the flag asks for it to run
    // regardless.
    areas->alwaysRun = true;
    auto* switches = root.AddComponent<SwitchCollectibleProximityCalculatorComponent>();
    switches->processingOrder = 170;
    switches->supportedPieceDefinitions = {{"Lantern"}};
    auto* perches = root.AddComponent<AdjacentSwitchCollectibleProximityCalculatorComponent>();
    perches->processingOrder = 180;
    perches->supportedPieceDefinitions = {{"Bird"}};
    auto* beds = root.AddComponent<FlowerBedProximityCalculatorComponent>();
    beds->processingOrder = 190;
    beds->supportedPieceDefinitions = {{"fbd"}};
    // Last: every type the others leave, counted by plain hit points.
    auto* rest = root.AddComponent<SimpleGoalDistanceProximityCalculatorComponent>();
    // The gap after 190 leaves room for new calculators ahead of the catch-all.
    rest->processingOrder = 1000;
    // Has to follow the last AddComponent: a calculator added below this line would be missing
    // from the catch-all's siblings. The result includes the catch-all itself, which the loop
    // leaves out.
    const auto all = root.GetComponents<BoardProximityCalculatorComponent>();
    rest->otherComponents.reserve(all.size());
    for (auto* other : all)
        if (other != rest) rest->otherComponents.push_back(other);
}

} // namespace

void RegisterBoardProximityCalculatorsTemplate() {
    // Hands over the builder function rather than a built object, keyed by the loader's own PATH
    // constant so that the two cannot drift apart.
    Engine::ObjectTemplates::RegisterIfAbsent(BoardProximityComponentCalculatorsLoader::PATH,
                                              BuildCalculators);
}

} // namespace KorvaneModules::BoardProximityToCompletion
