/*
 * Runs the difficulty system inside an assembled engine and reads the weights that the spawning
 * hook returns. DifficultyBoard writes a small level as JSON, registers the data sets with the
 * composer, creates the engine, puts a scripted work estimate in place of the board's own and then
 * loads the level. A test changes the estimate, reports moves through MovesTracker and compares
 * Weights() with the plain weights of the spawners. The order counts: a new estimate is followed
 * by a move report before the weights are read.
 */
#include "board/rules/difficulty/DynamicDifficultyAdjustment.h"

#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/BoardProximity.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/recorder/SuperMagicEvent.h"
#include "board/engine/spawning/SpawnerSystem.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "core/json/JsonText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace DynamicDifficultyAdjustmentTest {

namespace {

using namespace BoardEngine;

// Stands in for the board's estimate of the work left: the test sets it.
class ScriptedProximity final : public SystemNoStart, public IBoardProximity {
public:
    // The estimate starts at 100, so a later value reads as a percentage of the work at the start.
    // The -1 in first means that no starting value has been taken yet.
    float current = 100.0f;
    float first = -1.0f;
    // Keeps the value of the first call and ignores later ones, so first remains the base to which
    // current is compared.
    void UpdateProximity() override {
        if (first < 0) first = current;
    }
    float GetFirstProximityValue() const override { return first; }
    float GetCurrentProximityValue() override { return current; }
};

// Turns the adjustment off although its data sets are enabled.
class SwitchedOff final : public IDDAEnabledToggle {
public:
    bool IsEnabled() const override { return false; }
};

// Reports a running event, during which the spawn weights are to stay as they are.
class ActiveEvent final : public ISuperMagicEvent {
public:
    bool IsActive() const override { return true; }
};

// The expected proximity falls by 0.05 a move, from 1 to 0 over 20 moves. A shortfall of 0.1 or
// more adds 5 to the weight; the steep slope makes that a step.
constexpr const char* WorkedExampleProximity = R"({"isEnabled":true,"proximitySpawnData":[
    {"tagData":"dda","proximityData":{
     "proximityKeys":[{"move":0,"expectedProximity":1,"inTangent":-0.05,"outTangent":-0.05},
                      {"move":20,"expectedProximity":0,"inTangent":-0.05,"outTangent":-0.05}],
     "weightMultiplierKeys":[{"minimumDeviation":0,"weightAddition":0},
                             {"minimumDeviation":0.1,"weightAddition":5,"inTangent":9998}]}}]})";

