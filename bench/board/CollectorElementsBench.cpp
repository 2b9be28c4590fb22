/*
 * Measures a shipped level in two conditions: ticking while it is at rest, and working through a
 * tap until it is at rest again. Both benchmarks read the level file, assemble and start a board,
 * and tick it towards stability before the measured part. The idle case keeps one board for the
 * whole loop, while the tap case builds a new one for each iteration because a tap changes the
 * board. The same stability test ends the settling and the measured cascade.
 */
#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace BoardEngine;

// Both benchmarks here call this, and the library may call each of them more than once; the flag
// lets the registration happen a single time.
void SetUpEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    });
}

// The shipped level that holds hidden chests, a hedge, a bird cluster, bells, a diamond and an
// ice block.
std::shared_ptr<LevelAsset> CollectorLevel() {
    std::ifstream in(std::string(BRISEVALE_RESOURCE_ROOT) + "/Levels/Challenge/challenge_008.json");
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<LevelAsset>("collector-elements", text.str());
}

// Owns the board together with plain pointers to three of its systems. The pointers are looked up
// from that board, so they must not be used once it is reset.
struct Started {
    std::unique_ptr<GameBoard> board;
    BoardInput* input = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    IGravitySystem* gravity = nullptr;

    // All three must agree before the board counts as at rest. The pointers are not checked here;
    // StartedBoard hands out a value only after it has found them non-null.
    bool Stable() const {
        return stability->IsBoardStable() && !gravity->AnyFalling() && input->IsBoardInteractable();
    }
};

// Gives nothing when the level has no data, the board refuses it or one of the three systems is
// absent.
std::optional<Started> StartedBoard(LevelAsset& asset) {
    if (asset.LevelData() == nullptr) return std::nullopt;
    Started s;
    s.board = BenchSupport::AssembleBoard(*asset.LevelData());
    if (!s.board->TryLoadBoard(*asset.LevelData())) return std::nullopt;
    s.board->Start();
    s.input = s.board->GetSystem<BoardInput>();
    s.stability = s.board->GetSystem<StabilityMonitoringSystem>();
    s.gravity = s.board->GetSystemFromInterfaceType<IGravitySystem>();
    if (s.input == nullptr || s.stability == nullptr || s.gravity == nullptr) return std::nullopt;
    // Settling is limited to 500 ticks, and the board is returned whether it stopped early or used
    // them all.
    for (int i = 0; i < 500 && !s.Stable(); ++i)
        s.board->Tick();
    return s;
}

// The first piece in grid order that stands in the largest cluster.
std::optional<Coord> LargestCluster(GameBoard& board) {
    const auto* clusters = board.GetSystem<ClusterSystem>();
    std::optional<Coord> best;
    // Starting at 1 rules out pieces that stand alone; a board with no larger cluster yields
    // nothing.
    std::size_t bestSize = 1;
    for (const ICell* cell : board.Cells().Iterate()) {
        const IPiece* piece = cell->GetPiece();
        const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
        const auto* cluster = matchable != nullptr ? clusters->GetCluster(matchable->clusterId) : nullptr;
        // The strict comparison keeps the earlier piece on a tie: with sizes 3, 5 and 5 in grid
        // order, the first 5 is chosen.
        if (cluster != nullptr && cluster->size() > bestSize)
            best = cell->coord(), bestSize = cluster->size();
    }
    return best;
}

// One tick of the settled board: every element system polls, nothing moves.
void BM_IdleTickWithCollectorElements(benchmark::State& state) {
    SetUpEnvironment();
    const auto asset = CollectorLevel();
    auto started = StartedBoard(*asset);
    if (!started) {
        state.SkipWithError("the level did not load");
        return;
    }
    // Read after the board has settled, so loading and settling do not count towards the ticks.
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        started->board->Tick();
        ++runs;
    }
    state.counters["allocs/tick"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                                                       static_cast<double>(runs ? runs : 1));
    started->board->Destroy();
}
BENCHMARK(BM_IdleTickWithCollectorElements);

// The largest cluster tapped, ticked until the board is stable again: the clear, the neighbour
// hits on the elements, a bird's hop, the healing and the refill.
void BM_TapToStableWithCollectorElements(benchmark::State& state) {
    SetUpEnvironment();
    // The parsed level is shared by all iterations; the boards built from it are not.
    const auto asset = CollectorLevel();
    std::int64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto started = StartedBoard(*asset);
        // The cluster search runs only when a board was returned, so one test below covers both
        // failures.
        const auto tap = started ? LargestCluster(*started->board) : std::nullopt;
        if (!tap) {
            state.SkipWithError("the level did not load or has no cluster");
            return;
        }
        state.ResumeTiming();
        started->input->HandleInput(DetectedInput(*tap), false);
        int tick = 0;
        // At least one tick runs before stability is asked for, so a board that still reads as
        // stable right after the tap is not taken for finished. The limit of 20000 ends a cascade
        // that does not settle.
        do {
            started->board->Tick();
            ++tick;
        } while (tick < 20000 && !started->Stable());
        ticks += tick;
        // Teardown stays out of the time, and the clock has to run again before the loop asks for
        // its next iteration.
        state.PauseTiming();
        started->board->Destroy();
        started.reset();
        state.ResumeTiming();
    }
    // The library divides this total by the iterations, so taps of 40, 50 and 60 ticks report 50.
    state.counters["ticks"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TapToStableWithCollectorElements)->Unit(benchmark::kMillisecond);

} // namespace
