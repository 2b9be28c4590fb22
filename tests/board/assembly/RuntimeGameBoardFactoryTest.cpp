/*
 * Checks that RuntimeGameBoardFactory builds boards as its registration table says: which systems,
 * in what order, which of them tick and which load level data. RowClasses ties each row number to
 * a run-time class, and Collaborators and Assemble supply the factory's inputs, so a test changes
 * just the option it is about. Further tests cover settings, shared caches, disabled options,
 * level types and the run's config, and one plays a real level for some ticks. Tests that build
 * boards use the fixture, which puts a small resource root in place first, because boards read
 * their piece definitions from it.
 */
#include "board/assembly/RuntimeGameBoardFactory.h"

#include "board/engine/areas/UnlockableAreasSystem.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/clusters/ClusterInputSystem.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"
#include "board/engine/clusters/RandomMatchColorsAssignmentSystem.h"
#include "board/engine/gravity/FallThroughSystem.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelUnboxingSystem.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/spawning/LevelRegionSystem.h"
#include "board/engine/spawning/SpawnerSystem.h"
#include "board/engine/tutorials/DynamicTutorialSystem.h"
#include "board/engine/tutorials/DynamicTutorialSystemFactory.h"
#include "board/engine/tutorials/SwapTutorialSystem.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectableSystem.h"
#include "board/rules/boosters/BoosterPriorityGroupsSystem.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/FirstRocketDirectionSystem.h"
#include "board/rules/bubbles/Bubbles.h"
#include "board/rules/cage/CageSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/compass/Compass.h"
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "board/rules/difficulty/DynamicDifficultyAdjustment.h"
#include "board/rules/drop_collector/DropCollector.h"
#include "board/rules/dynamic_tutorial/SolleryDynamicTutorialSystem.h"
#include "board/rules/element_support/ClientInputBlocking.h"
#include "board/rules/element_support/ConfigSystem.h"
#include "board/rules/element_support/DisabledGoalsTracker.h"
#include "board/rules/endless_collector/EndlessCollector.h"
#include "board/rules/folding_piece/FoldingPiece.h"
#include "board/rules/frog/Frog.h"
#include "board/rules/furnace/Furnace.h"
#include "board/rules/gatherer/Gatherer.h"
#include "board/rules/healable/Healable.h"
#include "board/rules/hidden_compartment/HiddenCompartment.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"
#include "board/rules/mailbox/Mailbox.h"
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlocker.h"
#include "board/rules/mud_overlay/MudOverlay.h"
#include "board/rules/multi_color_blocker/MultiColorBlocker.h"
#include "board/rules/owl_nest/OwlNest.h"
#include "board/rules/pendant/Pendant.h"
#include "board/rules/popsicles/Popsicles.h"
#include "board/rules/power/InputBlockingSystem.h"
#include "board/rules/power/MagicComboDetonatorSystem.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/SmfMovesAdjustmentSystem.h"
#include "board/rules/proximity/BoardProximitySystem.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/rules/seekers/SeekerSystem.h"
#include "board/rules/soil_blocker/SoilBlocker.h"
#include "board/rules/spreadable/SpreadableBlocker.h"
#include "board/rules/switch_collectables/SwitchCollectables.h"
#include "board/rules/targets/TargetEvaluationSystem.h"
#include "board/rules/visual_overriding/VisualPieceOverriding.h"
#include "board/rules/window/Window.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardTestHarness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace RuntimeGameBoardFactoryTest {
using namespace BoardEngine;

