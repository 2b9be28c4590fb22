/*
 * Measures how long a cluster system takes to recalculate a square board that is assembled in
 * code, with no level file. One shared function builds the definitions, the settings and the
 * coloured pieces, starts the board, then marks the system dirty and ticks it once per iteration.
 * Two thin wrappers choose whether a piece changes colour before each recalculation. The board
 * side comes from the benchmark argument, so both variants run at the same two sizes.
 */
#include "bench/support/AllocationCounter.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"

#include <benchmark/benchmark.h>

namespace {

using namespace BoardEngine;

// One recalculation (partition, rewards, event) of a full board of four colours: with nothing
// changed since the last one, or after one piece changed colour (a different one each time).
void ClusterRecalculation(benchmark::State& state, bool recolour) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    auto definitions = std::make_shared<PieceDefinitions>();
    for (const char* id : {"n", "h"}) {
        auto d = std::make_shared<PieceDefinition>();
        d->id = id;
        d->name = id;
        d->AddComponent(std::make_shared<Colorable>());
        d->AddComponent(std::make_shared<Matchable>());
        if (std::string(id) == "h") d->AddComponent(std::make_shared<LineAttackFormation>());
        definitions->definitions.push_back(d);
    }
    auto settings = std::make_shared<FormationSettings>();
    // Looks up the "h" definition, so it has to follow the loop that adds it.
    settings->clusterRewards = {{4, definitions->Get("h")}};
    auto setup = std::make_shared<GameBoardSetupRepository>();
    setup->Set(settings);
    GameBoardBase board(definitions, setup, nullptr, 3);
    board.Cells().Resize(size, size);
    const MatchColors colours[] = {MatchColors::Red, MatchColors::Blue, MatchColors::Yellow,
                                   MatchColors::Pink};
    for (std::int32_t x = 0; x < size; ++x)
        for (std::int32_t y = 0; y < size; ++y) {
            board.Cells().CreateCell(Coord(x, y));
            IPiece* piece = board.Pieces().CreatePieceAt("n", Coord(x, y));
            // Columns go in pairs and each row shifts the colours by three. Row 0 reads Red, Red,
            // Blue, Blue, Yellow, Yellow, Pink, Pink, and row 1 starts Pink, Pink, Red, Red.
            // Vertical neighbours therefore differ, and a run along a row is at most two long.
            piece->GetState<ColorableState>()->Colors =
                colours[static_cast<std::size_t>((x / 2 + y * 3) % 4)];
        }
    auto* clusters = board.AddSystem(std::make_shared<ClusterSystem>(board, nullptr));
    board.Start();
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        if (recolour) {
            // Seven shares no factor with 81 or 169, so the walk reaches each cell once before it
            // repeats. On the 9 board, run 2 gives cell 14, which is (5,1), and run 12 wraps from
            // 84 to cell 3, which is (3,0).
            const auto cell = static_cast<std::int32_t>((runs * 7) % (size * size));
            auto* colour = board.Cells()
                               .Get(Coord(cell % size, cell / size), CellsFilter::OnlyEnabledCells)
                               ->GetPiece()
                               ->GetState<ColorableState>();
            // Red turns Blue and any other colour turns Red, so the value differs after each
            // visit.
            colour->Colors = colour->Colors == MatchColors::Red ? MatchColors::Blue : MatchColors::Red;
        }
        // Marked in both variants, since without a recolour nothing else in the loop asks for a
        // recalculation.
        clusters->MarkDirty();
        clusters->Tick();
        ++runs;
    }
    state.counters["allocs/recalc"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
    // The rate flag makes the library divide the count by the elapsed time.
    state.counters["recalcs/s"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
}

} // namespace

void BM_ClusterRecalculation(benchmark::State& state) {
    ClusterRecalculation(state, false);
}
void BM_ClusterRecalculationAfterOneRecolour(benchmark::State& state) {
    ClusterRecalculation(state, true);
}

// Each argument arrives as state.range(0), giving boards of 81 and 169 cells.
BENCHMARK(BM_ClusterRecalculation)->Arg(9)->Arg(13);
BENCHMARK(BM_ClusterRecalculationAfterOneRecolour)->Arg(9)->Arg(13);
