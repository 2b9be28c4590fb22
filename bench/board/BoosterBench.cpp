/*
 * Measures boosters on assembled boards loaded from fixture levels: the choice of a lightning
 * target alone, and whole booster uses from the tap until the board is stable again.
 * BoosterEnvironment must exist before a level is read, and SettledBoard then loads, starts and
 * ticks a board until it rests. Its ready flag has to be checked before its systems are used. The
 * pick benchmark keeps one board for all iterations, while the booster runs take a fresh one each
 * time because a use changes the board.
 */
#include "BuildPaths.h"
#include "base/random/SeededRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/LightningSettings.h"
#include "board/rules/boosters/LightningTargetPicker.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace BoardEngine;

// Holds the global resource root and log sink for one benchmark and puts the earlier values back
// at the end. Declare it before any board, so that it is destroyed after them.
struct BoosterEnvironment {
    BoosterEnvironment() {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        // Read before SetRoot, since afterwards the earlier root could no longer be recovered.
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        previousSink = Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    }
    ~BoosterEnvironment() {
        Engine::Debug::SetSink(previousSink);
        Engine::Resources::SetRoot(previousRoot);
    }
    std::filesystem::path previousRoot;
    Engine::Debug::Sink previousSink;
};

std::shared_ptr<const LevelData> FixtureLevel(const char* name) {
    const auto path = std::filesystem::path(BRISEVALE_RESOURCE_ROOT).parent_path() /
                      "tests/fixtures/board/levels" / (std::string(name) + ".json");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<LevelAsset>(name, text.str())->LevelData();
}

// Zero selects the small board and any other value the large one; the benchmarks register 0 and 1.
const char* LevelOf(std::int64_t arg) {
    return arg == 0 ? "good_9x9" : "good_11x13";
}

// A loaded, started and settled board of the game's assembly.
struct SettledBoard {
    // If loading fails the constructor returns early, leaving the system pointers null and ready
    // false.
    explicit SettledBoard(const LevelData& level) {
        board = BenchSupport::AssembleBoard(level);
        if (!board->TryLoadBoard(level)) return;
        board->Start();
        input = board->GetSystem<BoardInput>();
        stability = board->GetSystem<StabilityMonitoringSystem>();
        boosters = board->GetSystem<BoosterSystem>();
        targets = board->GetSystemFromInterfaceType<TargetValueEvaluation::ITargetEvaluationSystem>();
        // The order matters: TicksToStable dereferences stability and input, so it may run only
        // after the null checks have passed. It also does the settling, and a board that never
        // rests leaves ready false.
        ready = input != nullptr && stability != nullptr && boosters != nullptr && targets != nullptr &&
                TicksToStable() >= 0;
    }
    ~SettledBoard() {
        if (board) board->Destroy();
    }
    // Ticks until the board is stable and accepts input, and returns the number of ticks used, or
    // -1 after 3000. It ticks before it tests, so the smallest result is 1. When a running flag is
    // given, that flag must also have turned false.
    int TicksToStable(bool* running = nullptr) {
        for (int i = 1; i <= 3000; ++i) {
            board->Tick();
            if ((running == nullptr || !*running) && stability->IsBoardStable() &&
                input->IsBoardInteractable())
                return i;
        }
        return -1;
    }

    std::unique_ptr<GameBoard> board;
    // These point at systems obtained from the board and must not be used once it is destroyed.
    BoardInput* input = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    BoosterSystem* boosters = nullptr;
    TargetValueEvaluation::ITargetEvaluationSystem* targets = nullptr;
    bool ready = false;
};