// The run-time class each assembled row registers, by row number.
const std::map<int, std::type_index>& RowClasses() {
    // Kept by number because a row's name is not always its class: the table calls rows 12 and 13
    // "won checker" and "failed checker", while the board holds a GoalsCompleteWonChecker and an
    // OutOfMovesFailedChecker. A new or moved row has to be entered here as well as in the table.
    static const std::map<int, std::type_index> classes = {
        {1, typeid(NormalPiecesOverviewSystem)},
        {2, typeid(EndlessCollectorSystem)},
        {3, typeid(PowerHitsCommunicator)},
        {4, typeid(ConfigSystem)},
        {5, typeid(BoardInput)},
        {6, typeid(SmfMovesAdjustmentSystem)},
        {7, typeid(MovesTracker)},
        {8, typeid(BoosterPriorityGroupsSystem)},
        {9, typeid(RetractableBlockerSystem)},
        {10, typeid(WindowSystem)},
        {11, typeid(GoalsTracker)},
        {12, typeid(GoalsCompleteWonChecker)},
        {13, typeid(OutOfMovesFailedChecker)},
        {14, typeid(DynamicDifficultyAdjustmentSystem)},
        {15, typeid(TopSpawnerSystem)},
        {16, typeid(FrogSystem)},
        {17, typeid(LevelRegionSystem)},
        {18, typeid(AttackSystem)},
        {19, typeid(ContiguousBlockerSystem)},
        {20, typeid(GravitySystem)},
        {21, typeid(CageSystem)},
        {22, typeid(SpreadableBlockerSystem)},
        {23, typeid(InputBlockingSystem)},
        {24, typeid(ClientInputBlockingSystem)},
        {25, typeid(UnlockableAreasSystem)},
        {26, typeid(MovesBasedBlockingSystem)},
        {27, typeid(MagicBlockingSystem)},
        {28, typeid(SuperMagicEventSystem)},
        {29, typeid(MagicAttackingSystem)},
        {30, typeid(GathererSystem)},
        {31, typeid(MagicComboDetonatorSystem)},
        {32, typeid(PowerComboSystem)},
        {33, typeid(PortalSystem)},
        {34, typeid(BubbleAttackSystem)},
        {35, typeid(RandomMatchColorsAssignmentSystem)},
        {36, typeid(MegaMultiColorBlockerSystem)},
        {37, typeid(StabilityMonitoringSystem)},
        {38, typeid(BoosterSystem)},
        {39, typeid(FirstRocketDirectionSystem)},
        {40, typeid(SeekerSystem)},
        {41, typeid(TargetValueEvaluation::TargetEvaluationSystem)},
        {42, typeid(SwapTutorialSystem)},
        {43, typeid(DropCollectorSystem)},
        {44, typeid(LevelUnboxingSystem)},
        {45, typeid(ClusterSystem)},
        {46, typeid(FallThroughSystem)},
        {47, typeid(HealableSystem)},
        {48, typeid(HittableSpawnerSystem)},
        {49, typeid(LayerHittableSpawnerSystem)},
        {50, typeid(HiddenCompartmentSystem)},
        {51, typeid(AdjacentSwitchCollectableSystem)},
        {52, typeid(SwitchCollectablePrioritySystem)},
        {53, typeid(MultiColorBlockerSystem)},
        {54, typeid(SoilBlockerSystem)},
        {55, typeid(MailboxSystem)},
        {56, typeid(MudPiecesSystem)},
        {57, typeid(FoldingPieceSystem)},
        {58, typeid(OwlNestSystem)},
        {59, typeid(PopsiclesSystem)},
        {60, typeid(CompassSystem)},
        {61, typeid(PendantSystem)},
        {62, typeid(Furnace::FurnaceSystem)},
        {63, typeid(KorvaneModules::DynamicLevelTutorials::DynamicTutorialSystem)},
        {64, typeid(SolleryDynamicTutorialSystem)},
        {65, typeid(BlastShuffleSystem)},
        {66, typeid(KorvaneModules::BoardProximityToCompletion::BoardProximitySystem)},
        {67, typeid(VisualPieceOverridingSystem)}};
    return classes;
}

// The collaborators shared by the boards of this file. Without `boardSettings` the board falls
// back on what the resources hold.
BoardCollaborators Collaborators(std::shared_ptr<const IGameBoardSetupRepository> boardSettings = nullptr) {
    BoardCollaborators c;
    c.boardSettings = std::move(boardSettings);
    c.dynamicTutorialsFactory =
        std::make_shared<KorvaneModules::DynamicLevelTutorials::MockedDynamicTutorialSystemFactory>();
    c.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
    // The composer is a temporary that is gone after this statement; only the factory it carries
    // is kept.
    c.dynamicDifficultyAdjustmentFactory =
        DynamicDifficultyAdjustmentSystemComposer().dynamicDifficultyAdjustmentFactory;
    c.clientInputBlocker = std::make_shared<GameBoardClientInputBlocker>();
    return c;
}

