// One fireball's target evaluation: the 3x3 blast placed on every cell of an 11x13 board and
// valued from the board's target values. The values are fixed, so only the placement search is
// measured, not the target-value calculation it reads.
#include "bench/support/AllocationCounter.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/furnace/FireballTargeting.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"

#include <benchmark/benchmark.h>
#include <map>
#include <stdexcept>

namespace {

using namespace BoardEngine;
using namespace BoardEngine::Furnace;
namespace TVE = BoardEngine::TargetValueEvaluation;

// One object plays all three roles the evaluation can ask for. The accessors return the object
// itself, and the benchmark passes it to the evaluator as two separate arguments. Its answers come
// from a table filled beforehand, and the update methods do nothing, so the values stay the same
// in every iteration.
class FixedTargets final : public TVE::ITargetEvaluationSystem,
                           public TVE::IAvailableTargetsCache,
                           public TVE::ITargetsTracker {
public:
    // Keyed by cell address, so the entries are good only while the board keeps those cells.
    std::map<const ICell*, std::shared_ptr<const TVE::TargetCellInfo>> infos;

    void Start() override {}
    void Tick() override {}
    void ForceRecalculateTargets() override {}
    TVE::ITargetsTracker& TargetsTracker() override { return *this; }
    TVE::IAvailableTargetsCache& AvailableTargetsCache() override { return *this; }
    // There is no searcher to return, so a call ends the benchmark with an exception and cannot
    // pass unnoticed.
    TVE::ITargetSearcher& TargetSearcher() override { throw std::logic_error("not used"); }
    // A cell without an entry gives null and no error. The benchmark fills in every cell of its
    // board.
    std::shared_ptr<const TVE::TargetCellInfo> GetTargetCellInfo(const ICell* cell) override {
        const auto it = infos.find(cell);
        return it == infos.end() ? nullptr : it->second;
    }
    std::shared_ptr<const TVE::TargetCellInfo> GetPriorityValidTargetCellInfo() override { return nullptr; }
    void RecalculateAvailableTargets() override {}
    void Add(IPiece*, ICell*) override {}
    void AddSpan(const void*, const std::vector<ICell*>&) override {}
    void Update(IPiece*, ICell*) override {}
    void Remove(IPiece*) override {}
    bool HasTarget(IPiece*) const override { return false; }
    TVE::ValueEvaluatorTarget Get(IPiece*) const override { return {}; }
    // Every cell counts as targetable, so this test rules out no placement and the search covers
    // the full board.
    bool IsCellTargetable(const ICell*) const override { return true; }
    void RemoveSpan(const void*, const std::vector<ICell*>&) override {}
    std::int32_t GetTargetedCount(const ICell*) const override { return 0; }
};

// A single piece type "n" that accepts click, power and neighbour hits and has a Health component,
// the only kind of piece placed on the board.
std::shared_ptr<PieceDefinitions> Definitions() {
    auto definitions = std::make_shared<PieceDefinitions>();
    auto d = std::make_shared<PieceDefinition>();
    d->id = "n";
    d->name = "n";
    d->hitFlags = HitType::Click | HitType::Power | HitType::Neighbor;
    d->AddComponent(std::make_shared<Health>());
    definitions->definitions.push_back(d);
    return definitions;
}

void BM_FireballTargetEvaluation(benchmark::State& state) {
    constexpr std::int32_t kColumns = 11, kRows = 13;
    GameBoardBase board{Definitions(), nullptr, nullptr, 3};
    board.Cells().Resize(kColumns, kRows);
    FixedTargets targets;
    for (std::int32_t x = 0; x < kColumns; ++x)
        for (std::int32_t y = 0; y < kRows; ++y) {
            // The cell is created first, as the piece is then placed at the same coordinate.
            ICell* cell = board.Cells().CreateCell(Coord(x, y));
            board.Pieces().CreatePieceAt("n", Coord(x, y));
            // Spreads the values over 0 to 10 in a fixed pattern: x=2, y=3 gives 23 % 11 = 1.
            // Neighbouring cells differ, so the blast is worth different amounts in different
            // places, and each run sees the same numbers.
            targets.infos[cell] = std::make_shared<TVE::TargetCellInfo>(cell, (x * 7 + y * 3) % 11);
        }
    FireballTargetEvaluator evaluator(board.Cells(), targets, targets, std::make_shared<FireballSettings>());
    // One evaluation runs before the counter is read, so memory taken only on the first run is not
    // charged to allocs/evaluation.
    evaluator.ForceRecalculateTargets();
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        evaluator.ForceRecalculateTargets();
        // Using the result's address keeps the compiler from dropping the evaluation as unused.
        benchmark::DoNotOptimize(evaluator.GetTargets().data());
        ++runs;
    }
    state.counters["allocs/evaluation"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}
BENCHMARK(BM_FireballTargetEvaluation);

} // namespace