// A spawner of `id`; colour 0 gives it no colour state.
std::string Spawner(int colour, float weight = 10, const char* id = "n") {
    // An empty list leaves the spawner without a colour, which the cases with other pieces rely
    // on.
    const std::string states =
        colour == 0 ? "[]" : R"([{"_type_":"ColorableState","hp":)" + std::to_string(colour) + "}]";
    return std::string(R"({"pid":")") + id + R"(","wt":)" + std::to_string(weight) + R"(,"sd":)" + states +
           "}";
}

// A 3×3 board of the assembled engine with the difficulty factory of the composer, over the
// data sets given as JSON ("" for a disabled set).
struct DifficultyBoard {
    // Everything the engine takes in is prepared first: the types, the piece definitions, the data
    // sets and the toggle. The proximity binding comes after the engine exists but before the
    // level is loaded. Tests must check loaded before they touch the board.
    DifficultyBoard(const std::string& spawners, const std::string& goals, const std::string& proximity,
                    const std::string& attempts = "", bool withProximity = true,
                    std::shared_ptr<const IDDAEnabledToggle> toggle = nullptr,
                    std::shared_ptr<const ISuperMagicEvent> superMagic = nullptr,
                    const std::string& pieces = "") {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        root.emplace("difficulty-board", TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
        DDAProximitySpawnDataSet proximitySet;
        if (!proximity.empty())
            proximitySet = *DDASpawnRatioJson::ReadProximitySpawnDataSet(
                *KorvaneModules::JSON::JsonText::Read(proximity));
        DDAAttemptsSpawnDataSet attemptsSet;
        if (!attempts.empty())
            attemptsSet =
                *DDASpawnRatioJson::ReadAttemptsSpawnDataSet(*KorvaneModules::JSON::JsonText::Read(attempts));
        composer.ddaSpawnRatioConfigProviderRegistry->Register(
            std::make_shared<StaticDDASpawnRatioConfigProvider>(attemptsSet, proximitySet));
        if (toggle) composer.ddaEnabledToggleRegistry->Register(toggle);

        // Lists the nine cells from (0, 0) to (2, 2), with a comma before each but the first.
        std::string cells;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                cells += std::string(cells.empty() ? "" : ",") + "{\"x\":" + std::to_string(x) +
                         ",\"y\":" + std::to_string(y) + "}";
        // The level carries two tags and the proximity data is filed under the second, so the
        // lookup has to go past a tag that has no data.
        const std::string text =
            R"({"_type_":"Lvl","s":7,"sd":{"b":{"_type_":"b","m":20,"d":1,"t":0,"e":1.0},)"
            R"("tg":{"_type_":"tg","tgs":["other","dda"]},"Goals":{"_type_":"Goals","gl":)" +
            goals + R"(},"SpawnC":{"_type_":"SpawnC","sp":[)" + spawners +
            R"(]}},"bd":{"width":3,"height":3,"cells":[)" + cells + R"(],"pcs":[)" + pieces + "]}}";
        asset = std::make_shared<LevelAsset>("difficulty", text);
        level = asset->LevelData();
        // A level that does not decode leaves board null and loaded false.
        if (level == nullptr) return;
        BoardCollaborators collaborators;
        collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.dynamicDifficultyAdjustmentFactory = composer.dynamicDifficultyAdjustmentFactory;
        collaborators.superMagicEvent = std::move(superMagic);
        BoardParams params;
        params.EnableHintAndShuffleSystem = false;
        board =
            RuntimeGameBoardFactory::CreateEngine(level->Seed, &params, typeid(LevelAsset), collaborators);
        if (withProximity) {
            // Stands in for the board's own estimate.
            proximitySystem = board->AddSystem(std::make_shared<ScriptedProximity>());
            // Lookups go by interface, so adding the system is not enough; the binding is what
            // leads them to the scripted estimate.
            board->BindInterface(typeid(IBoardProximity), proximitySystem);
        } else {
            board->BindInterface(typeid(IBoardProximity), nullptr); // a board with no estimate
        }
        loaded = board->TryLoadBoard(*level);
    }
    ~DifficultyBoard() {
        // The board is null when the level failed to decode.
        if (board) board->Destroy();
    }

    // The weights the spawning rules draw the level's spawners with.
    std::vector<float> Weights() const {
        std::vector<float> weights;
        const auto& hooks = board->GetSystem<BaseSpawnerSystem>()->Hooks;
        // The weights keep the order of the level's spawners, so they line up with the expected
        // lists. With no hook installed the spawner's own weight counts.
        for (const auto& spawner : level->FindSpawningConfiguration()->Spawners)
            weights.push_back(hooks.adjustSpawnWeight ? hooks.adjustSpawnWeight(*spawner) : spawner->Weight);
        return weights;
    }
    // Moves left fall as they do when taps spend them.
    void UseMoves(int count) { board->GetSystem<MovesTracker>()->AddMoves(-count, "spent"); }

    // Members are destroyed in reverse order, so the board goes before the level, the composer and
    // the resource folder it was made from. Keep this one first and the board after them.
    std::optional<TestSupport::ResourceRoot> root;
    DynamicDifficultyAdjustmentSystemComposer composer;
    std::shared_ptr<LevelAsset> asset;
    std::shared_ptr<LevelData> level;
    std::unique_ptr<GameBoard> board;
    // Owned by the board and good only while it lives; it stays null when the test asks for a
    // board without an estimate.
    ScriptedProximity* proximitySystem = nullptr;
    bool loaded = false;
};

// Four normal spawners of weight 10. The first has colour 1, the colour RedGoal asks for.
const std::string FourColours = Spawner(1) + "," + Spawner(4) + "," + Spawner(8) + "," + Spawner(2);
constexpr const char* RedGoal = R"([{"id":"n","pg":50,"c":1}])";

// At the start the estimate is 100 of 100 and the expected proximity is 1, so nothing is added.
TEST(DynamicDifficulty, WorkedExampleTiltsOnlyTheRedSpawner) {
    DifficultyBoard b(FourColours, RedGoal, WorkedExampleProximity);
    ASSERT_TRUE(b.loaded);
    EXPECT_EQ(b.Weights(), (std::vector<float>{10, 10, 10, 10})) << "on track at the start";

    // 70 of 100 is 0.7, and after 10 moves 0.5 is expected. The shortfall of 0.2 gives 5, which
    // four normal spawners scale by 1.5 to 7.5, so the red weight becomes 17.5.
    b.proximitySystem->current = 70;
    b.UseMoves(10);
    EXPECT_EQ(b.Weights(), (std::vector<float>{17.5f, 10, 10, 10}));

    // Below the step at a 10 % shortfall.
    b.proximitySystem->current = 55;
    // Changing current notifies nobody. A change of zero moves leaves the count alone but lets the
    // system take in the new estimate.
    b.board->GetSystem<MovesTracker>()->AddMoves(0, "test");
    EXPECT_EQ(b.Weights(), (std::vector<float>{10, 10, 10, 10}));

    // Moves added by a continue keep the move index at 10.
    b.proximitySystem->current = 70;
    // If the index dropped back to 5, the expected proximity would be 0.75, 0.7 would count as
    // ahead, and the red weight would return to 10.
    b.board->GetSystem<MovesTracker>()->AddMoves(5, "continue");
    EXPECT_EQ(b.Weights(), (std::vector<float>{17.5f, 10, 10, 10}));

    const auto* system = b.board->GetSystem<IDynamicDifficultyAdjustmentSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsProximityConfigEnabled());
    const auto weights = system->ComputeWeightsFromProximity({100, 100, 100});
    EXPECT_EQ(weights, (std::vector<float>{0, 0, 0}));
    const auto deviations = system->ComputeDeviationsFromProximity({100, 0});
    ASSERT_EQ(deviations.size(), 2u);
    // At move 1 the expected proximity is 0.95 and the estimate is 0 of 100, which gives -0.95.
    EXPECT_NEAR(deviations[1], -0.95f, 1e-5f) << "previews are not clamped";
}

// Each case uses one way to switch the adjustment off and leaves the other two on.
TEST(DynamicDifficulty, SwitchesThatLeaveEveryWeightAlone) {
    struct Case {
        const char* name;
        std::shared_ptr<const IDDAEnabledToggle> toggle;
        std::shared_ptr<const ISuperMagicEvent> superMagic;
        std::string proximity;
    };
    const Case cases[] = {
        {"toggle off", std::make_shared<SwitchedOff>(), nullptr, WorkedExampleProximity},
        {"super magic event", nullptr, std::make_shared<ActiveEvent>(), WorkedExampleProximity},
        {"data sets disabled", nullptr, nullptr, ""}};
    for (const auto& c : cases) {
        DifficultyBoard b(FourColours, RedGoal, c.proximity, "", true, c.toggle, c.superMagic);
        ASSERT_TRUE(b.loaded) << c.name;
        // 0.9 against an expected 0.5 is far over the step and would lift red to 17.5 with the
        // adjustment on, so four weights of 10 show that the switch worked.
        b.proximitySystem->current = 90;
        b.UseMoves(10);
        EXPECT_EQ(b.Weights(), (std::vector<float>{10, 10, 10, 10})) << c.name;
    }
}

// The attempts row needs 0 attempts and so applies from the start. Its 3 is added as it stands:
// the factor of 1.5 for four normal spawners would have given 14.5, not 13. The proximity data is
// enabled but adds nothing without an estimate.
TEST(DynamicDifficulty, ABoardWithoutProximityGetsOnlyTheAttemptsAddition) {
    const char* attempts =
        R"({"isEnabled":true,"attemptsSpawnData":[{"levelDifficulty":1,"attemptsData":[{"minimumAttempts":0,"weightMultiplierAddition":3}]}]})";
    DifficultyBoard b(FourColours, RedGoal, WorkedExampleProximity, attempts, false);
    ASSERT_TRUE(b.loaded);
    b.UseMoves(10);
    EXPECT_EQ(b.Weights(), (std::vector<float>{13, 10, 10, 10}));
}

// Proximity is off in these cases, so a focused spawner gains exactly 3 and the others keep their
// weight. The expected lists therefore show which spawners were chosen.
TEST(DynamicDifficulty, FocusedSpawnersFollowTheGoals) {
    const char* attempts =
        R"({"isEnabled":true,"isChangingNonNormalSpawnersEnabled":true,"attemptsSpawnData":[{"levelDifficulty":1,"attemptsData":[{"minimumAttempts":0,"weightMultiplierAddition":3}]}]})";
    struct Case {
        const char* name;
        std::string spawners;
        std::string goals;
        std::vector<float> expected;
        // Pieces placed on the board at the start; the gatherer cases need one, because its colour
        // decides which spawners are focused.
        std::string pieces = "";
    };
    const Case cases[] = {
        {"no goal on normal pieces: the heaviest normal spawner",
         Spawner(1, 4) + "," + Spawner(4, 12) + "," + Spawner(8, 6),
         R"([{"id":"b","pg":5}])",
         {4, 15, 6}},
        {"a goal of any colour: every normal spawner",
         Spawner(1) + "," + Spawner(4),
         R"([{"id":"n","pg":50}])",
         {13, 13}},
        {"no normal spawner: nothing", Spawner(0, 10, "b"), R"([{"id":"b","pg":5}])", {10}},
        {"a non-normal goal spawner joins when allowed",
         Spawner(1) + "," + Spawner(0, 10, "b"),
         R"([{"id":"n","pg":5,"c":1},{"id":"b","pg":5}])",
         {13, 13}},
        {"a red gatherer still gathering: the red spawner",
         Spawner(1, 4) + "," + Spawner(4, 12) + "," + Spawner(8, 6),
         R"([{"id":"gthc","pg":1}])",
         {7, 12, 6},
         R"({"x":1,"y":1,"id":"gthc","sd":[{"_type_":"ColorableState","hp":1}]})"},
        {"a gatherer of any colour: every normal spawner",
         Spawner(1, 4) + "," + Spawner(4, 12),
         R"([{"id":"gth","pg":1}])",
         {7, 15},
         R"({"x":1,"y":1,"id":"gth"})"},
    };
    for (const auto& c : cases) {
        DifficultyBoard b(c.spawners, c.goals, "", attempts, false, nullptr, nullptr, c.pieces);
        ASSERT_TRUE(b.loaded) << c.name;
        EXPECT_EQ(b.Weights(), c.expected) << c.name;
    }
}

TEST(DynamicDifficulty, NormalSpawnerCountMultipliers) {
    const std::pair<int, float> table[] = {{0, 1.0f}, {1, 1.0f}, {2, 0.5f}, {3, 1.0f},
                                           {4, 1.5f}, {5, 1.7f}, {6, 1.7f}, {7, 1.0f}};
    for (const auto& [count, multiplier] : table)
        EXPECT_FLOAT_EQ(DDAProximityAdjustment::NormalSpawnerCountMultiplier(count), multiplier) << count;
}

TEST(DynamicDifficulty, WithoutAFactoryTheBoardHasNoDifficultySystem) {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    // Held in a named variable so that the piece definitions stay available until the test ends.
    TestSupport::ResourceRoot root("difficulty-none",
                                   TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
    BoardCollaborators collaborators;
    BoardParams params;
    auto board = RuntimeGameBoardFactory::CreateEngine(1, &params, typeid(LevelAsset), collaborators);
    EXPECT_EQ(board->GetSystem<IDynamicDifficultyAdjustmentSystem>(), nullptr);
    // The hook stays empty, so code that asks for a weight must test it before the call, as
    // Weights() does.
    EXPECT_FALSE(board->GetSystem<BaseSpawnerSystem>()->Hooks.adjustSpawnWeight);
    board->Destroy();
}

} // namespace

} // namespace DynamicDifficultyAdjustmentTest
