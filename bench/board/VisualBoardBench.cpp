// Frame time and allocations per frame of a visual board over a full 11×13 board in a cascade,
// and the round of one piece view through its pool.

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/magic_rays/VisualMagicRaySystem.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace BoardEngine;
namespace Pooling = KorvaneModules::PersistentObjectPooling;

std::shared_ptr<const LevelData> FullBoardLevel() {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    const auto path = std::filesystem::path(BRISEVALE_RESOURCE_ROOT).parent_path() /
                      "tests/fixtures/board/levels/good_11x13.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<LevelAsset>("good_11x13", text.str())->LevelData();
}

std::shared_ptr<Pooling::IPersistentObjectPoolsCache> PoolsCache() {
    return std::make_shared<Pooling::PersistentObjectPoolsCache>(
        std::make_shared<Pooling::PersistentObjectPoolLocations>(),
        std::make_shared<Pooling::PersistentObjectPoolTracker>(
            std::make_shared<Pooling::PersistentObjectPoolTrackingStatus>()));
}

// Behaviours of the scene that no frame runs: views put away in their pools, inactive. Each frame
// still walks them in every pass over the behaviours.
std::size_t IdleBehaviours() {
    std::size_t idle = 0;
    for (const Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        for (const Engine::ScriptBehaviour* behaviour :
             root->GetComponentsInChildren<Engine::ScriptBehaviour>(true))
            if (!behaviour->isActiveAndEnabled()) ++idle;
    return idle;
}

// A started board with its views; Tap clears the first group it finds. The pools come from the
// caller: as in the game, one cache serves every board of a session, so a board built after
// another takes the first one's pooled views instead of leaving pools behind.
struct VisualBoardUnderTest {
    VisualBoardUnderTest(const LevelData& level, std::shared_ptr<Pooling::IPersistentObjectPoolsCache> cache)
        : pools(std::move(cache)) {
        board = BenchSupport::AssembleBoard(level);
        board->TryLoadBoard(level);
        // Without it the board's systems never start and a tap clears nothing.
        board->Start();
        RegisterVisualBoardTemplates();
        root = Engine::Object::Instantiate(VisualBoard::TemplatePath);
        visualBoard = root->GetComponent<VisualBoard>();
        visualBoard->Initialize(*board, pools, nullptr);
        input = board->GetSystem<BoardInput>();
        clusters = board->GetSystem<ClusterSystem>();
        stability = board->GetSystem<StabilityMonitoringSystem>();
    }
    ~VisualBoardUnderTest() {
        visualBoard->CleanUp();
        Engine::Object::DestroyImmediate(root);
    }
    bool Tap() {
        for (const ICell* cell : board->Cells().Iterate()) {
            const IPiece* piece = cell->GetPiece();
            const auto* matchable = piece ? piece->GetState<MatchableState>() : nullptr;
            const auto* cluster = matchable ? clusters->GetCluster(matchable->clusterId) : nullptr;
            if (cluster != nullptr && cluster->size() >= 2) {
                visualBoard->RegisterInput(DetectedInput(cell->coord()));
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<Pooling::IPersistentObjectPoolsCache> pools;
    std::unique_ptr<GameBoard> board;
    Engine::GameObject* root = nullptr;
    VisualBoard* visualBoard = nullptr;
    BoardInput* input = nullptr;
    ClusterSystem* clusters = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
};

void BM_VisualBoardCascadeFrame(benchmark::State& state) {
    Engine::Player player;
    const auto level = FullBoardLevel();
    const auto pools = PoolsCache();
    auto scene = std::make_unique<VisualBoardUnderTest>(*level, pools);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    std::int64_t taps = 0;
    std::int64_t boards = 1;
    for (auto _ : state) {
        if (scene->stability->IsBoardStable() && scene->input->IsBoardInteractable()) {
            if (scene->Tap()) {
                ++taps;
            } else {
                // A board without a group left starts over on a fresh one.
                state.PauseTiming();
                scene.reset();
                scene = std::make_unique<VisualBoardUnderTest>(*level, pools);
                ++boards;
                state.ResumeTiming();
            }
        }
        const std::uint64_t before = BenchAllocationCount();
        scene->board->Tick();
        player.Step(0.02);
        allocations += BenchAllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["views"] = static_cast<double>(scene->visualBoard->VisualPieceCount());
    state.counters["frames/tap"] =
        static_cast<double>(frames) / static_cast<double>(std::max<std::int64_t>(taps, 1));
    state.counters["boards"] = static_cast<double>(boards);
    state.counters["idle behaviours"] = static_cast<double>(IdleBehaviours());
}
BENCHMARK(BM_VisualBoardCascadeFrame)->Unit(benchmark::kMicrosecond);

// The frame of a board at rest over the pools that `range(0)` boards left behind, each built and
// cleaned up with a pools cache of its own: what one board's idle pooled views cost every frame.
void BM_VisualBoardRestingFrameOverLeftoverPools(benchmark::State& state) {
    Engine::Player player;
    const auto level = FullBoardLevel();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        const VisualBoardUnderTest leftover(*level, PoolsCache());
    }
    VisualBoardUnderTest scene(*level, PoolsCache());
    for (auto _ : state) {
        scene.board->Tick();
        player.Step(0.02);
    }
    state.counters["idle behaviours"] = static_cast<double>(IdleBehaviours());
}
BENCHMARK(BM_VisualBoardRestingFrameOverLeftoverPools)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_VisualPieceTakeBindRelease(benchmark::State& state) {
    Engine::Player player;
    const auto level = FullBoardLevel();
    VisualBoardUnderTest scene(*level, PoolsCache());
    IPiece* piece = scene.board->Pieces().IteratePieces(CellsFilter::AllCells).front();
    const Engine::GameObject* objectTemplate =
        scene.visualBoard->Settings()->GetVisualPrefab(piece->Definition().Id());
    auto* pool = scene.visualBoard->PiecesPool();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = BenchAllocationCount();
        Engine::GameObject* instance = pool->GetInstance(objectTemplate, 0, scene.root->transform());
        auto* view = instance->GetComponent<VisualPiece>();
        view->Created(piece, scene.visualBoard);
        scene.visualBoard->AlignDepth(*view);
        view->Unbind();
        pool->Release(instance);
        allocations += BenchAllocationCount() - before;
    }
    state.counters["allocs/view"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VisualPieceTakeBindRelease)->Unit(benchmark::kMicrosecond);

// The views of a full 11x13 board created at once, as a board start or a refill creates them, each
// taken from pools that already hold one.
void BM_VisualBoardCreateAllViews(benchmark::State& state) {
    Engine::Player player;
    const auto level = FullBoardLevel();
    const auto pools = PoolsCache();
    auto scene = std::make_unique<VisualBoardUnderTest>(*level, pools);
    std::size_t views = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene->visualBoard->CleanUp();
        auto board = BenchSupport::AssembleBoard(*level);
        board->TryLoadBoard(*level);
        state.ResumeTiming();
        scene->visualBoard->Initialize(*board, pools, nullptr);
        state.PauseTiming();
        views = scene->visualBoard->VisualPieceCount();
        scene->visualBoard->CleanUp();
        scene->visualBoard->Initialize(*scene->board, pools, nullptr);
        state.ResumeTiming();
    }
    state.counters["views"] = static_cast<double>(views);
}
BENCHMARK(BM_VisualBoardCreateAllViews)->Unit(benchmark::kMicrosecond);

// A frame of a magic's 24 rays in flight, drawn into the two shared meshes; a fresh volley starts
// whenever the last one ends.
void BM_MagicRaysFrame24Rays(benchmark::State& state) {
    Engine::Player player;
    const auto level = FullBoardLevel();
    VisualBoardUnderTest scene(*level, PoolsCache());
    Engine::GameObject* object = Engine::GameObject::Create("rays");
    auto* rays = object->AddComponent<VisualMagicRaySystem>();
    rays->SetEnabled(false);
    auto& settings = *rays->normalSettings;
    settings.RayDuration = 1.0f;
    for (RayMesh* mesh : {&settings.UVMappedRayMesh, &settings.StretchedRayMesh}) {
        Engine::GameObject* child = Engine::GameObject::Create("mesh", object->transform());
        mesh->Filter = child->AddComponent<Engine::MeshFilter>();
        mesh->Renderer = child->AddComponent<Engine::MeshRenderer>();
    }
    rays->Initialize(*scene.board, *scene.visualBoard);
    const std::vector<VisualPiece*> views = scene.visualBoard->IterateVisualPieces();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (!rays->IsRunning())
            for (std::size_t i = 0; i < 24; ++i)
                rays->StartRay(views[0], views[1 + i], MatchColors::Red, 0.0f, {0.0f, 0.0f}, 1.0f);
        const std::uint64_t before = BenchAllocationCount();
        rays->Tick(0.016f);
        allocations += BenchAllocationCount() - before;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    rays->CleanUp();
    Engine::Object::DestroyImmediate(object);
}
BENCHMARK(BM_MagicRaysFrame24Rays)->Unit(benchmark::kMicrosecond);

} // namespace
