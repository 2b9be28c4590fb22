/*
 * Checks the list of board element modules against a hand-written table and against rules that
 * hold between modules. Each module carries callbacks and optional descriptors, and the tests run
 * or inspect these one module at a time to see what that module adds by itself. Further tests look
 * for clashes across the whole list: component names, rows of the board's registration table and
 * classes of the cells finder. The last ones assemble everything through
 * CreateBoardComponentFactories and use the result, looking up finder classes and reading
 * components from JSON.
 */
#include "board/assembly/BoardElementModules.h"

#include "BuildPaths.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/element_support/DamageRules.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/folding_piece/FoldingPiece.h"
#include "board/rules/owl_nest/OwlNest.h"
#include "board/rules/popsicles/Popsicles.h"
#include "core/json/JsonText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace BoardElementModulesTest {
namespace {

using namespace BoardEngine;

// One line of the table. Component names are compared as a whole list, so their order and number
// matter; records are looked up by id, so their order does not. An empty record list means the
// module must have no records callback.
struct ExpectedModule {
    std::string folder;
    std::vector<std::string> components;
    std::vector<std::string> records;
};

// The registration order of the board's element modules and what each one adds. A module whose
// component reads another's settings (owl nests a spawner's, popsicles a container's) stands after
// it; a new element adds its line here and in the module list.
const std::vector<ExpectedModule>& Expected() {
    // Built on the first call and kept, so the returned reference stays valid. Entry i is compared
    // with module i, which makes the position of a line part of the check.
    static const std::vector<ExpectedModule> modules{
        {"power",
         {"Power", "Bomb", "BlockBoosterSpawnEffect", "Rocket", "Magic", "RocketBlocker",
          "PiercingRocketHeadAttackStrategy", "BlockRocketRotation"},
         {}},
        {"seekers",
         {"SeekersSpawner", "SeekerPropeller", "PropellerSeekerMovement", "SeekerTargetOffset", "SeekerBox"},
         {}},
        {"hittable_spawner", {"HittableSpawner", "HittableSpawnerBlocker"}, {}},
        {"layer_hittable_spawner",
         {"LayerHittableSpawner", "LayerSpawnBlocker", "AllowBubbles", "BlockBubbles"},
         {}},
        {"pendant", {"Pendant", "PendantPart"}, {}},
        {"furnace", {"Furnace", "FireballSpawner", "Fireball"}, {}},
        {"compass", {"Compass", "LevelIntroPieceTrigger"}, {"CompassState"}},
        {"folding_piece", {"FoldingPiece"}, {}},
        {"drop_collector", {"DropCollectible"}, {}},
        {"colored_blocker_with_gravity", {"ColoredBlockerWithGravity"}, {}},
        {"mailbox", {"Mailbox"}, {}},
        {"two_stage_items_container", {"TwoStageItemsContainer"}, {}},
        {"special_piece_container", {"SpecialPieceContainer"}, {}},
        {"element_support",
         {"AllHealthAttackDamage", "AlwaysAllowNonDeadlyDamage", "AttackBlocker", "BusyDamageRulesContainer",
          "HittableSpawnerInitialHealthSynchronizer", "CollectItem", "LimitedHittableSpawner",
          "DynamicCollectability", "Diamond", "FirstHitNotMultiple", "RotatableCellLayout"},
         {"RotatableCellLayoutState"}},
        {"delayed_death", {"DelayedDeath"}, {}},
        {"bubbles", {"Bubble", "ClearBubbleOnDeath", "BubbleSpawner", "BubbleGenerator1Hp"}, {}},
        {"switch_collectables", {"SwitchCollectable", "BlockSwitchCollectable"}, {}},
        {"jam_jar", {"JamJar"}, {}},
        {"piece_compartment", {"PieceCompartment"}, {}},
        {"retractable_blocker", {"RetractableBlocker"}, {"RbState"}},
        {"window", {"Window"}, {"WindowState"}},
        {"soil_blocker", {"SoilBlocker"}, {"SoilBlockerState"}},
        {"multi_color_blocker", {"MultiColorBlocker"}, {"MultiColorBlockerState"}},
        {"mega_multi_color_blocker", {"MegaMultiColorBlocker"}, {"ColoredItemsState"}},
        {"mud_overlay", {"MudOverlay", "Overlay", "Raspberry"}, {}},
        {"owl_nest", {"OwlNest"}, {}},
        {"popsicles", {"Popsicles"}, {}},
        {"watering_can", {"WateringCan"}, {"WateringCanState"}},
        {"spreadable", {"SpreadableBlocker", "BlockSpreadables"}, {}},
        {"hidden_compartment", {"HiddenCompartment"}, {"HiddenCompartmentState"}},
        {"healable", {"Healable", "HealableBlocker"}, {}},
        {"adjacent_switch_collectable",
         {"AdjacentSwitchCollectable", "AdjacentSwitchCollectableBlocker"},
         {"AdjacentSwitchCollectableState"}},
        {"endless_collector", {"EndlessCollector"}, {}},
        {"explosive_blocker", {"ExplosiveBlocker", "ExplosionBlocker"}, {}},
        {"contiguous_blocker", {"ContiguousBlocker"}, {"CbState"}},
        {"space_rocket", {"SpaceRocket"}, {}},
        {"frog", {"Frog", "FrogBlockFromEntering", "FrogBlockFromLeaving"}, {}},
        {"gatherer", {"Gatherer", "GathererBlocker"}, {"Gatherer"}},
    };
    return modules;
}

// Runs the module's callback on an empty factory set, so the names returned come from this module
// alone. The callback is called unchecked, so a module must always supply one.
std::vector<std::string> ComponentsOf(const BoardElementModule& module) {
    PieceComponentFactories components;
    module.components(components);
    return components.RegisteredNames();
}

TEST(BoardElementModules, EachModuleAddsItsOwnComponentsAndRecordsInTheFixedOrder) {
    const auto modules = BoardElementModules();
    const auto& expected = Expected();
    // Stops the test on a mismatch, because the loop indexes both lists with the same i and would
    // run past the end of a shorter table.
    ASSERT_EQ(modules.size(), expected.size()) << "a module was added or dropped without its line here";
    for (std::size_t i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(expected[i].folder);
        EXPECT_EQ(modules[i].folder, expected[i].folder) << "module " << i << " is out of its place";
        EXPECT_EQ(ComponentsOf(modules[i]), expected[i].components);
        // Fresh for each module, so a record that is found cannot have been added by an earlier
        // one.
        LevelJson::Registry<IRuntimeState> records;
        if (modules[i].records != nullptr) modules[i].records(records);
        // Holds in both directions: power lists no records and must have a null callback, while
        // compass lists CompassState and must have one.
        EXPECT_EQ(modules[i].records != nullptr, !expected[i].records.empty());
        for (const auto& id : expected[i].records)
            EXPECT_NE(records.FindById(id), nullptr) << id;
    }
}

TEST(BoardElementModules, EachModuleLivesInItsFolderAndNoTwoRegisterOneName) {
    std::map<std::string, std::string> owner; // component -> module
    for (const BoardElementModule& module : BoardElementModules()) {
        const std::string folder(module.folder);
        // Looks in the source tree, for example at board/rules/frog, so the sources must be
        // present where the test runs.
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(BRISEVALE_SOURCE_DIR) / "board" /
                                                  "rules" / folder))
            << folder;
        // Catches a name repeated inside one module; the owner map above catches names shared
        // between modules.
        std::set<std::string> own;
        for (const auto& name : ComponentsOf(module)) {
            EXPECT_TRUE(own.insert(name).second) << folder << " registers " << name << " twice";
            // A second registration would replace the first, so the list's order would decide.
            const auto [at, added] = owner.try_emplace(name, folder);
            // When the name is already taken, try_emplace leaves the first entry alone, so
            // at->second still names the earlier module and the message can show both.
            EXPECT_TRUE(added) << name << " is registered by " << at->second << " and " << folder;
        }
    }
}

