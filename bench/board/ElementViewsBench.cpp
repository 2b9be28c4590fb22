// Frame time and allocations per frame of the element views: an 11×13 board of normal pieces
// under windows and beside soil, and the visual shuffle of every piece of such a board, run again
// and again by the shuffle booster.

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/shuffle/VisualShuffleSystem.h"
#include "core/fibers/Fiber.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace BoardEngine;
namespace Pooling = KorvaneModules::PersistentObjectPooling;

// The soil and window ranges in ElementsLevel are written for this size: their right-hand patches
// start at column 7 and the windows reach row 10.
constexpr int Width = 11;
constexpr int Height = 13;

// Normal pieces of every colour everywhere; two 3×3 windows over them in the upper half and two
// soil patches in the lower half, where the soil takes the place of the normal pieces.
std::shared_ptr<const LevelData> ElementsLevel() {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    std::string cells, pieces;
    // Puts a comma before every piece but the first, so callers can add pieces in any number and
    // order and the JSON array stays well formed.
    const auto add = [&pieces](const std::string& piece) { pieces += (pieces.empty() ? "" : ",") + piece; };
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y) {
            const std::string at = "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y);
            cells += (cells.empty() ? "" : ",") + std::string("{") + at + "}";
            // Rows 0 to 3 in columns 0 to 3 and 7 to 10 make two 4x4 patches. That is 32 soil
            // cells, which leaves 111 of the 143 cells for normal pieces.
            const bool soil = y <= 3 && (x <= 3 || x >= 7);
            if (soil) {
                // The id tells the patches apart: 0 for the left one, 1 for the right one. The
                // continue below keeps a normal piece from being added to the same cell.
                add("{" + at + R"(,"id":"csb","sd":[{"_type_":"SoilBlockerState","sbid":)" +
                    std::to_string(x <= 3 ? 0 : 1) + R"(,"dd":0}]})");
                continue;
            }
            // The colour is one of five bits. At x=3, y=5 the sum is 13, 13 % 5 is 3 and the bit
            // is 8. A step sideways shifts the remainder by 1 and a step up by 2, so no two
            // neighbouring pieces start with the same colour.
            add("{" + at + R"(,"id":"n","sd":[{"_type_":"ColorableState","hp":)" +
                std::to_string(1 << ((x + 2 * y) % 5)) + "}]}");
            // A window is a second piece on a cell that already has its normal piece, which comes
            // first in the list. The two 3x3 groups add 18 pieces, 161 in all.
            const bool window = y >= 8 && y <= 10 && ((x >= 1 && x <= 3) || (x >= 7 && x <= 9));
            if (window)
                add("{" + at + R"(,"id":"Window","sd":[{"_type_":"WindowState","gi":)" +
                    std::to_string(x <= 3 ? 0 : 1) + "}]}");
        }
    // The spawner list is empty, so the level itself defines nothing to refill the board with.
    const std::string text =
        R"({"_type_":"Lvl","s":7,"sd":{"b":{"_type_":"b","m":99,"d":1,"t":0,"e":1.0},)"
        R"("Goals":{"_type_":"Goals","gl":[{"id":"n","pg":5000}]},"SpawnC":{"_type_":"SpawnC","sp":[]}},)"
        R"("bd":{"width":)" +
        std::to_string(Width) + ",\"height\":" + std::to_string(Height) + ",\"cells\":[" + cells +
        "],\"pcs\":[" + pieces + "]}}";
    return std::make_shared<LevelAsset>("element_views", text)->LevelData();
}

// Holds a started board together with the visual board that shows it. The destructor body runs
// before the members are destroyed, so CleanUp still finds the board and the pools alive, and the
// root object goes only after that.
struct ElementBoardUnderTest {
    explicit ElementBoardUnderTest(const LevelData& level) {
        board = BenchSupport::AssembleBoard(level);
        board->TryLoadBoard(level);
        board->Start();
        // Templates are registered before Instantiate, which looks the root object up by its
        // template path.
        RegisterVisualBoardTemplates();
        root = Engine::Object::Instantiate(VisualBoard::TemplatePath);
        visualBoard = root->GetComponent<VisualBoard>();
        visualBoard->Initialize(*board, pools, nullptr);
    }
    ~ElementBoardUnderTest() {
        visualBoard->CleanUp();
        Engine::Object::DestroyImmediate(root);
    }

    // Declared before the board, so the pools are destroyed after it.
    std::shared_ptr<Pooling::IPersistentObjectPoolsCache> pools =
        std::make_shared<Pooling::PersistentObjectPoolsCache>(
            std::make_shared<Pooling::PersistentObjectPoolLocations>(),
            std::make_shared<Pooling::PersistentObjectPoolTracker>(
                std::make_shared<Pooling::PersistentObjectPoolTrackingStatus>()));
    std::unique_ptr<GameBoard> board;
    // Not an owning pointer: the destructor destroys the object explicitly. The visual board is a
    // component of it and must not be used after that.
    Engine::GameObject* root = nullptr;
    VisualBoard* visualBoard = nullptr;
};

void BM_ElementBoardViewFrame(benchmark::State& state) {
    // Declared before the scene, so the player outlives the objects the scene creates and
    // destroys.
    Engine::Player player;
    const auto level = ElementsLevel();
    ElementBoardUnderTest scene(*level);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // One frame is a board tick followed by a player step of 0.02 seconds. The counter is read
        // around just these two calls, so building the scene is left out.
        const std::uint64_t before = BenchAllocationCount();
        scene.board->Tick();
        player.Step(0.02);
        allocations += BenchAllocationCount() - before;
        ++frames;
    }
    // The lower bound of 1 keeps the division valid when no frame has run.
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["views"] = static_cast<double>(scene.visualBoard->VisualPieceCount());
}
BENCHMARK(BM_ElementBoardViewFrame)->Unit(benchmark::kMicrosecond);

void BM_VisualShuffleFrame(benchmark::State& state) {
    Engine::Player player;
    const auto level = ElementsLevel();
    ElementBoardUnderTest scene(*level);
    // Either lookup may give null. Without the booster system no shuffle is started, and without
    // the shuffle system the "flying" counter stays at 0.
    auto* boosters = scene.board->GetSystem<BoosterSystem>();
    auto* shuffle = scene.root->GetComponent<VisualShuffleSystem>();
    Fibers::Fiber run{Fibers::FiberBucket::Manual};
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    std::size_t flying = 0;
    for (auto _ : state) {
        // A new shuffle starts only when the previous one has ended, so a long shuffle spreads
        // over many iterations. Starting it is outside the timing, and also outside the allocation
        // count, which is read afterwards.
        if (run.IsTerminated() && boosters != nullptr) {
            state.PauseTiming();
            run.Start(boosters->CheckAndRunBooster("BoosterShuffle", Coord(0, 0)));
            state.ResumeTiming();
        }
        const std::uint64_t before = BenchAllocationCount();
        // The booster's fiber goes first, then the board, then the player, so what the booster
        // changes in this step is there for the tick and the view step of the same frame.
        run.Step();
        scene.board->Tick();
        player.Step(0.02);
        allocations += BenchAllocationCount() - before;
        // Keeps the highest number of pieces in flight at the end of any frame. A value of 0 would
        // show that the frames measured no shuffle at all.
        flying = std::max(flying, shuffle != nullptr ? shuffle->ShufflingCount() : 0);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["flying"] = static_cast<double>(flying);
}
BENCHMARK(BM_VisualShuffleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
