#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/board/GameBoardTicker.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/facade/GameboardVisuals.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fullscreen/FullScreenManager.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "game/gameboard_core/core/ILevelCheatRequester.h"
#include "game/gameboard_core/play/BoardRunner.h"
#include "game/gameboard_core/play/GameboardCoreScreen.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace BoardEngine;
using namespace BrisevaleGameboardGameCore;
namespace Pooling = KorvaneModules::PersistentObjectPooling;

constexpr double FrameSeconds = 1.0 / 60;
constexpr int kSize = 9;
// The most heap allocations a frame of the cascade may make, headless and drawn: what it makes
// now (7.65 and 7.7, the spawning's random draws moving them a little), with a little room. Over
// it, the benchmark fails instead of reporting a timing that hides the regression.
constexpr double kCascadeAllocationsPerFrame[] = {8.5, 8.5};
constexpr int kWarmUpCascades = 3;

// What a window builds of each frame before it presents it.
void BuildDrawList(Engine::FrameScratch& frame) {
    auto list = Engine::DrawList::Build(frame);
    benchmark::DoNotOptimize(list);
}

// A full 9x9 board: a power piece on every other cell, coloured pieces between, and a pair of
// bombs at (4,4)-(5,4) whose combo sets the rest off.
std::string CascadeLevel() {
    static const char* const kPower[] = {"h", "b", "p"};
    std::string cells, pieces;
    int powerIndex = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::string at = R"("x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y);
            if (!cells.empty()) cells += ",", pieces += ",";
            cells += "{" + at + "}";
            std::string id = (x == 4 || x == 5) && y == 4 ? "b"
                             : (x + y) % 2 == 0           ? kPower[powerIndex++ % 3]
                                                          : "";
            if (id.empty())
                pieces += "{" + at + R"(,"id":"n","sd":[{"_type_":"ColorableState","hp":)" +
                          std::to_string(1 << ((x * 3 + y) % 4)) + "}]}";
            else
                pieces += "{" + at + R"(,"id":")" + id + "\"}";
        }
    return R"({"_type_":"Lvl","s":41,"sd":{"b":{"_type_":"b","m":30,"d":0,"t":0,"e":1.0},)"
           R"("Goals":{"_type_":"Goals","gl":[{"id":"n","pg":500}]},)"
           R"("SpawnC":{"_type_":"SpawnC","sp":[{"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":1}]},)"
           R"({"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":2}]},{"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":4}]},)"
           R"({"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":8}]}]}},"bd":{"width":9,"height":9,"cells":[)" +
           cells + R"(],"pcs":[)" + pieces + "]}}";
}

class InstantTransition final : public KorvaneModules::PuzzleGames::GameCore::IFullScreenTransition {
public:
    Fibers::Routine TransitionOut() override { co_return; }
    Fibers::Routine TransitionIn() override { co_return; }
    void FullyOut() override {}
};