// Builds one board from parameters taken by value, so callers can pass `{}` for the defaults. A
// null `caches` gives the board a cache object of its own.
std::unique_ptr<GameBoard> Assemble(BoardParams params,
                                    std::shared_ptr<const IGameBoardSetupRepository> boardSettings = nullptr,
                                    std::shared_ptr<BoardCaches> caches = nullptr) {
    BoardCollaborators collaborators = Collaborators(std::move(boardSettings));
    collaborators.environment.caches = std::move(caches);
    // The factory takes the parameters by pointer; the local copy stays alive for the whole call.
    return RuntimeGameBoardFactory::CreateEngine(7, &params, typeid(LevelAsset), collaborators);
}

// Boards load the built-in piece definitions: a root holding only those, so that other data
// assets in the resource folders do not reach this test.
class RuntimeGameBoardFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Emplaced here, not built with the fixture, so that the root is in place from SetUp to
        // TearDown and each test gets a fresh one.
        root_.emplace("assembly", TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
    }
    void TearDown() override { root_.reset(); }

private:
    std::optional<TestSupport::ResourceRoot> root_;
};

// Numbers of the rows that pass the filter, in table order, so the comparisons below check order
// as well as membership. A plain function pointer is enough because the lambdas passed in capture
// nothing.
std::vector<int> RowsWhere(bool (*keep)(const BoardAssemblyRow&)) {
    std::vector<int> rows;
    for (const auto& row : RuntimeGameBoardFactory::RegistrationTable())
        if (keep(row)) rows.push_back(row.number);
    return rows;
}

// Reads the static table and builds no board, so it needs neither the fixture nor a resource root.
TEST(RuntimeGameBoardFactory, TableFixesTheTickAndLoadOrders) {
    const auto& table = RuntimeGameBoardFactory::RegistrationTable();
    // An ASSERT, so that a table of another length stops the test before the row by row checks add
    // their own failures.
    ASSERT_EQ(table.size(), 67u);
    // Numbers run from 1 without gaps, so the row at index 0 is row 1 and the one at index 66 is
    // row 67. RowClasses and the row numbers quoted in other tests rely on this.
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].number, static_cast<int>(i) + 1);
    // The 27 rows whose systems take part in each tick. A system that starts or stops ticking must
    // be changed here on purpose.
    EXPECT_EQ(RowsWhere([](const BoardAssemblyRow& r) { return r.ticked; }),
              (std::vector<int>{1,  9,  15, 16, 17, 18, 19, 20, 22, 25, 37, 41, 42, 45,
                                46, 47, 48, 49, 51, 52, 55, 57, 62, 63, 64, 65, 66}));
    // The 11 rows that read the level data. Five of them, 9, 15, 17, 19 and 25, are also in the
    // ticked list, so the two flags are independent.
    EXPECT_EQ(RowsWhere([](const BoardAssemblyRow& r) { return r.loadsLevelData; }),
              (std::vector<int>{6, 7, 9, 11, 14, 15, 17, 19, 25, 39, 44}));
    // RowClasses has an entry for each of the 67 rows, so this demands that every row is marked as
    // assembled, and it prints the row's number and name when one is not.
    for (const auto& row : table)
        EXPECT_EQ(row.assembled, RowClasses().contains(row.number)) << row.number << " " << row.system;
}

