/*
 * Times three stages of the board engine: decoding level text, building a board from the decoded
 * level, and ticking a started board that gets no input. MakeLevelText generates the JSON for the
 * requested width and height, the codec turns it into LevelData, and Build makes a started
 * GameBoard from that. Each benchmark creates a Quiet first, because the resource root has to be
 * set before piece definitions are loaded.
 */
#include "BuildPaths.h"
#include "bench/support/AllocationCounter.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace BoardEngine;

// A level of the given size filled with the built-in pieces, a few with stored states.
std::string MakeLevelText(int width, int height) {
    std::string cells, pieces;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::string at = R"("x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y);
            // Both lists gain one entry per cell, so a non-empty cell list means both need a
            // comma.
            if (!cells.empty()) cells += ",", pieces += ",";
            cells += "{" + at + ((x + y) % 7 == 0 ? R"(,"trts":[{"_type_":"CTBS"}])" : "") + "}";
            // Picks whole diagonals: on a 9x9 board the sums 0, 5, 10 and 15 give 1 + 6 + 7 + 2 =
            // 16 boxes among 81 pieces.
            if ((x + y) % 5 == 0)
                pieces += "{" + at + R"(,"id":"Box2","sd":[{"_type_":"HealthState","hp":2}]})";
            else
                pieces += "{" + at + R"(,"id":"n"})";
        }
    // The closing "]}}" ends the piece array, the "bd" object and the level object, in that order.
    return R"({"_type_":"Lvl","s":7,"sd":{"b":{"_type_":"b","m":30},"Goals":{"_type_":"Goals","gl":[{"id":"Box2","pg":5}]},)"
           R"("SpawnC":{"_type_":"SpawnC","sp":[{"wt":1,"pid":"n"}]}},"bd":{"width":)" +
           std::to_string(width) + R"(,"height":)" + std::to_string(height) + R"(,"cells":[)" + cells +
           R"(],"pcs":[)" + pieces + "]}}";
}

struct Quiet {
    Quiet() {
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        previous = Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    }
    ~Quiet() { Engine::Debug::SetSink(previous); }
    Engine::Debug::Sink previous;
};

// The definitions are read once, outside the measure, as a session factory keeps them.
std::shared_ptr<const PieceDefinitions> GameDefinitions() {
    BoardCoreAssets assets(CreateBoardComponentFactories());
    return assets.LoadPieceDefinitions(typeid(LevelAsset));
}

// Returns null when the level is refused, so a caller must check before using the board. The
// attack system is added before loading, and Start runs only on a board that loaded.
std::unique_ptr<GameBoard> Build(const LevelData& level,
                                 std::shared_ptr<const PieceDefinitions> definitions) {
    auto board = std::make_unique<GameBoard>(std::move(definitions), nullptr, level.Seed);
    board->AddSystem(std::make_shared<AttackSystem>(*board, std::make_shared<CellAttackResolver>(*board)));
    if (!board->TryLoadBoard(level)) return nullptr;
    board->Start();
    return board;
}

void BM_LevelDecode(benchmark::State& state) {
    Quiet quiet;
    const std::string text =
        MakeLevelText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(BoardDataCodec::DecodeLevelData(text));
    // Total bytes are iterations times text length, which the library reports as throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LevelBuild(benchmark::State& state) {
    Quiet quiet;
    auto level = BoardDataCodec::DecodeLevelData(
        MakeLevelText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    const auto definitions = GameDefinitions();
    // The board is a temporary, so its destruction is timed along with its construction.
    for (auto _ : state)
        benchmark::DoNotOptimize(Build(*level, definitions));
}

void BM_IdleTick(benchmark::State& state) {
    Quiet quiet;
    auto level = BoardDataCodec::DecodeLevelData(
        MakeLevelText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    auto board = Build(*level, GameDefinitions());
    if (!board) {
        state.SkipWithError("level refused");
        return;
    }
    board->Tick(); // first tick outside the measure
    // Read after the first tick, so neither building nor that tick counts as an allocation.
    const auto before = BenchAllocationCount();
    std::int64_t ticks = 0;
    for (auto _ : state) {
        board->Tick();
        ++ticks;
    }
    state.counters["allocs/tick"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                                                       static_cast<double>(ticks ? ticks : 1));
    // kIsRate makes the library divide the tick count by the measured time.
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_LevelDecode)->Args({9, 9})->Args({11, 13});
BENCHMARK(BM_LevelBuild)->Args({9, 9})->Args({11, 13});
BENCHMARK(BM_IdleTick)->Args({9, 9})->Args({11, 13});