// The board screen as the attempt pushes it, over the game's board engine and visual board.
struct BoardScreenWorld {
    BoardScreenWorld() {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        RegisterVisualBoardTemplates();
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        previousSink = Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
        Engine::Screen::SetResolution(540, 1170);
        Fibers::FiberCtrl::AttachTo(player);
        GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = recorder.levelRecorder;
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        auto tracking = std::make_shared<Pooling::PersistentObjectPoolTrackingStatus>();
        tracking->StartTracking();
        poolTracker = std::make_shared<Pooling::PersistentObjectPoolTracker>(tracking);
        collaborators.poolsCache = std::make_shared<Pooling::PersistentObjectPoolsCache>(
            std::make_shared<Pooling::PersistentObjectPoolLocations>(), poolTracker);
        collaborators.gameBoardTickerFactory = std::make_shared<GameBoardTickerFactory>(tickRunners);
        collaborators.visualsFactory = std::make_shared<GameboardVisualsFactory>();
        ViewControllerCollaborators view;
        view.viewPresenter = ui.viewPresenter;
        view.gameboardAccess = std::make_shared<GameboardAccess>(collaborators);
        view.levelCheatRequester = std::make_shared<NullLevelCheatRequester>();
        controllers = std::make_shared<BrisevaleGameboardGameCoreViewControllerFactory>(view);
    }
    ~BoardScreenWorld() {
        Fibers::FiberCtrl::Detach();
        Engine::Debug::SetSink(previousSink);
        Engine::Resources::SetRoot(previousRoot);
    }
    // Pushes the board screen over `level` and steps frames until its board waits for a tap; null
    // when the screen made no board.
    GameboardSession* PushBoardScreen(const std::string& level) {
        screen = std::make_shared<BrisevaleGameboardGameCoreScreen>(
            ui.cameraStack, controllers, std::make_shared<LevelAsset>("cascade", level));
        screens.PushInstantly(screen);
        GameboardSession* session = Session();
        for (int i = 0; i < 300 && session != nullptr && !session->BoardInput()->IsBoardInteractable(); ++i)
            player.Step(FrameSeconds);
        return session;
    }
    void PopBoardScreen() {
        screens.PopInstantly();
        screen.reset();
        player.Step(FrameSeconds);
    }
    GameboardSession* Session() const {
        auto* controller = dynamic_cast<BrisevaleGameboardGameCoreViewController*>(screen->ViewController());
        BrisevaleGameboardGameCoreBoardRunner* runner =
            controller != nullptr ? controller->BoardRunner() : nullptr;
        return runner != nullptr ? dynamic_cast<GameboardSession*>(runner->Session()) : nullptr;
    }

    // Scene objects the pools have made so far.
    std::int64_t PooledObjectsMade() const {
        std::int64_t made = 0;
        for (const auto& [pool, templates] : poolTracker->PoolNameToTrackingDataMap())
            for (const auto& [name, data] : templates)
                made += data.instanceCount;
        return made;
    }

    Engine::Player player;
    Engine::FrameScratch frame;
    std::shared_ptr<Pooling::PersistentObjectPoolTracker> poolTracker;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    LevelRecorderSystemComposer recorder;
    GameBoardTickRunnerFactory tickRunners;
    std::shared_ptr<BrisevaleGameboardGameCoreViewControllerFactory> controllers;
    KorvaneModules::PuzzleGames::GameCore::FullScreenManager screens{std::make_shared<InstantTransition>()};
    std::shared_ptr<BrisevaleGameboardGameCoreScreen> screen;
    std::filesystem::path previousRoot;
    Engine::Debug::Sink previousSink;
};