// The core's rows and the element modules' systems, each placed after the row it names, make the
// one order in which every board loads, starts and ticks: board hashes and replays hold it.
TEST(RuntimeGameBoardFactory, CoreRowsAndElementSystemsMakeTheTicksOrder) {
    // Row n of the table stands at index n - 1, so "GravitySystem", the twentieth name, is row 20.
    // Because the whole list is compared, swapping two neighbours fails just as a missing name
    // does.
    const std::vector<std::string> expected{"NormalPiecesOverviewSystem",
                                            "EndlessCollectorSystem",
                                            "PowerHitsCommunicator",
                                            "ConfigSystem",
                                            "BoardInput",
                                            "SmfMovesAdjustmentSystem",
                                            "MovesTracker",
                                            "BoosterPriorityGroupsSystem",
                                            "RetractableBlockerSystem",
                                            "WindowSystem",
                                            "GoalsTracker",
                                            "won checker",
                                            "failed checker",
                                            "DynamicDifficultyAdjustmentSystem",
                                            "TopSpawnerSystem",
                                            "FrogSystem",
                                            "LevelRegionSystem",
                                            "AttackSystem",
                                            "ContiguousBlockerSystem",
                                            "GravitySystem",
                                            "CageSystem",
                                            "SpreadableBlockerSystem",
                                            "InputBlockingSystem",
                                            "ClientInputBlockingSystem",
                                            "UnlockableAreasSystem",
                                            "MovesBasedBlockingSystem",
                                            "MagicBlockingSystem",
                                            "SuperMagicEventSystem",
                                            "MagicAttackingSystem",
                                            "GathererSystem",
                                            "MagicComboDetonatorSystem",
                                            "PowerComboSystem",
                                            "PortalSystem",
                                            "BubbleAttackSystem",
                                            "RandomMatchColorsAssignmentSystem",
                                            "MegaMultiColorBlockerSystem",
                                            "StabilityMonitoringSystem",
                                            "BoosterSystem",
                                            "FirstRocketDirectionSystem",
                                            "SeekerSystem",
                                            "TargetEvaluationSystem",
                                            "SwapTutorialSystem",
                                            "DropCollectorSystem",
                                            "LevelUnboxingSystem",
                                            "ClusterSystem",
                                            "FallThroughSystem",
                                            "HealableSystem",
                                            "HittableSpawnerSystem",
                                            "LayerHittableSpawnerSystem",
                                            "HiddenCompartmentSystem",
                                            "AdjacentSwitchCollectableSystem",
                                            "SwitchCollectablePrioritySystem",
                                            "MultiColorBlockerSystem",
                                            "SoilBlockerSystem",
                                            "MailboxSystem",
                                            "MudPiecesSystem",
                                            "FoldingPieceSystem",
                                            "OwlNestSystem",
                                            "PopsiclesSystem",
                                            "CompassSystem",
                                            "PendantSystem",
                                            "FurnaceSystem",
                                            "DynamicTutorialSystem",
                                            "SolleryDynamicTutorialSystem",
                                            "BlastShuffleSystem",
                                            "BoardProximitySystem",
                                            "VisualPieceOverridingSystem"};
    std::vector<std::string> actual;
    // Rows that are also bound under an interface name, keyed by number so that a failure shows
    // which row gained or lost its binding.
    std::map<int, std::string> bound;
    for (const auto& row : RuntimeGameBoardFactory::RegistrationTable()) {
        actual.emplace_back(row.system);
        // `boundAs` is a C string; one whose first character is the terminator means the row has
        // no interface binding, and such rows are left out.
        if (*row.boundAs != '\0') bound.emplace(row.number, row.boundAs);
    }
    EXPECT_EQ(actual, expected);
    // Six rows are bound this way. The others must have no binding name, since any extra entry
    // would make the maps differ.
    EXPECT_EQ(bound, (std::map<int, std::string>{{1, "INormalPiecesOverview"},
                                                 {15, "ISpawnerSystem"},
                                                 {20, "IGravitySystem"},
                                                 {37, "IBoardStability"},
                                                 {66, "IBoardProximity"},
                                                 {67, "IVisualPieceOverridingSystem"}}));
}

