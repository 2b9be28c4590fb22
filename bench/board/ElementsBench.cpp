/*
 * Measures the hittable spawner in two ways: a bare target search with reservation, and a whole
 * tap played until the board is stable. Both benchmarks draw their level as rows of text, which
 * Level turns into JSON, and get a running board from StartedBoard. The search benchmark keeps one
 * board and undoes its reservations after each run. The tap benchmark uses up its board, so it
 * builds a new one for every iteration with the timing paused.
 */
#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/gravity/NoPortalEntryAllowedState.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/hittable_spawner/HittableSpawnerTargets.h"
#include "board/rules/hittable_spawner/TopmostTargets.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace BoardEngine;

// Both benchmarks call this, and the library may call a benchmark function several times while it
// looks for an iteration count. The once flag keeps the type registration to a single run per
// process.
void SetUpEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    });
}

// A level from a picture, top row first: 'r' a red piece, 'L' a launcher, 'E' a pendant, anything
// else a piece of one of three other colours.
std::shared_ptr<LevelAsset> Level(const std::vector<std::string>& rows) {
    // Needs at least one row, and the first row sets the width, so no later row may be shorter
    // than it.
    const auto height = static_cast<std::int32_t>(rows.size());
    const auto width = static_cast<std::int32_t>(rows.front().size());
    std::string cells, pieces;
    for (std::int32_t row = 0; row < height; ++row)
        for (std::int32_t x = 0; x < width; ++x) {
            // Text rows run downwards while board rows run upwards. In a picture of 9 rows, the
            // first becomes y=8 and the fifth y=4.
            const std::int32_t y = height - 1 - row;
            const std::string at = "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y);
            cells += (cells.empty() ? "{" : ",{") + at + "}";
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            std::string piece;
            if (c == 'L')
                piece = "\"id\":\"Launcher\"";
            else if (c == 'E')
                piece = "\"id\":\"Pendant\"";
            else {
                // Gives 2, 4 or 8 and so never 1, the red bit. At x=1, y=0 the remainder is 7 % 3
                // = 1 and the colour 4. One step sideways shifts the remainder by 1 and one step
                // up by 2, so neighbouring filler pieces differ and form no groups of their own.
                const int colour = c == 'r' ? 1 : 2 << ((x * 7 + y * 5) % 3);
                piece =
                    "\"id\":\"n\",\"sd\":[{\"_type_\":\"ColorableState\",\"hp\":" + std::to_string(colour) +
                    "}]";
            }
            pieces += (pieces.empty() ? "{" : ",{") + at + "," + piece + "}";
        }
    // The refill uses the same three colours and no red, so new pieces cannot add to the red group
    // that gets tapped.
    const std::string spawners = R"({"wt":1.0,"pid":"n","sd":[{"_type_":"ColorableState","hp":2}]},)"
                                 R"({"wt":1.0,"pid":"n","sd":[{"_type_":"ColorableState","hp":4}]},)"
                                 R"({"wt":1.0,"pid":"n","sd":[{"_type_":"ColorableState","hp":8}]})";
    return std::make_shared<LevelAsset>(
        "elements-bench",
        R"({"_type_":"Lvl","s":11,"sd":{"b":{"_type_":"b","m":30,"d":0,"t":0,"e":1.0},)"
        R"("Goals":{"_type_":"Goals","gl":[{"id":"n","pg":500}]},"SpawnC":{"_type_":"SpawnC","sp":[)" +
            spawners + R"(]}},"bd":{"width":)" + std::to_string(width) + ",\"height\":" +
            std::to_string(height) + ",\"cells\":[" + cells + "],\"pcs\":[" + pieces + "]}}");
}

// Returns null when the level does not load, so callers must check before use. The board is
// started only after a successful load.
std::unique_ptr<GameBoard> StartedBoard(LevelAsset& asset) {
    auto board = BenchSupport::AssembleBoard(*asset.LevelData());
    if (!board->TryLoadBoard(*asset.LevelData())) return nullptr;
    board->Start();
    return board;
}