// Frames of the board screen while a combo goes off across a full 9x9 board; each iteration is one
// cascade, from the tap to a stable board, on a fresh screen made outside the measure.
// state.range(0): 1 builds each frame's draw list as a window does.
void BM_BoardScreenFrameInComboCascade(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    BoardScreenWorld world;
    const std::string level = CascadeLevel();
    // A session's first cascades fill what the later ones reuse (the block pool, spare fibers,
    // kept lists), as a player's first cascades do: they run before the measure, so that every
    // run, however few its iterations, measures the cascades that follow.
    for (int warmUp = 0; warmUp < kWarmUpCascades; ++warmUp) {
        if (GameboardSession* first = world.PushBoardScreen(level)) {
            first->Board().GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(4, 4)), false);
            for (int frame = 0;
                 frame < 3000 && !(first->IsBoardStable() && first->BoardInput()->IsBoardInteractable());
                 ++frame) {
                world.player.Step(FrameSeconds);
                if (drawn) BuildDrawList(world.frame);
            }
        }
        world.PopBoardScreen();
    }
    std::int64_t frames = 0;
    std::uint64_t allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameboardSession* session = world.PushBoardScreen(level);
        if (session == nullptr) {
            state.SkipWithError("the board screen made no board");
            break;
        }
        session->Board().GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(4, 4)), false);
        const auto before = BenchAllocationCount();
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        int cascadeFrames = 0;
        {
            const BenchAllocationStacks tally;
            do {
                world.player.Step(FrameSeconds);
                if (drawn) BuildDrawList(world.frame);
                ++cascadeFrames;
            } while (cascadeFrames < 3000 &&
                     !(session->IsBoardStable() && session->BoardInput()->IsBoardInteractable()));
        }
        state.PauseTiming();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += BenchAllocationCount() - before;
        frames += cascadeFrames;
        world.PopBoardScreen();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(frames > 0 ? frames : 1);
    state.counters["frames/cascade"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    state.counters["us/frame"] = benchmark::Counter(seconds * 1e6 / n);
    const double perFrame = static_cast<double>(allocations) / n;
    state.counters["allocs/frame"] = benchmark::Counter(perFrame);
    // Only a build that counts (not one under the thread sanitizer) can tell.
    const double most = kCascadeAllocationsPerFrame[drawn ? 1 : 0];
    if (perFrame > most && BenchAllocationCount() > 0) {
        char why[96];
        std::snprintf(why, sizeof why, "the cascade made %.2f allocations a frame, more than %.1f", perFrame,
                      most);
        state.SkipWithError(why);
    }
}

BENCHMARK(BM_BoardScreenFrameInComboCascade)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A level's first cascade against its second: each iteration pushes the board screen on a new
// world (new pools), runs `range(0)` cascades outside the measure, each its own attempt, and
// measures the next one. The pools are filled as the level starts, so the first cascade makes no
// more scene objects than the second and takes no longer.
void BM_BoardScreenCascadeOfAttempt(benchmark::State& state) {
    const std::string level = CascadeLevel();
    std::int64_t made = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BoardScreenWorld world;
        GameboardSession* session = nullptr;
        for (std::int64_t attempt = 0; attempt <= state.range(0); ++attempt) {
            if (session != nullptr) world.PopBoardScreen();
            session = world.PushBoardScreen(level);
            if (session == nullptr) break;
            session->Board().GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(4, 4)), false);
            const bool measured = attempt == state.range(0);
            const std::int64_t madeBefore = world.PooledObjectsMade();
            const auto start = std::chrono::steady_clock::now();
            if (measured) state.ResumeTiming();
            for (int frame = 0;
                 frame < 3000 && !(session->IsBoardStable() && session->BoardInput()->IsBoardInteractable());
                 ++frame)
                world.player.Step(FrameSeconds);
            if (measured) {
                state.PauseTiming();
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                made += world.PooledObjectsMade() - madeBefore;
            }
        }
        if (session == nullptr) {
            state.SkipWithError("the board screen made no board");
            break;
        }
        world.PopBoardScreen();
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["ms/cascade"] = benchmark::Counter(seconds * 1e3 / n);
    state.counters["objects made/cascade"] = benchmark::Counter(static_cast<double>(made) / n);
}

BENCHMARK(BM_BoardScreenCascadeOfAttempt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Frames of the board screen at rest, waiting for the player's tap over a full 9x9 board.
// state.range(0): 0 the headless frame, 1 the frame and the draw list a window builds for it, whose
// building fits and lays out the canvases (the headless frame lays nothing out).
void BM_BoardScreenFrameAtRest(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    BoardScreenWorld world;
    GameboardSession* session = world.PushBoardScreen(CascadeLevel());
    if (session == nullptr) {
        state.SkipWithError("the board screen made no board");
        return;
    }
    for (int i = 0; i < 120; ++i)
        world.player.Step(FrameSeconds);
    const auto before = BenchAllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.player.Step(FrameSeconds);
        if (drawn) BuildDrawList(world.frame);
        ++frames;
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                                                        static_cast<double>(frames));
    world.PopBoardScreen();
}

BENCHMARK(BM_BoardScreenFrameAtRest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