// An element's board system takes one row of the board's table, after the row it names; a name
// that no row has would leave the system off every board.
TEST(BoardElementModules, EachBoardSystemHasOneRowAfterTheRowItNames) {
    // Maps a system's name to its row number. A second row for the same system makes emplace
    // report false and fails the check, and the first number stays.
    std::map<std::string, int> rowOf;
    for (const auto& row : RuntimeGameBoardFactory::RegistrationTable())
        EXPECT_TRUE(rowOf.emplace(row.system, row.number).second) << row.system << " has two rows";
    for (const BoardElementModule& module : BoardElementModules()) {
        // Having a board system is optional for a module.
        if (module.system == nullptr) continue;
        SCOPED_TRACE(module.folder);
        // Both names are asserted before at() is used, since at() throws for a missing key. A
        // misspelt name then fails with a readable message.
        ASSERT_TRUE(rowOf.contains(module.system->after)) << module.system->after;
        ASSERT_TRUE(rowOf.contains(module.system->system));
        // Strictly greater: if the row named in after is number 4, the module's own system needs
        // number 5 or higher.
        EXPECT_GT(rowOf.at(module.system->system), rowOf.at(module.system->after));
        EXPECT_NE(module.system->registerSystem, nullptr);
    }
}

// A designer's filter names the pieces of eight element packages by their class. Each package's
// module declares its own, and the assembly adds them before a board reads a filter: without them
// the default forbidden list would let a placed power piece take a spawner's or a window's cell.
TEST(BoardElementModules, EachElementClassACellsFinderNamesComesFromItsOneModule) {
    using Types = CellsFinderComponentTypes;
    // Keyed by the finder's class, so a second module declaring the same class fails to insert and
    // is reported with its folder.
    std::map<Types, std::string> owner;
    for (const BoardElementModule& module : BoardElementModules()) {
        // A null entry means that the module declares no class for the finder.
        if (module.cellsFinder == nullptr) continue;
        EXPECT_NE(module.cellsFinder->isOn, nullptr) << module.folder;
        EXPECT_TRUE(owner.try_emplace(module.cellsFinder->type, std::string(module.folder)).second)
            << module.folder << " declares a class another module declares";
    }
    // Compared as a whole, so a missing class, an extra ninth class or a class declared by the
    // wrong module fails. The order of the lines is free because the map sorts its keys.
    const std::map<Types, std::string> expected{{Types::EndlessCollector, "endless_collector"},
                                                {Types::HittableSpawner, "hittable_spawner"},
                                                {Types::LayerHittableSpawner, "layer_hittable_spawner"},
                                                {Types::SoilBlocker, "soil_blocker"},
                                                {Types::Mailbox, "mailbox"},
                                                {Types::RetractableBlocker, "retractable_blocker"},
                                                {Types::Window, "window"},
                                                {Types::FoldingPiece, "folding_piece"}};
    EXPECT_EQ(owner, expected);
    // Called for its side effect, and the returned factories are dropped: it puts the modules'
    // classes into the finder's table, so it has to run before the lookups below.
    CreateBoardComponentFactories();
    for (const auto& [type, folder] : expected) {
        const CellsFinderComponentClass* found = CellsFinderComponentClasses::Find(type);
        // Asserted because the next line dereferences the pointer.
        ASSERT_NE(found, nullptr) << folder << "'s class is not in the finder's table";
        EXPECT_EQ(found->type, type);
    }
}