// One lightning pick: the shipped first formation scored at every enabled cell, the winner
// reserved and released again. Values are fresh once, before the measure.
void BM_LightningPick(benchmark::State& state) {
    BoosterEnvironment environment;
    const auto level = FixtureLevel(LevelOf(state.range(0)));
    SettledBoard b(*level);
    const auto* settings = b.board->Setup().Get<Lightning::LightningSettings>();
    if (!b.ready || settings == nullptr || settings->FormationCount() == 0) {
        state.SkipWithError("the board or its lightning settings are missing");
        return;
    }
    b.targets->ForceRecalculateTargets();
    // The fixed seed gives each run the same random sequence, which keeps results comparable.
    KorvaneModules::Random::SeededRandom random(5);
    Lightning::LightningTargetPicker picker(b.board->Cells(), b.targets->AvailableTargetsCache(),
                                            b.targets->TargetsTracker(), random, true);
    const CoordFormation4x4* formation = settings->GetFormationForStrike(0);
    // Only the address is used: it identifies who holds the reservation, so picking and releasing
    // must pass the same one.
    int owner = 0;
    // Warms the picker's lists.
    if (auto warm = picker.PickTarget(formation, &owner)) picker.ReleaseSpan(&owner, &*warm);
    // Taken after the warm-up pick, so growth of the picker's lists on first use is not counted.
    const auto before = BenchAllocationCount();
    std::int64_t picks = 0;
    for (auto _ : state) {
        auto target = picker.PickTarget(formation, &owner);
        // Releasing in each iteration lets the next pick start without the previous reservation.
        // When nothing was picked, a null target is passed.
        picker.ReleaseSpan(&owner, target ? &*target : nullptr);
        benchmark::DoNotOptimize(target);
        ++picks;
    }
    state.SetLabel(LevelOf(state.range(0)));
    state.counters["allocs/pick"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                                                       static_cast<double>(picks ? picks : 1));
}
BENCHMARK(BM_LightningPick)->Arg(0)->Arg(1)->ArgName("board")->Unit(benchmark::kMicrosecond);

// A use of a booster on a settled board, from its start to a stable board again: every tick of
// the sweep or storm, the falls and the refill. Each iteration settles a fresh board first,
// outside the measure.
void RunBoosterToStable(benchmark::State& state, const char* boosterId) {
    BoosterEnvironment environment;
    const auto level = FixtureLevel(LevelOf(state.range(0)));
    std::int64_t ticks = 0, allocations = 0, uses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<SettledBoard>(*level);
        if (!b->ready) {
            state.SkipWithError("the board did not load or settle");
            return;
        }
        // Set before the run starts, because the handler below only ever clears it.
        bool running = true;
        // The handler refers to a local of this iteration, so the subscription must not outlive
        // it.
        Engine::Subscription ended =
            b->boosters->OnBoosterRunEnded().Subscribe([&running] { running = false; });
        const auto before = BenchAllocationCount();
        state.ResumeTiming();
        // Cell (4, 4) is the centre of a 9x9 board and also lies inside the 11x13 one, so the same
        // target serves both levels.
        b->board->RunLogic(b->boosters->CheckAndRunBooster(boosterId, Coord(4, 4)));
        // The flag makes the wait cover the booster itself; without it, a board that looks stable
        // while the booster is still running would end the count too early.
        const int useTicks = b->TicksToStable(&running);
        state.PauseTiming();
        allocations += static_cast<std::int64_t>(BenchAllocationCount() - before);
        // A negative count means the tick limit was reached, so the benchmark is reported as
        // failed instead of averaging in a false value.
        if (useTicks < 0) {
            state.SkipWithError("the board never settled after the booster");
            return;
        }
        ticks += useTicks;
        ++uses;
        // Unsubscribes while the booster system still exists, then destroys the board, all with
        // the timer paused.
        ended.Reset();
        b.reset();
        state.ResumeTiming();
    }
    // Avoids dividing by zero when no use was completed.
    const double n = static_cast<double>(uses ? uses : 1);
    state.SetLabel(LevelOf(state.range(0)));
    state.counters["ticks_to_stable"] = benchmark::Counter(static_cast<double>(ticks) / n);
    state.counters["allocs/use"] = benchmark::Counter(static_cast<double>(allocations) / n);
}

void BM_RakeSweepTapToStable(benchmark::State& state) {
    RunBoosterToStable(state, "BoosterClearRow");
}
BENCHMARK(BM_RakeSweepTapToStable)->Arg(0)->Arg(1)->ArgName("board")->Unit(benchmark::kMicrosecond);

void BM_LightningUseToStable(benchmark::State& state) {
    RunBoosterToStable(state, "BoosterLightning");
}
BENCHMARK(BM_LightningUseToStable)->Arg(0)->Arg(1)->ArgName("board")->Unit(benchmark::kMicrosecond);

} // namespace
