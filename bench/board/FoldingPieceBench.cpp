// One folding decision for a neighbour hit: the side a 2x2 folding block folds away when a
// 30-cell cluster round it is cleared, found from the cluster cells that touch it.
#include "bench/support/AllocationCounter.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/folding_piece/FoldingPiece.h"

#include <benchmark/benchmark.h>

namespace {

using namespace BoardEngine;

std::shared_ptr<PieceDefinitions> Definitions() {
    auto definitions = std::make_shared<PieceDefinitions>();
    auto d = std::make_shared<PieceDefinition>();
    d->id = "n";
    d->name = "n";
    d->hitFlags = HitType::Click | HitType::Power | HitType::Neighbor;
    d->AddComponent(std::make_shared<Matchable>());
    definitions->definitions.push_back(d);
    return definitions;
}

void BM_FoldingDirectionOfANeighbourHit(benchmark::State& state) {
    constexpr std::int32_t kColumns = 11, kRows = 13;
    GameBoardBase board{Definitions(), nullptr, nullptr, 3};
    board.Cells().Resize(kColumns, kRows);
    for (std::int32_t x = 0; x < kColumns; ++x)
        for (std::int32_t y = 0; y < kRows; ++y)
            board.Cells().CreateCell(Coord(x, y));
    // A ring of cluster cells round the block on columns 4-5, rows 6-7, the tapped piece far off.
    IPiece* tapped = board.Pieces().CreatePieceAt("n", Coord(0, 0));
    auto& cluster = tapped->GetState<MatchableState>()->clusterCoords;
    for (std::int32_t x = 0; x < kColumns && cluster.size() < 30; ++x)
        for (std::int32_t y = 3; y < 10 && cluster.size() < 30; ++y)
            if (x < 4 || x > 5 || y < 6 || y > 7) cluster.emplace_back(x, y);
    FoldingPieceSystem system(board.Pieces(), board.Cells(), nullptr, std::make_unique<PieceBoundsUtility>(),
                              nullptr);
    const PieceBounds bounds(4, 5, 6, 7);
    HitInfo hit;
    hit.attackInfo.hitType = HitType::Neighbor;
    hit.attackInfo.at = Coord(4, 6);
    hit.attackInfo.attacker = tapped;
    benchmark::DoNotOptimize(system.CalculateFoldingDirection(hit, bounds));
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(system.CalculateFoldingDirection(hit, bounds));
        ++runs;
    }
    state.counters["allocs/decision"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}
BENCHMARK(BM_FoldingDirectionOfANeighbourHit);

} // namespace
