/*
 * Times one PickSpawner call on a 1x1 board whose level has six coloured spawners and a goal for
 * one of their colours. A fixed difficulty configuration goes into the composer first, and its
 * factory is handed to the board among the collaborators. The board then gets a proximity stub,
 * loads a level written as inline JSON and spends half its moves. All of that runs once before the
 * timed loop, so the loop holds nothing but the pick, and the allocation counter is read on both
 * sides of it.
 */
#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/play/BoardProximity.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/spawning/SpawnerSystem.h"
#include "board/engine/spawning/SpawningRules.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "board/rules/difficulty/DynamicDifficultyAdjustment.h"
#include "core/json/JsonText.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace BoardEngine;

// A board well behind the expected progress, so the red spawner carries its addition.
class LaggingProximity final : public SystemNoStart, public IBoardProximity {
public:
    void UpdateProximity() override {}
    // Both values are constants with a ratio of 0.9, so spending moves or ticking the board cannot
    // change how far behind the board looks.
    float GetFirstProximityValue() const override { return 100.0f; }
    float GetCurrentProximityValue() override { return 90.0f; }
};

// One spawner pick of the standard rules with difficulty on: six coloured spawners, a red goal.
void BM_DifficultySpawnerPick(benchmark::State& state) {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    DynamicDifficultyAdjustmentSystemComposer composer;
    // The tag "dda" has to match the one under "tgs" in the level text below, as it ties this data
    // to that level. The result is dereferenced at once, so the literal must stay valid JSON.
    const auto proximity = DDASpawnRatioJson::ReadProximitySpawnDataSet(*KorvaneModules::JSON::JsonText::Read(
        R"({"isEnabled":true,"proximitySpawnData":[{"tagData":"dda","proximityData":{
            "proximityKeys":[{"move":0,"expectedProximity":1},{"move":20,"expectedProximity":0}],
            "weightMultiplierKeys":[{"minimumDeviation":0,"weightAddition":0},
                                    {"minimumDeviation":0.1,"weightAddition":5,"inTangent":9998}]}}]})"));
    // Registered before the composer's factory is handed to the board, so the configuration is in
    // place when the board is created.
    composer.ddaSpawnRatioConfigProviderRegistry->Register(
        std::make_shared<StaticDDASpawnRatioConfigProvider>(DDAAttemptsSpawnDataSet{}, *proximity));

    std::string spawners;
    // Colours are single bits, so the list runs through powers of two and gives six entries of
    // equal weight 10. The comma is put in front of every entry but the first.
    for (int colour : {1, 2, 4, 8, 16, 32})
        spawners += std::string(spawners.empty() ? "" : ",") +
                    R"({"pid":"n","wt":10,"sd":[{"_type_":"ColorableState","hp":)" + std::to_string(colour) +
                    "}]}";
    // One empty cell, 20 moves and a goal on colour 1, the same value the first spawner produces.
    const std::string text =
        R"({"_type_":"Lvl","s":7,"sd":{"b":{"_type_":"b","m":20,"d":1,"t":0,"e":1.0},)"
        R"("tg":{"_type_":"tg","tgs":["dda"]},"Goals":{"_type_":"Goals","gl":[{"id":"n","pg":50,"c":1}]},)"
        R"("SpawnC":{"_type_":"SpawnC","sp":[)" +
        spawners + R"(]}},"bd":{"width":1,"height":1,"cells":[{"x":0,"y":0}],"pcs":[]}})";
    auto asset = std::make_shared<LevelAsset>("difficulty", text);
    auto level = asset->LevelData();
    BoardCollaborators collaborators;
    collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
    collaborators.dynamicDifficultyAdjustmentFactory = composer.dynamicDifficultyAdjustmentFactory;
    BoardParams params;
    auto board =
        RuntimeGameBoardFactory::CreateEngine(level->Seed, &params, typeid(LevelAsset), collaborators);
    // The stub is added as a system and bound to the interface type before the level loads, so it
    // is already in place during the load.
    board->BindInterface(typeid(IBoardProximity), board->AddSystem(std::make_shared<LaggingProximity>()));
    if (!board->TryLoadBoard(*level)) {
        state.SkipWithError("the level did not load");
        return;
    }
    // Spends 10 of the level's 20 moves, which lands midway between the configuration's keys at
    // move 0 and move 20.
    board->GetSystem<MovesTracker>()->AddMoves(-10, "spent");
    StandardSpawningRules* rules = board->GetSystem<BaseSpawnerSystem>()->StandardRules();
    const ICell* cell = board->Cells().Get(0, 0);

    // Read after the setup, so loading the board does not count towards the allocations per pick.
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(rules->PickSpawner(cell));
    state.counters["allocs/pick"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                                                       static_cast<double>(state.iterations()));
    board->Destroy();
}
BENCHMARK(BM_DifficultySpawnerPick);

} // namespace
