#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace BoardEngine;

constexpr int kSize = 9;
constexpr int kMaxTicks = 20000;

// A full 9x9 board: a power piece on every cell of one checkerboard colour (so each stands alone),
// coloured pieces between, and the tapped pair at (4,4)-(5,4), which joins the three power pieces
// around (5,4) into one group. `pair` is the two ids of the tapped pair, `aroundPair` the id of the
// three pieces joined to it.
std::string MakeCascadeLevel(const char* pair0, const char* pair1, const char* aroundPair) {
    static const char* const kPower[] = {"h", "b", "p", "m"};
    std::string cells, pieces;
    int powerIndex = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::string at = R"("x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y);
            if (!cells.empty()) cells += ",", pieces += ",";
            cells += "{" + at + "}";
            std::string id;
            if (x == 4 && y == 4)
                id = pair0;
            else if (x == 5 && y == 4)
                id = pair1;
            else if ((x == 5 && (y == 3 || y == 5)) || (x == 6 && y == 4))
                id = aroundPair;
            else if ((x + y) % 2 == 0)
                id = kPower[powerIndex++ % 4];
            const int colour = 1 << ((x * 3 + y) % 4);
            if (id.empty())
                pieces += "{" + at + R"(,"id":"n","sd":[{"_type_":"ColorableState","hp":)" +
                          std::to_string(colour) + "}]}";
            else if (id == "m")
                pieces += "{" + at + R"(,"id":"m","sd":[{"_type_":"ColorableState","hp":)" +
                          std::to_string(colour) + "}]}";
            else
                pieces += "{" + at + R"(,"id":")" + id + "\"}";
        }
    return R"({"_type_":"Lvl","s":41,"sd":{"b":{"_type_":"b","m":30,"d":1,"t":0,"e":1.0},)"
           R"("Goals":{"_type_":"Goals","gl":[{"id":"n","pg":500}]},)"
           R"("SpawnC":{"_type_":"SpawnC","sp":[{"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":1}]},)"
           R"({"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":2}]},{"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":4}]},)"
           R"({"wt":1,"pid":"n","sd":[{"_type_":"ColorableState","hp":8}]}]}},"bd":{"width":9,"height":9,"cells":[)" +
           cells + R"(],"pcs":[)" + pieces + "]}}";
}

// The game's resources and no log output; each board runs on a fixed step of its own.
struct CascadeEnvironment {
    CascadeEnvironment() {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        previousSink = Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    }
    ~CascadeEnvironment() {
        Engine::Debug::SetSink(previousSink);
        Engine::Resources::SetRoot(previousRoot);
    }
    std::filesystem::path previousRoot;
    Engine::Debug::Sink previousSink;
};

class CascadeBoard {
public:
    explicit CascadeBoard(const LevelData& level) {
        board_ = BenchSupport::AssembleBoard(level);
        if (!board_->TryLoadBoard(level)) return;
        input_ = board_->GetSystem<BoardInput>();
        combos_ = board_->GetSystem<PowerComboSystem>();
        stability_ = board_->GetSystem<StabilityMonitoringSystem>();
        auto* communicator = board_->GetSystem<PowerHitsCommunicator>();
        if (input_ == nullptr || combos_ == nullptr || stability_ == nullptr || communicator == nullptr)
            return;
        comboStarted_ = combos_->ComboStarted().Subscribe([this](const ComboEventInfo& info) {
            if (firstCombo_ == 0) firstCombo_ = static_cast<int>(info.Type);
        });
        communicator->SetOnPowerPieceActivated([this](PowerPieceActivatedData) { ++activations_; });
        board_->Start();
        ready_ = true;
    }
    ~CascadeBoard() {
        comboStarted_.Reset();
        if (board_) board_->Destroy();
    }
    bool Ready() const { return ready_; }
    // Ticks run until no logic runs, nothing falls and taps are taken again; -1 when never.
    int TicksToStable() {
        for (int i = 1; i <= kMaxTicks; ++i) {
            board_->Tick();
            if (stability_->IsBoardStable() && input_->IsBoardInteractable() &&
                !combos_->HasAnyLogicRunning())
                return i;
        }
        return -1;
    }
    void Tap(int x, int y) { input_->HandleInput(DetectedInput(Coord(x, y)), false); }
    int FirstCombo() const { return firstCombo_; }
    int Activations() const { return activations_; }

private:
    std::unique_ptr<GameBoard> board_;
    BoardInput* input_ = nullptr;
    PowerComboSystem* combos_ = nullptr;
    StabilityMonitoringSystem* stability_ = nullptr;
    Engine::Subscription comboStarted_;
    int firstCombo_ = 0;
    int activations_ = 0;
    bool ready_ = false;
};

// Tap on the pair to a stable board; each iteration builds and settles a fresh board first, outside
// the measure. Reports the board ticks the cascade takes and its heap allocations.
void RunCascade(benchmark::State& state, const char* pair0, const char* pair1, const char* aroundPair) {
    CascadeEnvironment environment;
    const auto asset =
        std::make_shared<LevelAsset>("combo_cascade", MakeCascadeLevel(pair0, pair1, aroundPair));
    const auto level = asset->LevelData();
    if (level == nullptr) {
        state.SkipWithError("level refused");
        return;
    }
    std::int64_t ticks = 0, allocations = 0, cascades = 0, activations = 0;
    int combo = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<CascadeBoard>(*level);
        if (!board->Ready() || board->TicksToStable() < 0) {
            state.SkipWithError("the board did not load or settle");
            return;
        }
        const auto before = BenchAllocationCount();
        state.ResumeTiming();
        board->Tap(4, 4);
        const int cascadeTicks = board->TicksToStable();
        state.PauseTiming();
        allocations += static_cast<std::int64_t>(BenchAllocationCount() - before);
        if (cascadeTicks < 0) {
            state.SkipWithError("the cascade never settled");
            return;
        }
        ticks += cascadeTicks;
        ++cascades;
        activations += board->Activations();
        combo = board->FirstCombo();
        board.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(cascades ? cascades : 1);
    state.counters["ticks_to_stable"] = benchmark::Counter(static_cast<double>(ticks) / n);
    state.counters["allocs/cascade"] = benchmark::Counter(static_cast<double>(allocations) / n);
    // Which combo the tap fired (its table value) and how many power pieces announced going off.
    state.counters["combo"] = benchmark::Counter(combo);
    state.counters["activations"] = benchmark::Counter(static_cast<double>(activations) / n);
    state.counters["allocs/tick"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(ticks ? ticks : 1));
}

// Two magics sweep a board full of power pieces, each of which goes off in turn.
void BM_ComboCascade_MagicPair(benchmark::State& state) {
    RunCascade(state, "m", "m", "h");
}
// A propeller carrying a bomb and three rockets across the same board.
void BM_ComboCascade_PropellerCarry(benchmark::State& state) {
    RunCascade(state, "p", "b", "h");
}

BENCHMARK(BM_ComboCascade_MagicPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComboCascade_PropellerCarry)->Unit(benchmark::kMillisecond);

} // namespace
