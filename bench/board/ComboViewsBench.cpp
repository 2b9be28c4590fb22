// Frame time and allocations per frame of the worst combo cascade with every view: a refilling
// 9×9 board of paired power pieces, set off pair after pair with the power-piece, combo, seeker
// and booster views all on the visual board.

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace BoardEngine;
namespace Pooling = KorvaneModules::PersistentObjectPooling;

// Registers the board types and sets the resource root before the level is parsed. The LevelAsset
// is a temporary, so the returned shared pointer is what the caller holds on to.
std::shared_ptr<const LevelData> ComboLevel() {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    // Dropping the last path component looks for the fixture beside the resource folder, not
    // inside it.
    const auto path = std::filesystem::path(BRISEVALE_RESOURCE_ROOT).parent_path() /
                      "tests/fixtures/board/levels/power_combo_replay.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<LevelAsset>("power_combo_replay", text.str())->LevelData();
}

// Accepts null, so callers can pass the content of an empty cell directly.
bool IsPower(const IPiece* piece) {
    if (piece == nullptr) return false;
    const std::string& id = piece->Definition().Id();
    return id == "h" || id == "b" || id == "m" || id == "p";
}

// One complete scene: a board, the pools and the visual board on top of them. The destructor body
// runs before the members are released, so the views are cleaned up while the board and pools
// still exist. The pools are declared before the board and so outlive it.
struct ComboBoardUnderTest {
    explicit ComboBoardUnderTest(const LevelData& level) {
        board = BenchSupport::AssembleBoard(level);
        board->TryLoadBoard(level);
        // The templates must be registered before the next line instantiates one by its path.
        RegisterVisualBoardTemplates();
        root = Engine::Object::Instantiate(VisualBoard::TemplatePath);
        visualBoard = root->GetComponent<VisualBoard>();
        // Comes after the level is loaded, and receives the board by reference, so the board has
        // to stay alive until CleanUp.
        visualBoard->Initialize(*board, pools, nullptr);
        input = board->GetSystem<BoardInput>();
        stability = board->GetSystem<StabilityMonitoringSystem>();
        combos = board->GetSystem<PowerComboSystem>();
    }
    ~ComboBoardUnderTest() {
        visualBoard->CleanUp();
        Engine::Object::DestroyImmediate(root);
    }
    // Sets off the first power piece that touches another; false when none is left.
    bool Tap() {
        for (const ICell* cell : board->Cells().Iterate()) {
            if (!IsPower(cell->GetPiece())) continue;
            const Coord at = cell->coord();
            // Looking in two directions is enough, because each touching pair is met from one of
            // its ends. The pair (3,4)-(4,4) is found from (3,4), and (3,4)-(3,5) from (3,5).
            for (Coord next : {Coord(at.x + 1, at.y), Coord(at.x, at.y - 1)}) {
                const ICell* neighbour = board->Cells().Get(next, CellsFilter::OnlyEnabledCells);
                // The lookup may find no enabled cell, for instance past the edge, so null is
                // tested before the piece is read.
                if (neighbour != nullptr && IsPower(neighbour->GetPiece())) {
                    // The tap enters through the visual board and not through BoardInput, so the
                    // views take part in it.
                    visualBoard->RegisterInput(DetectedInput(at));
                    return true;
                }
            }
        }
        return false;
    }
    // A new tap waits for all three: a stable board, input that is accepted again and no combo
    // logic still running.
    bool Settled() const {
        return stability->IsBoardStable() && input->IsBoardInteractable() && !combos->HasAnyLogicRunning();
    }

    // This initializer runs before the constructor body, so the pools exist by the time the visual
    // board is initialized with them.
    std::shared_ptr<Pooling::IPersistentObjectPoolsCache> pools =
        std::make_shared<Pooling::PersistentObjectPoolsCache>(
            std::make_shared<Pooling::PersistentObjectPoolLocations>(),
            std::make_shared<Pooling::PersistentObjectPoolTracker>(
                std::make_shared<Pooling::PersistentObjectPoolTrackingStatus>()));
    std::unique_ptr<GameBoard> board;
    Engine::GameObject* root = nullptr;
    VisualBoard* visualBoard = nullptr;
    BoardInput* input = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    PowerComboSystem* combos = nullptr;
};

void BM_ComboCascadeFrameWithEveryView(benchmark::State& state) {
    // Declared before the scene, so it is destroyed after it.
    Engine::Player player;
    const auto level = ComboLevel();
    auto scene = std::make_unique<ComboBoardUnderTest>(*level);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Tap is tried only on a settled board. When it finds no touching pair, the scene is used
        // up and a new one replaces it outside the measured time; the first tap on that one waits
        // until a later frame finds it settled.
        if (scene->Settled() && !scene->Tap()) {
            state.PauseTiming();
            // The new scene is fully built before the assignment destroys the old one, so two
            // exist for a moment.
            scene = std::make_unique<ComboBoardUnderTest>(*level);
            state.ResumeTiming();
        }
        // Read anew each frame and after the tap or rebuild, so their allocations are left out.
        // The time of a tap is still measured.
        const std::uint64_t before = BenchAllocationCount();
        scene->board->Tick();
        // A frame is one board tick followed by one player step of fixed length, so the work does
        // not depend on real time.
        player.Step(0.02);
        allocations += BenchAllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1));
    // Counts the views of the scene that is alive at the end, not a sum over the scenes used.
    state.counters["views"] = static_cast<double>(scene->visualBoard->VisualPieceCount());
}
BENCHMARK(BM_ComboCascadeFrameWithEveryView)->Unit(benchmark::kMicrosecond);

} // namespace