// Joins the table to a real board: the expected class names are worked out from the table, the
// actual ones are read from the systems' run-time types.
TEST_F(RuntimeGameBoardFactoryTest, DefaultBoardRegistersEveryBuiltRowInTableOrder) {
    auto board = Assemble({});
    std::vector<std::string> expected;
    for (const auto& row : RuntimeGameBoardFactory::RegistrationTable()) {
        // Uses at(), which throws for a number without an entry instead of quietly adding one.
        if (row.assembled) expected.push_back(std::string(RowClasses().at(row.number).name()));
        // ClusterInputSystem has no row of its own; it is registered straight after the
        // ClusterSystem of row 45. A default board therefore has 68 systems for 67 rows.
        if (row.number == 45)
            expected.push_back(
                std::string(typeid(ClusterInputSystem).name())); // the tap's side of the clusters
    }
    std::vector<std::string> actual;
    for (ISystem* system : board->Systems())
        actual.push_back(std::string(RuntimeType(*system).name()));
    // Has to be an ASSERT: the loop below picks systems by index and would pair the wrong ones, or
    // run past the end, if the lists differed.
    ASSERT_EQ(actual, expected);

    // Each system's kind agrees with its row: ticked rows tick, loading rows load.
    std::size_t i = 0;
    // Walks the rows and the systems side by side, with `i` as the position among the systems.
    for (const auto& row : RuntimeGameBoardFactory::RegistrationTable()) {
        if (!row.assembled) continue;
        ISystem* system = board->Systems()[i++];
        // Steps over the ClusterInputSystem, which has no row to be compared with. Row 45 is at
        // index 44, index 45 is skipped, and row 46 is found at index 46.
        if (row.number == 45) ++i;
        // Compares the cast's outcome with the flag, so both mistakes are caught: a ticked row
        // whose system cannot tick, and a ticking system whose row does not say so.
        EXPECT_EQ(dynamic_cast<ITickableSystem*>(system) != nullptr, row.ticked) << row.system;
        EXPECT_EQ(dynamic_cast<ILevelDataLoadingSystem*>(system) != nullptr, row.loadsLevelData)
            << row.system;
    }
    // Looking a system up by interface and by class must give the very same object; two separate
    // instances would let callers see different states.
    EXPECT_EQ(board->GetSystemFromInterfaceType<IGravitySystem>(), board->GetSystem<GravitySystem>());
    EXPECT_EQ(board->GetSystemFromInterfaceType<ISpawnerSystem>(), board->GetSystem<TopSpawnerSystem>());
    EXPECT_EQ(board->GetSystemFromInterfaceType<IBoardStability>(),
              board->GetSystem<StabilityMonitoringSystem>());
    EXPECT_EQ(board->GetSystemFromInterfaceType<INormalPiecesOverview>(),
              board->GetSystem<NormalPiecesOverviewSystem>());
    // The combo system of row 32 holds the detonator system of row 31, and it must be the
    // registered one, not a private instance.
    EXPECT_EQ(board->GetSystem<PowerComboSystem>()->MagicComboDetonatorSystem(),
              board->GetSystem<MagicComboDetonatorSystem>());
    EXPECT_EQ(board->GetSystemFromInterfaceType<TargetValueEvaluation::ITargetEvaluationSystem>(),
              board->GetSystem<TargetValueEvaluation::TargetEvaluationSystem>());
    EXPECT_NE(board->GetSystemFromClassType<ClusterSystem>(), nullptr);
    EXPECT_EQ(board->GetSystemFromInterfaceType<IBoardProximity>(),
              board->GetSystem<KorvaneModules::BoardProximityToCompletion::BoardProximitySystem>());
    // A tap finds its cluster look-up and its clear and merge routines on the assembled board.
    EXPECT_EQ(board->GetSystem<IBoardInputClusterSystem>(), board->GetSystem<ClusterInputSystem>());
    EXPECT_EQ(board->GetSystem<IBoardInputMoveRoutines>(), board->GetSystem<ClusterInputSystem>());
}