// One search and reservation of three targets over a full 11x13 board; the reservations are
// undone between runs, outside the timing.
void BM_TryReserveOnAFullBoard(benchmark::State& state) {
    SetUpEnvironment();
    // Thirteen rows of eleven dots fill the board with ordinary coloured pieces, with no launcher
    // or pendant among them.
    const auto asset = Level(std::vector<std::string>(13, std::string(11, '.')));
    auto board = StartedBoard(*asset);
    if (!board) {
        state.SkipWithError("the level did not load");
        return;
    }
    const auto& definitions = board->Pieces().Definitions();
    const auto* spawner = definitions.Get("Launcher")->GetComponent<HittableSpawner>();
    // The spawner component comes from the board's own definitions and has its references resolved
    // before the reserver is built on it.
    spawner->ResolveDefinitions(definitions);
    auto* gravity = board->GetSystemFromInterfaceType<IGravitySystem>();
    // This object, the random source and the spawner state are declared ahead of the reserver
    // built from them, so they are destroyed after it.
    HittableSpawnerGlobalReservedTargets reserved;
    auto random = board->CreateRandom();
    HittableSpawnerState spawnerState;
    HittableSpawnerDefaultTargetReserver reserver(
        *spawner, spawnerState, gravity, std::make_unique<RandomHittableSpawnerTargetSelector>(*random),
        nullptr, board->Cells(), board->Pieces(), MatchColors::None, reserved);
    for (auto _ : state) {
        // The result is held by reference and read again in the clean-up below, so it has to be
        // finished with before the next TryReserve call.
        const auto& targets = reserver.TryReserve(3);
        benchmark::DoNotOptimize(targets.data());
        state.PauseTiming();
        // Takes the reservation marks off each target again. Left in place, they would pile up
        // from run to run, and later searches would no longer start from the same full, unreserved
        // board.
        for (const auto& target : targets) {
            IPiece* piece = target->Piece();
            if (piece->Busyness().IsBusyWith<BusyAsHittableSpawnerTarget>())
                piece->Busyness().Clear<BusyAsHittableSpawnerTarget>();
            piece->States().RemoveState<AllowGravityState>();
            piece->States().RemoveState<NoPortalEntryAllowedState>();
        }
        // The shared record of reservations is emptied as well, since clearing the pieces alone
        // would leave their entries in it.
        reserved.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TryReserveOnAFullBoard);

// One tap next to three launchers and two pendants, ticked until the board is stable again:
// the clear, the spawners' searches, reservations and replacements, and the refill.
void BM_TapToStableWithSpawnersAndPendants(benchmark::State& state) {
    SetUpEnvironment();
    // The picture is 8 columns by 9 rows. Its middle row is y=4, with launchers at x=0, 4 and 7
    // and pendants at x=2 and 6. The three red pieces between them link the red rows above and
    // below into one group of 19.
    const auto asset = Level({"........", "........", "........", "rrrrrrrr", "LrErLrEL", "rrrrrrrr",
                              "........", "........", "........"});
    std::int64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = StartedBoard(*asset);
        // With no board all three pointers stay null, so the single check below covers a failed
        // load as well as a missing system.
        auto* input = board ? board->GetSystem<BoardInput>() : nullptr;
        auto* stability = board ? board->GetSystem<StabilityMonitoringSystem>() : nullptr;
        auto* gravity = board ? board->GetSystemFromInterfaceType<IGravitySystem>() : nullptr;
        if (input == nullptr || stability == nullptr || gravity == nullptr) {
            state.SkipWithError("the level did not load");
            return;
        }
        // Lets the fresh board come to rest before the tap, for at most 200 ticks, outside the
        // timing.
        for (int i = 0; i < 200 && !stability->IsBoardStable(); ++i)
            board->Tick();
        state.ResumeTiming();
        // Column 1 of row 4 is the red piece between the launcher at x=0 and the pendant at x=2.
        input->HandleInput(DetectedInput(Coord(1, 4)), false);
        int tick = 0;
        // Ticks once before testing, because the board was at rest before the tap and the
        // condition might otherwise hold at once. The cap of 20000 ends a run that never settles.
        do {
            board->Tick();
            ++tick;
        } while (tick < 20000 &&
                 !(stability->IsBoardStable() && !gravity->AnyFalling() && input->IsBoardInteractable()));
        ticks += tick;
        state.PauseTiming();
        board->Destroy();
        board.reset();
        state.ResumeTiming();
    }
    // The kAvgIterations flag divides the sum by the iteration count, so the counter shows ticks
    // per tap.
    state.counters["ticks"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TapToStableWithSpawnersAndPendants)->Unit(benchmark::kMillisecond);

} // namespace
