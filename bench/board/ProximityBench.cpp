/*
 * Times BoardProximitySystem::UpdateProximity on an engine board built from level JSON that is put
 * together in memory. The cell and piece lists grow as strings, are spliced into the level text
 * and handed to LevelAsset; the factory makes a board from the level's seed, and that board is
 * loaded and started before its proximity system is fetched. Allocations are counted across the
 * timed loop, and the final estimate is reported beside them.
 */
#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/rules/proximity/BoardProximitySystem.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace BoardEngine;

// One estimate on a full 11 by 13 board holding a piece kind of every shipped calculator, every
// kind a goal: cages over some coloured pieces, nugget chests with and without a nugget.
void BM_UpdateProximity(benchmark::State& state) {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    const char* ids[] = {"n", "Box",   "Box2", "csb", "n",        "Diamond", "HiddenChest",
                         "n", "Acorn", "comp", "n",   "Launcher", "Cooler",  "Lantern",
                         "n", "Bird",  "cb",   "on",  "Vase",     "Pendant", "Hose"};
    constexpr int kKinds = sizeof(ids) / sizeof(ids[0]);
    std::string cells, pieces;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 11; ++x) {
            const std::string at = "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y);
            cells += (cells.empty() ? "{" : ",{") + at + "}";
            // Kinds repeat in row-major order, so the 143 cells go six times through the 21 ids
            // and then 17 further: the first 17 entries are placed seven times, the last four six
            // times. At x=3, y=2 the index is 25 % 21 = 4, an "n".
            const std::string id = ids[(x + y * 11) % kKinds];
            std::string states = "[]";
            // The hp of an "n" is a single bit, 1, 2, 4 or 8, picked by position: x=3, y=2 gives
            // 11 % 4 = 3 and so 8.
            if (id == "n")
                states =
                    R"([{"_type_":"ColorableState","hp":)" + std::to_string(1 << ((x * 3 + y) % 4)) + "}]";
            else if (id == "HiddenChest")
                states = R"([{"_type_":"HiddenCompartmentState","hp":)" +
                         std::string(x % 2 ? "true" : "false") + "}]";
            pieces += (pieces.empty() ? "{" : ",{") + at + ",\"id\":\"" + id + "\",\"sd\":" + states + "}";
            // A "cg" is a second entry at the same x and y, so there are more pieces than cells.
            // Its comma can lead because the "n" entry has just been written.
            if (id == "n" && (x + y) % 3 == 0) pieces += ",{" + at + R"(,"id":"cg"})";
        }
    const std::string text =
        R"({"_type_":"Lvl","s":7,"sd":{"b":{"_type_":"b","m":30,"d":1,"t":0,"e":1.0},)"
        R"("Goals":{"_type_":"Goals","gl":[{"id":"n","pg":80,"c":1},{"id":"n","pg":40,"c":2},)"
        R"({"id":"Box","pg":30},{"id":"Box2","pg":30},{"id":"Diamond","pg":10},{"id":"c","pg":5},)"
        R"({"id":"Acorn","pg":12},{"id":"comp","pg":8},{"id":"Lantern","pg":6},{"id":"Bird","pg":4},)"
        R"({"id":"Vase","pg":9},{"id":"HiddenChest","pg":3},{"id":"Cooler","pg":6},{"id":"o","pg":5},)"
        R"({"id":"cb","pg":6},{"id":"Hose","pg":3},{"id":"PendantGem","pg":4}]},)"
        R"("SpawnC":{"_type_":"SpawnC","sp":[]}},"bd":{"width":11,"height":13,"cells":[)" +
        cells + "],\"pcs\":[" + pieces + "]}}";
    auto asset = std::make_shared<LevelAsset>("proximity", text);
    auto level = asset->LevelData();
    BoardCollaborators collaborators;
    collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
    BoardParams params;
    params.EnableHintAndShuffleSystem = false;
    auto board =
        RuntimeGameBoardFactory::CreateEngine(level->Seed, &params, typeid(LevelAsset), collaborators);
    if (!board->TryLoadBoard(*level)) {
        state.SkipWithError("the level did not load");
        return;
    }
    board->Start();
    auto* proximity = board->GetSystem<KorvaneModules::BoardProximityToCompletion::BoardProximitySystem>();

    // Counting starts here so that parsing, loading and starting the board stay out of the figure.
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        proximity->UpdateProximity();
        // Passing the value to DoNotOptimize keeps the compiler from dropping the read as unused.
        benchmark::DoNotOptimize(proximity->GetFirstProximityValue());
    }
    // The estimate itself, so a change that should keep it can be seen to.
    state.counters["estimate"] = static_cast<double>(proximity->GetFirstProximityValue());
    state.counters["allocs/estimate"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(state.iterations()));
    board->Destroy();
}
BENCHMARK(BM_UpdateProximity);

} // namespace