// The maker's own settings win over the resource ones; without one, the resource
// table is read against the board's definitions (this root holds no reward file, so it is empty).
TEST_F(RuntimeGameBoardFactoryTest, FormationSettingsReachTheBoardSetup) {
    auto plain = Assemble({});
    const auto* loaded = plain->Setup().Get<FormationSettings>();
    ASSERT_NE(loaded, nullptr);
    // Empty rather than null: a missing reward file still gives a settings object that can be
    // read.
    EXPECT_TRUE(loaded->clusterRewards.empty());

    auto own = std::make_shared<FormationSettings>();
    auto setup = std::make_shared<GameBoardSetupRepository>();
    // The repository shares ownership of `own`, and the test keeps its pointer to compare with
    // later.
    setup->Set(own);
    auto board = Assemble({}, setup);
    // Compares addresses, so a copy with equal values would fail: the board must use the caller's
    // object itself.
    EXPECT_EQ(board->Setup().Get<FormationSettings>(), own.get());
}

// Boards whose maker gives no assets and no settings, but one cache object, share what the
// resources gave the first: the definitions and the tuning are read once, not once per board;
// another root is read anew, and so is a board with caches of its own.
TEST_F(RuntimeGameBoardFactoryTest, BoardsOfOneRootShareTheirDefinitionsAndTuning) {
    // Held by the test and passed to three boards, two under the fixture's root and one under
    // another.
    const auto caches = std::make_shared<BoardCaches>();
    auto first = Assemble({}, nullptr, caches);
    auto second = Assemble({}, nullptr, caches);
    // All these checks compare addresses, which is sound only while the boards are alive together;
    // that is why each stays in a variable to the end of the test.
    EXPECT_EQ(&first->Pieces().Definitions(), &second->Pieces().Definitions());
    EXPECT_EQ(first->Setup().Get<FormationSettings>(), second->Setup().Get<FormationSettings>());
    EXPECT_EQ(first->Setup().Get<ShuffleSettings>(), second->Setup().Get<ShuffleSettings>());
    // The board refers to the object it was given and makes no copy of it.
    EXPECT_EQ(&first->Caches(), caches.get());

    // The root is the same but no cache object is passed, so the definitions are read again into
    // another place.
    auto alone = Assemble({});
    EXPECT_NE(&alone->Pieces().Definitions(), &first->Pieces().Definitions());
    EXPECT_NE(&alone->Caches(), caches.get());

    // Becomes the current root on construction, with the same file list as the fixture's. Only the
    // root differs, so a cache that ignored it would wrongly hand out the first board's
    // definitions.
    TestSupport::ResourceRoot other("assembly-other",
                                    TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
    // Uses the same caches as the first two boards. The entries made under the earlier root must
    // not be returned, yet they must not be destroyed either, since `first` still uses them.
    auto third = Assemble({}, nullptr, caches);
    EXPECT_NE(&third->Pieces().Definitions(), &first->Pieces().Definitions());
    EXPECT_NE(third->Setup().Get<FormationSettings>(), first->Setup().Get<FormationSettings>());
}

// Without goal tracking row 11 holds the stand-in, and the systems that ask for goals are built as
// on any board.
TEST_F(RuntimeGameBoardFactoryTest, DisabledGoalTrackingRegistersTheStandInAtRow11) {
    BoardParams params;
    params.DisableGoalsTracking = true;
    auto board = Assemble(params);
    auto normal = Assemble({});
    EXPECT_EQ(board->GetSystem<GoalsTracker>(), nullptr);
    auto* tracker = board->GetSystem<DisabledGoalsTracker>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(board->GetSystem<IGoalsTracker>(), tracker);
    EXPECT_EQ(board->GetSystem<IGoalClassifier>(), tracker);
    EXPECT_EQ(board->GetSystem<IProximityGoalPieces>(), tracker);
    // Equal sizes show that the tracker was replaced, not dropped or doubled. As an ASSERT it also
    // guards the index used below.
    ASSERT_EQ(board->Systems().size(), normal->Systems().size());
    // Position of the real tracker on the ordinary board. Row 11 comes before the extra cluster
    // system, so this is index 10.
    const auto at = static_cast<std::size_t>(
        std::find(normal->Systems().begin(), normal->Systems().end(), normal->GetSystem<GoalsTracker>()) -
        normal->Systems().begin());
    EXPECT_EQ(board->Systems()[at], tracker);

    EXPECT_TRUE(tracker->CollectGoals().empty());
    // No goals does not count as all goals complete; otherwise a board without goal tracking would
    // look won from the start.
    EXPECT_FALSE(tracker->AreAllGoalsComplete());
    EXPECT_FALSE(tracker->IsGoalReached("n", MatchColors{}));
    EXPECT_FALSE(tracker->HasActiveGoal(nullptr));
    EXPECT_EQ(tracker->FindGoalData(nullptr), nullptr);
    EXPECT_EQ(tracker->FindGoalData("n", MatchColors{}), nullptr);
    EXPECT_FALSE(tracker->IsCellHoldingGoalPiece(nullptr));
    // Gives null even for a creation request, so callers cannot obtain goal data from a board that
    // tracks none.
    EXPECT_EQ(tracker->CreateGoalDataFromDefinition(nullptr, true, nullptr), nullptr);
    EXPECT_FALSE(tracker->HasGoalWithId("n"));
    EXPECT_FALSE(tracker->IsGoalPiece(nullptr));
    EXPECT_EQ(tracker->GetGoalAmountLeft(nullptr), 0);
    EXPECT_EQ(tracker->GetGoalAmountLeftForNoneColorablePiece("n"), 0);
    // These two return nothing, so the check is simply that registering null is accepted without a
    // crash.
    tracker->RegisterSecondaryGoalConsumer(nullptr);
    tracker->RegisterGoalCompletedChecker(nullptr);
    // Two calls must return the same object, so that a listener added through one call is still
    // there at the next.
    EXPECT_EQ(&tracker->Events(), &tracker->Events());
}

TEST_F(RuntimeGameBoardFactoryTest, OptionsDropTheirRows) {
    BoardParams noGravity;
    noGravity.EnableGravity = false;
    auto board = Assemble(noGravity);
    // The gravity slot is filled by a DisabledGravitySystem, so a look-up by interface still finds
    // a system.
    EXPECT_NE(dynamic_cast<DisabledGravitySystem*>(board->GetSystemFromInterfaceType<IGravitySystem>()),
              nullptr);
    EXPECT_EQ(board->GetSystem<PortalSystem>(), nullptr);
    EXPECT_EQ(board->GetSystem<GravitySystem>(), nullptr);

    BoardParams noShuffle;
    noShuffle.EnableHintAndShuffleSystem = false;
    // The board is a temporary that is destroyed at the end of the statement; only its number of
    // systems is kept.
    const auto full = Assemble({})->Systems().size();
    auto withoutShuffle = Assemble(noShuffle);
    EXPECT_EQ(withoutShuffle->GetSystem<BlastShuffleSystem>(), nullptr);
    // Switching the shuffle off removes one system and puts nothing in its place: 68 become 67.
    EXPECT_EQ(withoutShuffle->Systems().size(), full - 1);
    EXPECT_EQ(board->Systems().size(), full - 1);
}

TEST_F(RuntimeGameBoardFactoryTest, EveryLevelTypeButScrollingAssemblesTheSameSystems) {
    // Type indexes are kept instead of system pointers, because the boards hold different objects
    // and only the classes can be equal.
    std::vector<std::type_index> normal;
    auto normalBoard = Assemble({});
    for (ISystem* s : normalBoard->Systems())
        normal.push_back(RuntimeType(*s));
    for (LevelType type :
         {LevelType::TimedGoals, LevelType::Bonus, LevelType::TimedBonus, LevelType::Challenge}) {
        BoardParams params;
        params.levelType = type;
        std::vector<std::type_index> classes;
        auto board = Assemble(params);
        for (ISystem* s : board->Systems())
            classes.push_back(RuntimeType(*s));
        // The vectors compare in order, so a level type may neither add, drop nor move a system.
        // The type's number is printed to show which one failed.
        EXPECT_EQ(classes, normal) << static_cast<int>(type);
    }
    BoardParams scrolling;
    scrolling.levelType = LevelType::Scrolling;
    // Written out as a try block because the message is checked too. FAIL leaves the test if
    // nothing is thrown, and an exception of another type passes this handler and is reported by
    // the test framework.
    try {
        Assemble(scrolling);
        FAIL() << "Scrolling has no factory";
    } catch (const System::NotImplementedException& e) {
        // Compares the characters, not the pointers. The message names the level type, which tells
        // whoever adds one what is lacking.
        EXPECT_STREQ(e.what(), "Missing level ILevelTypeGameboardFactory for Scrolling");
    }
}

TEST_F(RuntimeGameBoardFactoryTest, AssembledBoardLoadsStartsAndTicksALevel) {
    LevelAsset asset("good_9x9", BoardTest::ReadFixture("levels/good_9x9.json"));
    auto level = asset.LevelData();
    // Checked first because `level` is dereferenced when the board loads.
    ASSERT_NE(level, nullptr);
    auto board = Assemble({});
    // Loading comes before Start and the ticks, and a failed load ends the test here, since the
    // later steps would run on a board without its level.
    ASSERT_TRUE(board->TryLoadBoard(*level));
    board->Start();
    // Each Tick adds one frame, so 50 calls give a FrameCount of 50 below.
    for (int i = 0; i < 50; ++i)
        board->Tick();
    EXPECT_EQ(board->FrameCount(), 50);
    // An exact count taken after the ticks, so it also catches a system that adds or removes
    // pieces while nobody plays.
    EXPECT_EQ(board->Pieces().Count(), 82);
    EXPECT_GT(board->GetSystem<MovesTracker>()->CurrentMoves(), 0);
    // Called explicitly, so that taking down a board that has loaded, started and ticked is part
    // of what the test runs.
    board->Destroy();
}

} // namespace RuntimeGameBoardFactoryTest

