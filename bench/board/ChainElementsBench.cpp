/*
 * Times two rule computations by themselves: the curve of a hose path and the delays with which a
 * soil group breaks. The hose case fills its calculator by hand and needs no board. The soil case
 * writes a level as JSON, loads and starts a board from it, then calls the destroyer directly
 * without ticking. Both read the allocation count after their setup and again after the loop, so
 * the reported figure is the average per run.
 */
#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/retractable_blocker/HoseCurve.h"
#include "board/rules/soil_blocker/SoilBlocker.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace BoardEngine;

// The benchmark library may call a benchmark function several times while it looks for an
// iteration count, so the once flag keeps the type registration to a single run per process.
void SetUpEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    });
}

// A 30-link hose snaking up, right and diagonally across the board.
void BM_HoseCurveOf30Links(benchmark::State& state) {
    using Calculator = Sollery::BoardEngine::GardenHoseCurveCalculator;
    Calculator calculator;
    calculator.tileSize = 100.0f;
    calculator.bezierCurveIntervals = 10;
    calculator.controlPointVectorLength = 30.0f;
    calculator.adjustTurningWeight = 5.0f;
    calculator.adjustDiagonalsWeight = 5.0f;
    calculator.adjustDiagonalTilesWeight = 5.0f;
    // Builds one start tile for each of the eight directions around a link; the centre (0,0) is no
    // direction and is skipped.
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) {
            if (x == 0 && y == 0) continue;
            Calculator::PredefinedStartTile tile;
            auto sign = [](int v) {
                return v > 0   ? Calculator::Direction::Positive
                       : v < 0 ? Calculator::Direction::Negative
                               : Calculator::Direction::Same;
            };
            tile.xDirection = sign(x);
            tile.yDirection = sign(y);
            tile.startControlPointDirection = Engine::Vector2(static_cast<float>(x), static_cast<float>(y));
            tile.endControlPointDirection = Engine::Vector2(static_cast<float>(-x), static_cast<float>(-y));
            // A zero falls in with the negative side on both axes: (1,1) gives 1, (0,1) gives 0,
            // (1,0) gives 2 and (0,-1) gives 3.
            tile.endPointCornerIndex = y > 0 ? (x > 0 ? 1 : 0) : (x > 0 ? 2 : 3);
            tile.startControlPointLength = 20.0f;
            tile.endControlPointLength = 20.0f;
            calculator.predefinedStartTiles.push_back(tile);
        }
    std::vector<Coord> path;
    Coord at(0, 0);
    for (int i = 0; i < 30; ++i) {
        // The link is stored before the step is taken, so the path starts at (0,0) and holds
        // exactly 30 coordinates.
        path.push_back(at);
        // The diagonal test comes first and wins where both match, as at i = 20. The first seven
        // steps are up, up, right, up, up, right, diagonal, which takes the path from (0,0) to
        // (3,5).
        at = at + (i % 7 == 6 ? Coord(1, 1) : i % 3 == 2 ? Coord(1, 0) : Coord(0, 1));
    }
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        auto segments = calculator.CalculateConnectedCurve(path);
        // Keeps the optimizer from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(segments.data());
        ++runs;
    }
    state.counters["allocs/curve"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                                                        static_cast<double>(runs ? runs : 1));
}
BENCHMARK(BM_HoseCurveOf30Links);

// The breaking wave's delays over one soil group of 60 pieces in a 10 by 6 block, from a corner.
void BM_SoilWaveOf60Pieces(benchmark::State& state) {
    SetUpEnvironment();
    std::string cells, pieces;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            const std::string at = "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y);
            // The first entry opens without a comma and later ones with it, which keeps the joined
            // list valid JSON.
            cells += (cells.empty() ? "{" : ",{") + at + "}";
            // All 60 pieces carry the same sbid of 1, the group number that the size check and the
            // timed call use below.
            pieces += (pieces.empty() ? "{" : ",{") + at +
                      R"(,"id":"csb","sd":[{"_type_":"SoilBlockerState","sbid":1}]})";
        }
    const auto asset = std::make_shared<LevelAsset>(
        "soil",
        R"({"_type_":"Lvl","s":7,"sd":{"b":{"_type_":"b","m":30},"Goals":{"_type_":"Goals","gl":[{"id":"csb","pg":60}]},)"
        R"("SpawnC":{"_type_":"SpawnC","sp":[]}},"bd":{"width":10,"height":6,"cells":[)" +
            cells + R"(],"pcs":[)" + pieces + "]}}");
    auto board = asset->LevelData() ? BenchSupport::AssembleBoard(*asset->LevelData()) : nullptr;
    // The order matters: a null board ends the test before TryLoadBoard is called on it.
    if (!board || !board->TryLoadBoard(*asset->LevelData())) {
        state.SkipWithError("the level did not load");
        return;
    }
    board->Start();
    auto* soil = board->GetSystem<SoilBlockerSystem>();
    IPiece* corner = board->Pieces().GetMainPieceAt(Coord(0, 0));
    // A group of another size would still give a timing, but not one for 60 pieces, so the run is
    // refused instead.
    if (soil == nullptr || corner == nullptr || soil->Groups().GetGroupSize(1) != 60) {
        state.SkipWithError("no soil group of 60");
        return;
    }
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        soil->Destroyer().CalculateDeathDelaysForEntireGroup(corner, 1);
        ++runs;
    }
    state.counters["allocs/wave"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                                                       static_cast<double>(runs ? runs : 1));
    // Comes after the counter is computed, so teardown allocations stay out of the figure.
    board->Destroy();
}
BENCHMARK(BM_SoilWaveOf60Pieces);

} // namespace
