/*
 * Measures how long a chain of explosive blockers takes to play out, from the tap that sets it off
 * until the board takes taps again. MakeChainLevel writes the level for a given number of blocker
 * rows, and ChainBoard wraps a loaded board with the systems needed to tap it and to see when it
 * is at rest. Each iteration settles a new board, counts its blockers, taps, and runs ticks until
 * rest. Ticks, allocations and lost blockers are summed and reported per run.
 */
#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace BoardEngine;

// The level text also states width and height as a literal 9, so a new size has to be changed
// there too.
constexpr int kSize = 9;
constexpr int kMaxTicks = 20000;

// A full 9x9 board with `rows` rows of explosive blockers side by side (every third row from the
// second), coloured pieces elsewhere, no two alike side by side but the tapped pair at (4,2)-(5,2)
// over the first row of blockers.
std::string MakeChainLevel(int rows) {
    std::string cells, pieces;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::string at = R"("x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y);
            // Each cell adds one entry to both lists, so one test on the cells serves for both
            // commas.
            if (!cells.empty()) cells += ",", pieces += ",";
            cells += "{" + at + "}";
            // With rows = 1 this picks y=1, and with rows = 2 it picks y=1 and y=4. A third row
            // would be y=7, and larger numbers add nothing on a board of nine rows.
            if (y % 3 == 1 && y / 3 < rows) {
                pieces += "{" + at + R"(,"id":"exb"})";
                continue;
            }
            // At (4,2) the remainder is 14 % 4 = 2, which gives colour 4. The cell (5,2) would get
            // 17 % 4 = 1, so it is given its neighbour's colour instead. The piece above it at
            // (5,3) works out at 18 % 4 = 2 and has that colour too, so the tapped group holds
            // three pieces.
            const int colour = x == 5 && y == 2 ? 1 << ((4 * 3 + 2) % 4) : 1 << ((x * 3 + y) % 4);
            pieces += "{" + at + R"(,"id":"n","sd":[{"_type_":"ColorableState","hp":)" +
                      std::to_string(colour) + "}]}";
        }
    return R"({"_type_":"Lvl","s":41,"sd":{"b":{"_type_":"b","m":30,"d":1,"t":0,"e":1.0},)"
           R"("Goals":{"_type_":"Goals","gl":[{"id":"n","pg":500}]},)"
           R"("SpawnC":{"_type_":"SpawnC","sp":[{"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":1}]},)"
           R"({"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":2}]},{"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":4}]},)"
           R"({"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":8}]}]}},"bd":{"width":9,"height":9,"cells":[)" +
           cells + R"(],"pcs":[)" + pieces + "]}}";
}

// Owns one board for one run. Ready has to be true before TicksToStable or Tap is called, since
// both use system pointers that stay null after a failed setup.
class ChainBoard {
public:
    explicit ChainBoard(const LevelData& level) {
        board_ = BenchSupport::AssembleBoard(level);
        // Both early returns leave ready_ false, and the destructor still takes down the board
        // that was assembled.
        if (!board_->TryLoadBoard(level)) return;
        input_ = board_->GetSystem<BoardInput>();
        combos_ = board_->GetSystem<PowerComboSystem>();
        stability_ = board_->GetSystem<StabilityMonitoringSystem>();
        if (input_ == nullptr || combos_ == nullptr || stability_ == nullptr) return;
        board_->Start();
        ready_ = true;
    }
    ~ChainBoard() {
        if (board_) board_->Destroy();
    }
    bool Ready() const { return ready_; }
    // Ticks run until no logic runs, nothing falls and taps are taken again; -1 when never.
    int TicksToStable() {
        // The state is tested after each tick and never before the first. A call right after Tap
        // therefore cannot return on the rest the board was in before the tap.
        for (int i = 1; i <= kMaxTicks; ++i) {
            board_->Tick();
            if (stability_->IsBoardStable() && input_->IsBoardInteractable() &&
                !combos_->HasAnyLogicRunning())
                return i;
        }
        return -1;
    }
    // Only hands the tap to the input system. The ticks that play it out come from the
    // TicksToStable call that follows.
    void Tap(int x, int y) { input_->HandleInput(DetectedInput(Coord(x, y)), false); }
    // Walks all pieces on the board, so the benchmark calls it only while the timing is paused.
    std::int32_t Blockers() const {
        std::int32_t count = 0;
        for (IPiece* piece : board_->Pieces().IteratePieces())
            if (piece->Definition().Id() == "exb") ++count;
        return count;
    }

private:
    std::unique_ptr<GameBoard> board_;
    // These three point at systems that belong to board_ and are valid only as long as it is.
    BoardInput* input_ = nullptr;
    PowerComboSystem* combos_ = nullptr;
    StabilityMonitoringSystem* stability_ = nullptr;
    bool ready_ = false;
};

// Tap next to the first row of blockers to a stable board, for 1 and 2 rows of 9; each iteration
// builds and settles a fresh board first, outside the measure.
void BM_TapToStableOnExplosiveChains(benchmark::State& state) {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    const auto rows = static_cast<int>(state.range(0));
    const auto asset = std::make_shared<LevelAsset>("explosive_chains", MakeChainLevel(rows));
    const auto level = asset->LevelData();
    if (level == nullptr) {
        state.SkipWithError("level refused");
        return;
    }
    std::int64_t ticks = 0, allocations = 0, runs = 0, blown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<ChainBoard>(*level);
        // Ready is tested first, so the short circuit keeps TicksToStable away from a board that
        // failed to set up.
        if (!board->Ready() || board->TicksToStable() < 0) {
            state.SkipWithError("the board did not load or settle");
            return;
        }
        const std::int32_t before = board->Blockers();
        // Read after the blocker count, so that neither settling the board nor walking its pieces
        // shows up in allocs/chain.
        const auto allocationsBefore = BenchAllocationCount();
        state.ResumeTiming();
        board->Tap(4, 2);
        const int chainTicks = board->TicksToStable();
        state.PauseTiming();
        allocations += static_cast<std::int64_t>(BenchAllocationCount() - allocationsBefore);
        if (chainTicks < 0) {
            state.SkipWithError("the chain never settled");
            return;
        }
        ticks += chainTicks;
        // The difference between the counts before and after the chain. If a single row goes
        // completely, this adds 9.
        blown += before - board->Blockers();
        ++runs;
        // Destroys the board while the timing is still paused, so taking it down is not measured.
        board.reset();
        state.ResumeTiming();
    }
    // Stands in as 1 when no run was completed, which avoids a division by zero.
    const double n = static_cast<double>(runs ? runs : 1);
    state.counters["ticks_to_stable"] = benchmark::Counter(static_cast<double>(ticks) / n);
    state.counters["blockers_blown"] = benchmark::Counter(static_cast<double>(blown) / n);
    state.counters["allocs/chain"] = benchmark::Counter(static_cast<double>(allocations) / n);
}
BENCHMARK(BM_TapToStableOnExplosiveChains)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