// Makes one component the way a level would, from its type name and JSON settings. Returns null
// for an unregistered type, unreadable text or JSON that is not an object, so one null check in
// the caller covers these cases and a failed cast.
std::shared_ptr<PieceComponent> Read(const PieceComponentFactories& components, const std::string& type,
                                     const std::string& json) {
    const auto* factory = components.Find(type);
    auto value = KorvaneModules::JSON::JsonText::Read(json);
    // The order matters: value is tested before AsObject is called on it, and the line below
    // relies on all three checks.
    if (factory == nullptr || !value || value->AsObject() == nullptr) return nullptr;
    return (*factory)(*value->AsObject());
}

TEST(BoardElementModules, ComponentsThatReadAnotherModulesSettingsFindIt) {
    // Taken from the full assembly rather than from one module, because these components depend on
    // settings or rules that other modules own.
    const auto components = CreateBoardComponentFactories();
    // The cast also proves that the name leads to the right class; a different component under
    // this name would give null.
    const auto nest = std::dynamic_pointer_cast<OwlNest>(
        Read(*components, "OwlNest", R"({"pieceToSpawn": "owl", "hitsNeededToSpawn": 5})"));
    ASSERT_NE(nest, nullptr);
    EXPECT_EQ(nest->pieceToSpawn, "owl");
    EXPECT_EQ(nest->hitsNeededToSpawn, 5);

    // Both numbers differ from each other, so settings read into the wrong field would show up.
    const auto popsicles = std::dynamic_pointer_cast<Popsicles>(
        Read(*components, "Popsicles", R"({"maxHitPoints": 7, "hitsToOpen": 2})"));
    ASSERT_NE(popsicles, nullptr);
    EXPECT_EQ(popsicles->maxHitPoints, 7);
    EXPECT_EQ(popsicles->hitsToOpen, 2);

    // The shared busy-damage container knows the folding piece's rule by the name it gives.
    const auto rules = std::dynamic_pointer_cast<BusyDamageRulesContainer>(
        Read(*components, "BusyDamageRulesContainer",
             R"({"rules": ["FoldingPieceBusyDamageRule", "GravityBusyDamageRule"]})"));
    ASSERT_NE(rules, nullptr);
    // Asserted before the two elements are indexed.
    ASSERT_EQ(rules->rules.size(), 2u);
    // The rules keep the order in which the JSON names them, so the folding piece's rule is first
    // and the gravity rule second.
    EXPECT_NE(std::dynamic_pointer_cast<const FoldingPieceBusyDamageRule>(rules->rules[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<const GravityBusyDamageRule>(rules->rules[1]), nullptr);
}

} // namespace
} // namespace BoardElementModulesTest