namespace RuntimeGameBoardFactoryTest {
namespace {

using namespace BoardEngine;

// Every board of a run reads the one config object it was given; a board given none plays with
// the built-in tuning.
TEST_F(RuntimeGameBoardFactoryTest, ConfigSystemCarriesTheRunsConfig) {
    // Stays owned by the test as well as by the collaborators, so its address remains valid for
    // the comparisons below.
    auto shared = std::make_shared<GameboardConfig>();
    shared->mergeDuration = 0.5f;
    auto collaborators = Collaborators(nullptr);
    collaborators.gameboardConfig = shared;
    // One constant parameter object serves all three boards; CreateEngine is given its address and
    // leaves it unchanged.
    const BoardParams params;
    auto first = RuntimeGameBoardFactory::CreateEngine(7, &params, typeid(LevelAsset), collaborators);
    auto second = RuntimeGameBoardFactory::CreateEngine(8, &params, typeid(LevelAsset), collaborators);
    // Borrowed pointers; `first` and `second` keep the ownership and outlive the loop.
    for (auto* board : {first.get(), second.get()}) {
        auto* system = board->GetSystem<ConfigSystem>();
        ASSERT_NE(system, nullptr);
        // Same address on both boards: the config is shared, not copied, so one object tunes the
        // whole run.
        EXPECT_EQ(&system->Get(), shared.get());
    }

    // Only the config is taken away. The other collaborators stay as they were, so the fallback is
    // the one thing that differs for the next board.
    collaborators.gameboardConfig = nullptr;
    auto plain = RuntimeGameBoardFactory::CreateEngine(7, &params, typeid(LevelAsset), collaborators);
    // Built by the default constructor, so the expected values follow the built-in tuning when it
    // changes and no number is repeated here.
    const GameboardConfig defaults;
    EXPECT_FLOAT_EQ(plain->GetSystem<ConfigSystem>()->Get().MergeDuration(), defaults.MergeDuration());
    EXPECT_FLOAT_EQ(plain->GetSystem<ConfigSystem>()->Get().MaxSpeed(), defaults.MaxSpeed());
}

} // namespace
} // namespace RuntimeGameBoardFactoryTest
