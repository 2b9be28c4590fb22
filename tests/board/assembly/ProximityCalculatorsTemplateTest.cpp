/*
 * Pins the set of proximity calculators that the registered template puts on one game object:
 * their order, their processing numbers and the pieces each one claims. The tests register the
 * template, load it through the loader, cross from the loaded interface to its game object and
 * read the calculator components there. A second check ties the calculators that board element
 * modules bring to that same set, and a third shows that a template registered beforehand is kept.
 */
#include "board/assembly/ProximityCalculatorsTemplate.h"

#include "board/assembly/BoardElementModules.h"
#include "board/rules/proximity/GoalAmountCalculators.h"
#include "board/rules/proximity/GoalCountCalculators.h"
#include "board/rules/proximity/ProximityCalculators.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace ProximityCalculatorsTemplateTest {
namespace {

using namespace KorvaneModules::BoardProximityToCompletion;

// Plain copy of what matters about one calculator, so that the whole set can be compared in one
// step.
struct Row {
    std::string name;
    std::int32_t order;
    std::vector<std::string> pieces;

    // Member-wise, so the pieces must match in order too, not just as a set.
    bool operator==(const Row&) const = default;
};

// The shipped set in component order: proximity values follow both the order calculators claim
// pieces in (ties keep component order) and which pieces each claims.
const std::vector<Row>& Shipped() {
    // The rows are not sorted by number: SpaceRocket with 85 stands before ContiguousBlocker with
    // 80. Gatherer and ContiguousBlocker share 80, so their places in this list decide that
    // Gatherer claims first. Moving a row can thus change results even when no number changes.
    // Being static, the list is built once and the returned reference stays valid.
    static const std::vector<Row> rows{
        {"CageProximityCalculatorComponent", 10, {"cg"}},
        {"OwlNestProximityCalculatorComponent", 20, {"on"}},
        {"SoilProximityCalculatorComponent", 30, {"csb"}},
        {"WindowProximityCalculatorComponent", 40, {"Window"}},
        {"RetractableBlockerProximityCalculatorComponent", 45, {"Hose", "Vine"}},
        {"HardPiecesProximityCalculatorComponent",
         50,
         {"Box", "Box2", "Crate", "Diamond", "pop", "IceBlock"}},
        {"ColoredPiecesProximityCalculatorComponent", 60, {"n", "mmcb"}},
        {"BubbleProximityCalculatorComponent", 70, {BubbleProximityCalculatorComponent::BubbleId}},
        {"GathererProximityCalculatorComponent", 80, {"gth", "gthc"}},
        {"SpaceRocketProximityCalculatorComponent", 85, {"srg"}},
        {"ContiguousBlockerProximityCalculatorComponent", 80, {"cb"}},
        {"GoldNuggetProximityCalculatorComponent", 90, {"HiddenChest"}},
        {"SoapBucketProximityCalculatorComponent", 100, {"SoapBucket"}},
        {"DropperProximityCalculatorComponent", 110, {"Acorn", "MegaAcorn"}},
        {"CompassItemProximityCalculatorComponent", 120, {"comp"}},
        {"PendantProximityCalculatorComponent", 130, {"Pendant"}},
        {"HittableSpawnersProximityCalculatorComponent",
         140,
         {"Launcher", "TopLauncher", "BubbleDispenser", "mbx"}},
        {"TwoStageContainerProximityCalculatorComponent", 150, {"Cooler"}},
        {"UnlockableAreaProximityCalculatorComponent", 160, {}},
        {"SwitchCollectibleProximityCalculatorComponent", 170, {"Lantern"}},
        {"AdjacentSwitchCollectibleProximityCalculatorComponent", 180, {"Bird"}},
        {"FlowerBedProximityCalculatorComponent", 190, {"fbd"}},
        {"SimpleGoalDistanceProximityCalculatorComponent", 1000, {}},
    };
    return rows;
}

TEST(ProximityCalculatorsTemplate, TheShippedSetKeepsItsOrderAndTheCatchAllSeesEveryOther) {
    RegisterBoardProximityCalculatorsTemplate();
    const auto loaded = BoardProximityComponentCalculatorsLoader::Load();
    ASSERT_NE(loaded, nullptr);
    // The loaded interface does not lead to the components, so a cast across to Component gives
    // the game object that carries them all.
    const auto* root = dynamic_cast<const Engine::Component*>(loaded.get())->gameObject();
    ASSERT_NE(root, nullptr);
    const auto calculators = root->GetComponents<BoardProximityCalculatorComponent>();

    std::vector<Row> rows;
    for (auto* calculator : calculators) {
        Row row{calculator->CalculatorName(), calculator->processingOrder, {}};
        for (const auto& piece : calculator->supportedPieceDefinitions)
            row.pieces.push_back(piece.pieceId);
        rows.push_back(std::move(row));
    }
    // Compares the full list at once: a missing, extra, moved or renumbered calculator fails here.
    EXPECT_EQ(rows, Shipped());

    // Only the areas run on boards without their pieces; the catch-all takes what every other leaves.
    for (auto* calculator : calculators)
        EXPECT_EQ(calculator->alwaysRun,
                  std::string(calculator->CalculatorName()) == "UnlockableAreaProximityCalculatorComponent")
            << calculator->CalculatorName();
    // Must hold before back() and `end() - 1` below, which are undefined on an empty list.
    ASSERT_FALSE(calculators.empty());
    // The catch-all has to be the last component. With 23 rows, its `otherComponents` must hold
    // the 22 before it, in the same order and without itself.
    const auto* rest = dynamic_cast<SimpleGoalDistanceProximityCalculatorComponent*>(calculators.back());
    ASSERT_NE(rest, nullptr);
    const std::vector<BoardProximityCalculatorComponent*> others(calculators.begin(), calculators.end() - 1);
    EXPECT_EQ(std::vector<BoardProximityCalculatorComponent*>(rest->otherComponents.begin(),
                                                              rest->otherComponents.end()),
              others);
}

// An element's calculator that names no calculator of the set to follow would be left out of it.
TEST(ProximityCalculatorsTemplate, EveryElementsOwnCalculatorIsInTheSet) {
    RegisterBoardProximityCalculatorsTemplate();
    const auto loaded = BoardProximityComponentCalculatorsLoader::Load();
    ASSERT_NE(loaded, nullptr);
    const auto* root = dynamic_cast<const Engine::Component*>(loaded.get())->gameObject();
    std::vector<std::string> names;
    for (auto* calculator : root->GetComponents<BoardProximityCalculatorComponent>())
        names.emplace_back(calculator->CalculatorName());
    // Counts the modules that bring a calculator, so the loop cannot pass by skipping every one of
    // them.
    int own = 0;
    for (const BoardEngine::BoardElementModule& module : BoardEngine::BoardElementModules()) {
        if (module.proximity == nullptr) continue;
        ++own;
        // A calculator's name can be read only from a live component, so the module adds one to a
        // throwaway object.
        Engine::GameObject* scratch = Engine::GameObject::Create("scratch");
        // Copied into a string before the scratch object and its component are destroyed in the
        // next statement.
        const std::string name = module.proximity->add(*scratch)->CalculatorName();
        Engine::Object::DestroyImmediate(scratch);
        SCOPED_TRACE(module.folder);
        // Exactly one: zero means the module's calculator was left out, two that it was added
        // twice.
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
        // `after` names the calculator this one is placed behind, so it too must be in the set,
        // and just once, for the place to be clear.
        EXPECT_EQ(std::count(names.begin(), names.end(), module.proximity->after), 1)
            << module.proximity->after;
    }
    EXPECT_GT(own, 0);
}

// The order of the two registrations is the point: the test's own template comes first, and the
// later call for the shipped set must leave it in place.
TEST(ProximityCalculatorsTemplate, ATestsOwnSetStands) {
    // This root gets the loader's component and no calculators, so an empty list below proves
    // which template was loaded.
    Engine::ObjectTemplates::Register(
        BoardProximityComponentCalculatorsLoader::PATH,
        [](Engine::GameObject& root) { root.AddComponent<BoardProximityComponentCalculators>(); });
    RegisterBoardProximityCalculatorsTemplate();
    const auto loaded = BoardProximityComponentCalculatorsLoader::Load();
    ASSERT_NE(loaded, nullptr);
    const auto* root = dynamic_cast<const Engine::Component*>(loaded.get())->gameObject();
    EXPECT_TRUE(root->GetComponents<BoardProximityCalculatorComponent>().empty());
}

} // namespace
} // namespace ProximityCalculatorsTemplateTest
