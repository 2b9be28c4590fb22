#include "bench/support/AllocationCounter.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/power/Power.h"
#include "board/rules/targets/AvailableTargets.h"
#include "board/rules/targets/TargetValueCalculator.h"
#include "board/rules/targets/TargetsTracker.h"
#include "board/rules/targets/ValueCalculatorSettingsGetterFromResources.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>

namespace {

using namespace BoardEngine;
using namespace BoardEngine::TargetValueEvaluation;

class NoGoals final : public IGoalClassifier {
public:
    bool IsGoalPiece(IPiece*) const override { return false; }
};

// During a combo every seeker claim and replacement recalculates the values of the whole board:
// one full recalculation (all 19 evaluators and 5 overriders, shipped weights' defaults) of a
// full 9x9 board with a power piece in every fifth cell, and a best-target pick after it.
void BM_TargetRecalculation(benchmark::State& state) {
    auto definitions = std::make_shared<PieceDefinitions>();
    for (const char* id : {"n", "p"}) {
        auto d = std::make_shared<PieceDefinition>();
        d->id = id;
        d->name = id;
        d->hitFlags = HitType::Click | HitType::Power | HitType::Neighbor;
        auto health = std::make_shared<Health>();
        d->AddComponent(health);
        if (std::string(id) == "p") d->AddComponent(std::make_shared<Power>());
        definitions->definitions.push_back(d);
    }
    GameBoardBase board(definitions, nullptr, nullptr, 3);
    board.Cells().Resize(9, 9);
    for (std::int32_t x = 0; x < 9; ++x)
        for (std::int32_t y = 0; y < 9; ++y) {
            board.Cells().CreateCell(Coord(x, y));
            board.Pieces().CreatePieceAt((x * 9 + y) % 5 == 0 ? "p" : "n", Coord(x, y));
        }
    // The shipped rule lists, as a board in the game reads them.
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    auto getter = std::make_shared<ValueCalculatorSettingsGetterFromResources>();
    CellsToTargetedCountTracker counts;
    TargetValueCalculator calculator(board, board.Pieces(), board.Cells(), counts, getter, board.CreateRandom());
    calculator.Init();
    NoGoals goals;
    TargetCellInfoCache cache(goals, calculator);
    const bool pick = state.range(0) != 0;
    std::unique_ptr<AvailableTargetsTracker> available;
    class Classifier final : public ITargetedGoalClassifier {
    public:
        bool IsGoalPiece(IPiece*) const override { return false; }
        bool IsTargetedToCompleteGoal(IPiece*) const override { return false; }
    } classifier;
    available = std::make_unique<AvailableTargetsTracker>(classifier, cache, counts, board.CreateRandom());
    cache.Recalculate();
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        cache.Recalculate();
        if (pick) benchmark::DoNotOptimize(available->GetPriorityTarget());
        ++runs;
    }
    state.counters["allocs/recalc"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
    state.counters["recalcs/s"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TargetRecalculation)->Arg(0)->Arg(1)->ArgName("withPick");

} // namespace
