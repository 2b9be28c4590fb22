/*
 * Times a level board in two situations with Google Benchmark: a single tick once the board has
 * settled, and taps followed by ticks until it settles again. Both benchmarks prepare the
 * process-wide environment first, parse the level once and share it, then assemble and start a
 * board of their own from it. No clock drives the board: it advances by explicit ticks, and
 * settling means ticking until a stability test passes or a tick limit runs out.
 */
#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/clusters/ClusterCalculator.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace {

using namespace BoardEngine;

// Bounds the settling loop, so a board that never comes to rest gives -1 instead of hanging the
// run.
constexpr int kMaxTicksToStable = 20000;

// Both benchmarks call this; only the first call has an effect. The empty sink drops log messages,
// keeping their output out of the timings.
void SetUpEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    });
}

// The shipped level with owl nests, popsicles, a watering can, a spreading blocker and a turned
// block; read once.
std::shared_ptr<const LevelData> OwlsLevel() {
    // A null result is kept as well and not retried, so callers test the pointer before use.
    static const auto level = [] {
        std::ifstream in(std::filesystem::path(BRISEVALE_RESOURCE_ROOT) /
                         "Levels/Challenge/challenge_owls.json");
        std::stringstream text;
        text << in.rdbuf();
        return std::make_shared<LevelAsset>("challenge_owls", text.str())->LevelData();
    }();
    return level;
}

// Null when the level is refused; the board is started only after a successful load.
std::unique_ptr<GameBoard> StartedBoard(const LevelData& level) {
    auto board = BenchSupport::AssembleBoard(level);
    if (!board->TryLoadBoard(level)) return nullptr;
    board->Start();
    return board;
}

bool Stable(GameBoard& board) {
    auto* input = board.GetSystem<BoardInput>();
    return board.GetSystem<StabilityMonitoringSystem>()->IsBoardStable() &&
           !board.GetSystemFromInterfaceType<IGravitySystem>()->AnyFalling() && input->IsBoardInteractable();
}

// Ticks before it tests, so an already stable board gives 1, never 0. Callers treat a negative
// result as failure.
int TicksToStable(GameBoard& board) {
    for (int i = 1; i <= kMaxTicksToStable; ++i) {
        board.Tick();
        if (Stable(board)) return i;
    }
    return -1;
}

// The first piece of the largest cluster.
bool Tap(GameBoard& board) {
    const ClusterMembers* best = nullptr;
    // The strict comparison keeps the first of equal clusters: sizes 3, 5, 5 pick the first 5.
    // Single pieces are passed over.
    for (const auto& [id, members] :
         board.GetSystem<ClusterSystem>()->GetClusterCalculator().ClustersPerGroup())
        if (members.size() >= 2 && (best == nullptr || members.size() > best->size())) best = &members;
    if (best == nullptr) return false;
    board.GetSystem<BoardInput>()->HandleInput(DetectedInput(best->front()->OwnerPiece()->Cell()->coord()),
                                               false);
    return true;
}

void BM_NestElementsIdleTick(benchmark::State& state) {
    SetUpEnvironment();
    const auto level = OwlsLevel();
    auto board = level ? StartedBoard(*level) : nullptr;
    if (!board || TicksToStable(*board) < 0) {
        state.SkipWithError("the level did not load or settle");
        return;
    }
    // Read after settling, so allocations made by loading and falling pieces stay out of the
    // per-tick figure.
    const auto before = BenchAllocationCount();
    std::int64_t ticks = 0;
    for (auto _ : state) {
        board->Tick();
        ++ticks;
    }
    state.counters["allocs/tick"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                                                       static_cast<double>(ticks ? ticks : 1));
    board->Destroy();
}
BENCHMARK(BM_NestElementsIdleTick);

// From a tap on the largest cluster to the settled board, spreads and owl releases included.
void BM_NestElementsTapToStable(benchmark::State& state) {
    SetUpEnvironment();
    const auto level = OwlsLevel();
    if (!level) {
        state.SkipWithError("the level did not load");
        return;
    }
    std::int64_t ticks = 0, taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = StartedBoard(*level);
        // Runs left to right and stops at the first failure, so a null board is never ticked. This
        // first tap and its settling are untimed.
        const bool settled = board && TicksToStable(*board) >= 0 && Tap(*board) && TicksToStable(*board) >= 0;
        state.ResumeTiming();
        if (!settled) {
            state.SkipWithError("the board did not settle");
            return;
        }
        // Two more moves, so the blocker's spread runs too.
        for (int move = 0; move < 2 && Tap(*board); ++move) {
            const int settle = TicksToStable(*board);
            // An unsettled move adds neither ticks nor a tap, so the average covers finished moves
            // only: 40 and 60 ticks give 50 per tap.
            if (settle < 0) break;
            ticks += settle;
            ++taps;
        }
        state.PauseTiming();
        // Teardown happens with the timer paused, so only the later moves are measured.
        board->Destroy();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["ticks/tap"] =
        benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(taps ? taps : 1));
}
BENCHMARK(BM_NestElementsTapToStable)->Unit(benchmark::kMillisecond);

} // namespace
