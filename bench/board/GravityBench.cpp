#include "bench/support/AllocationCounter.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/ClusterInputSystem.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/spawning/SpawnerSystem.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

using namespace BoardEngine;

// A 9x9 board with spawners of four colours, gravity and clusters, filled by play.
struct GravityBenchBoard {
    GravityBenchBoard() {
        auto definitions = std::make_shared<PieceDefinitions>();
        auto n = std::make_shared<PieceDefinition>();
        n->id = n->name = "n";
        n->AddComponent(std::make_shared<Colorable>());
        n->AddComponent(std::make_shared<Matchable>());
        n->AddComponent(std::make_shared<Gravity>());
        n->AddComponent(std::make_shared<Health>());
        n->hitFlags = HitType::Click | HitType::Power | HitType::Neighbor;
        definitions->definitions.push_back(n);
        auto setup = std::make_shared<GameBoardSetupRepository>();
        setup->Set(std::make_shared<FormationSettings>());
        board = std::make_unique<GameBoardBase>(
            definitions, setup, nullptr, 17,
            BoardEnvironment{std::make_shared<FixedStepBoardClock>(0.02f), nullptr, nullptr});
        board->Cells().Resize(9, 9);
        for (std::int32_t x = 0; x < 9; ++x)
            for (std::int32_t y = 0; y < 9; ++y)
                board->Cells().CreateCell(Coord(x, y));
        auto configuration = std::make_shared<SpawningConfiguration>();
        for (MatchColors colour :
             {MatchColors::Red, MatchColors::Blue, MatchColors::Yellow, MatchColors::Purple}) {
            auto spawner = std::make_shared<Spawner>();
            spawner->PieceId = "n";
            spawner->Weight = 1.0f;
            auto preset = std::make_shared<ColorableState>();
            preset->Colors = colour;
            spawner->PieceStates.push_back(preset);
            configuration->Spawners.push_back(spawner);
        }
        level.SetData(configuration);
        input = board->AddSystem(BoardInputFactory::Create(*board));
        auto* moves = board->AddSystem(std::make_shared<MovesTracker>(*input, nullptr));
        auto basic = std::make_shared<LevelBasicData>();
        basic->Moves = 100000000;
        level.SetData(basic);
        auto* spawner = board->AddSystem(std::make_shared<TopSpawnerSystem>(*board));
        board->RegisterSystemByInterfaceType<ISpawnerSystem>(spawner);
        gravity =
            board->AddSystem(std::make_shared<GravitySystem>(*board, std::make_shared<GameboardConfig>()));
        board->RegisterSystemByInterfaceType<IGravitySystem>(gravity);
        board->AddSystem(
            std::make_shared<AttackSystem>(*board, std::make_shared<CellAttackResolver>(*board)));
        clusters = board->AddSystem(std::make_shared<ClusterSystem>(*board, gravity));
        board->AddSystem(std::make_shared<ClusterInputSystem>(*board, *clusters, 0.0f));
        spawner->LoadLevelData(level);
        moves->LoadLevelData(level);
        board->Start();
        Settle();
    }
    void Settle() {
        // At least one tick: hits queued by a tap resolve in the attack system's next tick.
        Tick();
        for (int i = 0; i < 5000 && (gravity->AnyFalling() || board->IsLogicRunning() ||
                                     board->Pieces().Count() < 81 || AnyCellBlocked());
             ++i)
            Tick();
    }
    // A tick; with `countPasses`, counting the cluster passes it ran and those that ran while a
    // piece still fell on.
    void Tick() {
        if (!countPasses) {
            board->Tick();
            return;
        }
        const std::uint64_t before = clusters->GetClusterCalculator().Calculations();
        board->Tick();
        const std::uint64_t passes = clusters->GetClusterCalculator().Calculations() - before;
        clusterPasses += passes;
        if (gravity->AnyFalling()) clusterPassesWhileFalling += passes;
    }
    // Cells just left stay blocked for a moment, and a tap waits for them.
    bool AnyCellBlocked() const {
        for (const ICell* cell : board->Cells().Iterate())
            if (gravity->IsCellGravityBlocked(cell)) return true;
        return false;
    }
    // The first cell, in grid order, of a cluster of two or more.
    std::optional<Coord> FindMove() const {
        for (const ICell* cell : board->Cells().Iterate()) {
            const IPiece* piece = cell->GetPiece();
            const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
            const auto* cluster = matchable != nullptr ? clusters->GetCluster(matchable->clusterId) : nullptr;
            if (cluster != nullptr && cluster->size() >= 2) return cell->coord();
        }
        return std::nullopt;
    }
    LevelData level;
    std::unique_ptr<GameBoardBase> board;
    BoardInput* input = nullptr;
    GravitySystem* gravity = nullptr;
    ClusterSystem* clusters = nullptr;
    bool countPasses = false;
    std::uint64_t clusterPasses = 0;
    std::uint64_t clusterPassesWhileFalling = 0;
};

// One board tick of a full, settled 9x9 board: fall detection over every cell, spawn checks,
// cluster upkeep.
void BM_GravityTicksFullBoard(benchmark::State& state) {
    GravityBenchBoard b;
    for (auto _ : state)
        b.board->Tick();
    state.SetItemsProcessed(state.iterations());
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GravityTicksFullBoard);

// Clears three stacked pieces (what a tap on a small cluster removes) and ticks until the board
// is full and still again: the gravity and refill half of a tap.
void BM_ClearAndRefill(benchmark::State& state) {
    GravityBenchBoard b;
    std::int32_t column = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        for (std::int32_t y = 2; y < 5; ++y)
            if (IPiece* piece = b.board->Pieces().GetMainPieceAt(Coord(column, y)))
                b.board->Pieces().Remove(piece);
        column = (column + 1) % 9;
        const std::int32_t before = b.board->FrameCount();
        b.Settle();
        ticks += b.board->FrameCount() - before;
    }
    state.counters["clears/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ticks/clear"] =
        static_cast<double>(ticks) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ClearAndRefill);

// Taps on the first cluster of a full board, through the board's tap path, each until the board is
// full and still again: clear, neighbour hits, falls and refill.
void TapsToStable(benchmark::State& state, GravityBenchBoard& b) {
    std::int64_t taps = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        auto move = b.FindMove();
        if (!move) {
            state.SkipWithError("no cluster left to tap");
            break;
        }
        const std::int32_t before = b.board->FrameCount();
        b.input->HandleInput(DetectedInput(*move), false);
        b.Settle();
        ticks += b.board->FrameCount() - before;
        ++taps;
    }
    state.counters["taps/s"] = benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate);
    state.counters["ticks/tap"] =
        static_cast<double>(ticks) / static_cast<double>(std::max<std::int64_t>(1, taps));
}

void BM_TapToStable(benchmark::State& state) {
    GravityBenchBoard b;
    TapsToStable(state, b);
}
BENCHMARK(BM_TapToStable);

// The same taps, counting the cluster passes each runs: every pass draws the rewards of its
// clusters, so how many run is part of the play, and those run while pieces still fall find
// clusters no tap can take yet.
void BM_TapToStableClusterPasses(benchmark::State& state) {
    GravityBenchBoard b;
    b.countPasses = true;
    TapsToStable(state, b);
    const double taps = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["cluster_passes/tap"] = static_cast<double>(b.clusterPasses) / taps;
    state.counters["passes_while_falling/tap"] = static_cast<double>(b.clusterPassesWhileFalling) / taps;
}
BENCHMARK(BM_TapToStableClusterPasses)->Iterations(2000);

} // namespace
