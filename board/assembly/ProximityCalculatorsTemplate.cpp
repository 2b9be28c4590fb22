/*
 * Builds the object that carries the board's proximity calculators and registers its builder under
 * the path the loader uses. Each calculator is added as a component, tuned with a processing order
 * and the piece ids it supports, and noted in a shared list. Element modules can hook their own
 * calculators in behind a named one, and these join the same list. The list finally goes to a
 * catch-all calculator, so it has to be complete by then.
 */
#include "board/assembly/ProximityCalculatorsTemplate.h"

#include "board/assembly/BoardElementModules.h"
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

#include <string_view>
#include <utility>
#include <vector>

namespace KorvaneModules::BoardProximityToCompletion {

namespace {

using Calculators = std::vector<BoardProximityCalculatorComponent*>;

// The element modules' own calculators placed right after `row`, each followed by those placed
// after it.
void AddElementCalculatorsAfter(std::string_view row, Engine::GameObject& root, Calculators& added) {
    // Goes depth first, in module order. If X and Z are placed after A, and Y after X, the
    // components follow as A, X, Y, Z. The names must not form a loop: a calculator placed after
    // itself, directly or through others, would recurse without end.
    for (const BoardEngine::BoardElementModule& module : BoardEngine::BoardElementModules())
        if (module.proximity != nullptr && row == module.proximity->after) {
            // The add function must return a calculator, as its name is read straight away.
            BoardProximityCalculatorComponent* calculator = module.proximity->add(root);
            added.push_back(calculator);
            AddElementCalculatorsAfter(calculator->CalculatorName(), root, added);
        }
}

// Adds a calculator and notes it, the catch-all leaving the others' types alone; the elements'
// calculators placed after it follow it.
template <class T> T* Add(Engine::GameObject& root, Calculators& added) {
    // The caller sets the tuning on the returned pointer, so element calculators placed after this
    // one are added while it still has its default values.
    T* calculator = root.AddComponent<T>();
    added.push_back(calculator);
    AddElementCalculatorsAfter(calculator->CalculatorName(), root, added);
    return calculator;
}

// The shipped tuning, in one place: claiming runs in ascending order, so the specific kinds come
// before the general ones that could share a piece type with them.
void BuildCalculators(Engine::GameObject& root) {
    root.AddComponent<BoardProximityComponentCalculators>();
    Calculators added;
    // Room for the 21 calculators added below and three from element modules; more than that only
    // makes the vector grow.
    added.reserve(24);
    auto* cages = Add<CageProximityCalculatorComponent>(root, added);
    // The lowest number in this function. The steps between the numbers leave room to slot in a
    // new kind without renumbering the rest.
    cages->processingOrder = 10;
    cages->supportedPieceDefinitions = {{"cg"}};
    auto* soil = Add<SoilProximityCalculatorComponent>(root, added);
    soil->processingOrder = 30;
    soil->supportedPieceDefinitions = {{"csb"}};
    auto* windows = Add<WindowProximityCalculatorComponent>(root, added);
    windows->processingOrder = 40;
    windows->supportedPieceDefinitions = {{"Window"}};
    auto* chains = Add<RetractableBlockerProximityCalculatorComponent>(root, added);
    chains->processingOrder = 45;
    // One calculator can serve several piece ids, each as an entry of its own.
    chains->supportedPieceDefinitions = {{"Hose"}, {"Vine"}};
    auto* hard = Add<HardPiecesProximityCalculatorComponent>(root, added);
    hard->processingOrder = 50;
    // This id and the next are also in the supported list below, so a renamed piece has to be
    // changed in both places.
    hard->diamondDefinition = "Diamond";
    hard->popsiclesDefinition = "pop";
    hard->supportedPieceDefinitions = {{"Box"}, {"Box2"}, {"Crate"}, {"Diamond"}, {"pop"}, {"IceBlock"}};
    auto* colored = Add<ColoredPiecesProximityCalculatorComponent>(root, added);
    colored->processingOrder = 60;
    colored->supportedPieceDefinitions = {{"n"}, {"mmcb"}};
    auto* bubbles = Add<BubbleProximityCalculatorComponent>(root, added);
    bubbles->processingOrder = 70;
    // Uses the calculator's own constant, so the id is not spelled out a second time here.
    bubbles->supportedPieceDefinitions = {{BubbleProximityCalculatorComponent::BubbleId}};
    auto* gatherers = Add<GathererProximityCalculatorComponent>(root, added);
    gatherers->processingOrder = 80;
    gatherers->supportedPieceDefinitions = {{"gth"}, {"gthc"}};
    auto* rockets = Add<SpaceRocketProximityCalculatorComponent>(root, added);
    rockets->processingOrder = 85;
    rockets->supportedPieceDefinitions = {{"srg"}};
    auto* links = Add<ContiguousBlockerProximityCalculatorComponent>(root, added);
    // The number decides, not the place in this function: 80 claims before the rockets' 85
    // although the rockets are added first.
    links->processingOrder = 80;
    links->supportedPieceDefinitions = {{"cb"}};
    links->brokenBlockerWeight = 0.5f;
    auto* nuggets = Add<GoldNuggetProximityCalculatorComponent>(root, added);
    nuggets->processingOrder = 90;
    nuggets->supportedPieceDefinitions = {{"HiddenChest"}};
    // Given apart from the supported list, unlike the diamond and popsicle ids above, which appear
    // in both.
    nuggets->rockDefinition = "rck";
    auto* buckets = Add<SoapBucketProximityCalculatorComponent>(root, added);
    buckets->processingOrder = 100;
    buckets->supportedPieceDefinitions = {{"SoapBucket"}};
    auto* droppers = Add<DropperProximityCalculatorComponent>(root, added);
    droppers->processingOrder = 110;
    droppers->supportedPieceDefinitions = {{"Acorn"}, {"MegaAcorn"}};
    auto* compasses = Add<CompassItemProximityCalculatorComponent>(root, added);
    compasses->processingOrder = 120;
    compasses->supportedPieceDefinitions = {{"comp"}};
    // The pendant is a spawner too: it claims its own pieces first.
    auto* pendants = Add<PendantProximityCalculatorComponent>(root, added);
    pendants->processingOrder = 130;
    pendants->supportedPieceDefinitions = {{"Pendant"}};
    auto* spawners = Add<HittableSpawnersProximityCalculatorComponent>(root, added);
    // Has to stay above the pendants' 130, or the general spawner calculator would get to claim
    // before the pendant one.
    spawners->processingOrder = 140;
    spawners->supportedPieceDefinitions = {{"Launcher"}, {"TopLauncher"}, {"BubbleDispenser"}, {"mbx"}};
    auto* coolers = Add<TwoStageContainerProximityCalculatorComponent>(root, added);
    coolers->processingOrder = 150;
    coolers->supportedPieceDefinitions = {{"Cooler"}};
    // Areas are no pieces: the calculator runs on every board.
    auto* areas = Add<UnlockableAreaProximityCalculatorComponent>(root, added);
    areas->processingOrder = 160;
    areas->alwaysRun = true;
    auto* switches = Add<SwitchCollectibleProximityCalculatorComponent>(root, added);
    switches->processingOrder = 170;
    switches->supportedPieceDefinitions = {{"Lantern"}};
    auto* perches = Add<AdjacentSwitchCollectibleProximityCalculatorComponent>(root, added);
    perches->processingOrder = 180;
    perches->supportedPieceDefinitions = {{"Bird"}};
    auto* beds = Add<FlowerBedProximityCalculatorComponent>(root, added);
    beds->processingOrder = 190;
    beds->supportedPieceDefinitions = {{"fbd"}};
    // Last: every type the others leave, counted by plain hit points.
    auto* rest = root.AddComponent<SimpleGoalDistanceProximityCalculatorComponent>();
    // Far above the 190 of the last specific kind. A new kind needs a number below 1000, or the
    // catch-all would claim its pieces first.
    rest->processingOrder = 1000;
    // The catch-all is added without the Add helper, so the list does not contain it and no
    // element calculator is placed after it. The list is moved away here, so further Add calls
    // belong above this point.
    rest->otherComponents = std::move(added);
}

} // namespace

// A template already registered under this path stays in place, so repeated calls change nothing.
// The builder is only handed over here and not called by this function.
void RegisterBoardProximityCalculatorsTemplate() {
    Engine::ObjectTemplates::RegisterIfAbsent(BoardProximityComponentCalculatorsLoader::PATH,
                                              BuildCalculators);
}

} // namespace KorvaneModules::BoardProximityToCompletion
