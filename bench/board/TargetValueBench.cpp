/*
 * Times the valuing of targets on a 9 by 9 board, first as a full cache recalculation with or
 * without a pick, then rule by rule. Both benchmarks build a TargetBoard, where the calculator is
 * given the board and the settings getter, the cache the calculator, and the tracker the cache.
 * The goal classifiers answer no to every question, so no piece counts as a goal. Building the
 * board happens before the timed loops and is not measured.
 */
#include "BuildPaths.h"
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

// Never looks at the piece, so even a null gets an answer. The cache and the direct Evaluate calls
// of the rule benchmark use the same instance.
class NoGoals final : public IGoalClassifier {
public:
    bool IsGoalPiece(IPiece*) const override { return false; }
};

class NoTargetedGoals final : public ITargetedGoalClassifier {
public:
    bool IsGoalPiece(IPiece*) const override { return false; }
    bool IsTargetedToCompleteGoal(IPiece*) const override { return false; }
};

// A full 9x9 board with a power piece in every fifth cell, valued by the shipped rule lists (all
// 19 evaluators and 5 overriders, shipped weights' defaults) as a board in the game reads them.
struct TargetBoard {
    // Member order matters: definitions is filled before board is built from it, and members are
    // destroyed in reverse, so the tracker goes before the cache, and the cache before the
    // calculator and the board.
    std::shared_ptr<PieceDefinitions> definitions = MakeDefinitions();
    GameBoardBase board{definitions, nullptr, nullptr, 3};
    std::shared_ptr<ValueCalculatorSettingsGetterFromResources> getter;
    CellsToTargetedCountTracker counts;
    std::unique_ptr<TargetValueCalculator> calculator;
    NoGoals goals;
    NoTargetedGoals classifier;
    std::unique_ptr<TargetCellInfoCache> cache;
    std::unique_ptr<AvailableTargetsTracker> available;

    TargetBoard() {
        board.Cells().Resize(9, 9);
        for (std::int32_t x = 0; x < 9; ++x)
            for (std::int32_t y = 0; y < 9; ++y) {
                board.Cells().CreateCell(Coord(x, y));
                // x * 9 + y numbers the cells 0 to 80, so 17 of them (0, 5, up to 80) get a "p"
                // and the other 64 an "n". Coord(1, 1) is number 10 and gets a "p".
                board.Pieces().CreatePieceAt((x * 9 + y) % 5 == 0 ? "p" : "n", Coord(x, y));
            }
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        getter = std::make_shared<ValueCalculatorSettingsGetterFromResources>();
        calculator = std::make_unique<TargetValueCalculator>(board, board.Pieces(), board.Cells(), counts,
                                                             getter, board.CreateRandom());
        calculator->Init();
        cache = std::make_unique<TargetCellInfoCache>(goals, *calculator);
        available =
            std::make_unique<AvailableTargetsTracker>(classifier, *cache, counts, board.CreateRandom());
    }

    static std::shared_ptr<PieceDefinitions> MakeDefinitions() {
        auto definitions = std::make_shared<PieceDefinitions>();
        for (const char* id : {"n", "p"}) {
            auto d = std::make_shared<PieceDefinition>();
            d->id = id;
            d->name = id;
            d->hitFlags = HitType::Click | HitType::Power | HitType::Neighbor;
            d->AddComponent(std::make_shared<Health>());
            // Power is the one component that sets "p" apart from "n"; both carry Health and the
            // same hit flags.
            if (std::string(id) == "p") d->AddComponent(std::make_shared<Power>());
            definitions->definitions.push_back(d);
        }
        return definitions;
    }

    // Gathers the pieces into a flat list ahead of timing, so walking the cells is not charged to
    // a rule. The pointers are non-owning and hold only while the board keeps its pieces.
    std::vector<IPiece*> AllPieces() const {
        std::vector<IPiece*> all;
        for (ICell* cell : board.Cells().Iterate(CellsFilter::OnlyEnabledCells))
            for (IPiece* piece : cell->IteratePieces())
                all.push_back(piece);
        return all;
    }
};

// During a combo every seeker claim and replacement recalculates the values of the whole board:
// one full recalculation, and a best-target pick after it.
void BM_TargetRecalculation(benchmark::State& state) {
    TargetBoard b;
    const bool pick = state.range(0) != 0;
    // An uncounted first run, so that whatever the cache sets up once is not charged to the
    // measured runs.
    b.cache->Recalculate();
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        b.cache->Recalculate();
        // The pick is added to each run under argument 1, so its cost is the difference from
        // argument 0.
        if (pick) benchmark::DoNotOptimize(b.available->GetPriorityTarget());
        ++runs;
    }
    state.counters["allocs/recalc"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
    state.counters["recalcs/s"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TargetRecalculation)->Arg(0)->Arg(1)->ArgName("withPick");

// Where a recalculation spends its time: one rule asked about every piece of the board (an
// evaluator's Evaluate, or an overrider's piece and cell checks), to compare against the whole.
void BM_TargetRuleCost(benchmark::State& state) {
    TargetBoard b;
    const auto evaluators = b.getter->GetTargetEvaluatorSettings()->TargetEvaluators();
    const auto overriders = b.getter->GetTargetValueOverriderSettings()->TargetOverriders();
    const auto index = static_cast<std::size_t>(state.range(0));
    // Rules are numbered evaluators first, then overriders: with 19 and 5 of them, 18 is the last
    // evaluator and 21 is overriders[2]. An index past both lists is skipped with an error, so
    // shorter lists are not read out of range.
    if (index >= evaluators.size() + overriders.size()) {
        state.SkipWithError("no such rule");
        return;
    }
    const auto pieces = b.AllPieces();
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        std::int64_t sum = 0;
        if (index < evaluators.size()) {
            for (IPiece* piece : pieces)
                sum += evaluators[index]->Evaluate(piece, b.goals);
        } else {
            auto* overrider = overriders[index - evaluators.size()].get();
            // Null when this overrider has no cell check. The cast is made once per pass, not once
            // per piece.
            auto* cellOverrider = dynamic_cast<Overriders::ITargetCellValueOverrider*>(overrider);
            for (IPiece* piece : pieces) {
                sum += overrider->ShouldOverride(piece) ? 1 : 0;
                if (cellOverrider != nullptr) sum += cellOverrider->ShouldOverride(piece->Cell()) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(sum);
        ++runs;
    }
    state.SetLabel(index < evaluators.size() ? "evaluator" : "overrider");
    state.counters["allocs/board"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                                                        static_cast<double>(runs ? runs : 1));
}
// The range is fixed at 24 rules, 0 to 23; if the lists grow, the end has to be raised for the
// last rules to be measured.
BENCHMARK(BM_TargetRuleCost)->DenseRange(0, 23)->ArgName("rule");

} // namespace
