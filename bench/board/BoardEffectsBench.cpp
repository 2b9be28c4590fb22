// The board background's tile meshes over a full 11×13 board, and frame time with 30 goal-piece
// trails in the air.

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/visuals/background/VisualBoardBackground.h"
#include "board/visuals/board/PrewarmPoolInstances.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualBoardPool.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/effects/TrailEffects.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/rendering/TileMesh.h"
#include "board/visuals/surround/BoardSurroundMaskMesh.h"
#include "foundation/device_tier/DeviceTier.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace BoardEngine;
namespace Pooling = KorvaneModules::PersistentObjectPooling;
using TierType = KorvaneModules::TieredPerformance::Tier::TierType;

// Prepares the engine before parsing: the types are registered, the root is set and logging is
// silenced, then the fixture is read whole and handed to LevelAsset as text.
std::shared_ptr<const LevelData> FullBoardLevel() {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    // The fixtures are reached from the parent of the resource root, so the tests directory has to
    // sit beside the resource directory.
    const auto path = std::filesystem::path(BRISEVALE_RESOURCE_ROOT).parent_path() /
                      "tests/fixtures/board/levels/good_11x13.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<LevelAsset>("good_11x13", text.str())->LevelData();
}

// Builds a cache with its own locations, tracker and tracking status, so each call starts with
// separate pool bookkeeping.
std::shared_ptr<Pooling::IPersistentObjectPoolsCache> PoolsCache() {
    return std::make_shared<Pooling::PersistentObjectPoolsCache>(
        std::make_shared<Pooling::PersistentObjectPoolLocations>(),
        std::make_shared<Pooling::PersistentObjectPoolTracker>(
            std::make_shared<Pooling::PersistentObjectPoolTrackingStatus>()));
}

// Pins the tier to High so the result does not depend on the machine. The tier never changes, so
// the subscription drops its handler and returns an empty Subscription, and both setters do
// nothing.
class HighTier final : public KorvaneModules::TieredPerformance::IDeviceTier {
public:
    Engine::Subscription
    SubscribeTierChanged(std::function<void(const KorvaneModules::TieredPerformance::Tier&)>) override {
        return {};
    }
    KorvaneModules::TieredPerformance::Tier GetTier() override {
        KorvaneModules::TieredPerformance::Tier tier;
        tier.CurrentTier = TierType::High;
        return tier;
    }
    void SetTierAndQuit(TierType) override {}
    void UseDefaultTierAndQuit() override {}
};

// The background, border and cover meshes of the visual board's template, rebuilt over every
// cell of an 11×13 board as the board's set-up does.
void BM_BackgroundTileMeshes11x13(benchmark::State& state) {
    // Declared first and therefore destroyed last, so the player is still there when the board
    // goes out of scope.
    Engine::Player player;
    const auto level = FullBoardLevel();
    auto board = BenchSupport::AssembleBoard(*level);
    board->TryLoadBoard(*level);
    // Must come before Instantiate, which finds the visual board by its template path.
    RegisterVisualBoardTemplates();
    Engine::GameObject* root = Engine::Object::Instantiate(VisualBoard::TemplatePath);
    // Both components belong to the instantiated root, so these plain pointers are valid only
    // until the root is destroyed at the end.
    auto* background = root->GetComponent<VisualBoardBackground>();
    auto* visualBoard = root->GetComponent<VisualBoard>();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = BenchAllocationCount();
        // The same components are initialized again in each iteration, so runs after the first
        // rebuild a background that has already been set up.
        background->Initialize(*board, *visualBoard);
        allocations += BenchAllocationCount() - before;
    }
    // Read after the loop, so this describes the last build. It adds the background and border
    // meshes; the cover mesh is not part of the sum.
    state.counters["vertices"] =
        static_cast<double>(background->tileMesh->CurrentMesh()->vertexCount() +
                            background->tileMeshBorder->CurrentMesh()->vertexCount());
    state.counters["allocs/build"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The root goes while the board it was initialized with is still alive.
    Engine::Object::DestroyImmediate(root);
}
BENCHMARK(BM_BackgroundTileMeshes11x13)->Unit(benchmark::kMicrosecond);

// The surround mask of an 11×13 board: every cell occupied, a ring of masked points around it.
void BM_SurroundMaskMesh11x13(benchmark::State& state) {
    Engine::Player player;
    std::vector<Point> occupants;
    // Gives 11 * 13 = 143 occupied points, with x from 0 to 10 and y from 0 to 12.
    for (int x = 0; x < 11; ++x)
        for (int y = 0; y < 13; ++y)
            occupants.push_back({x, y});
    std::vector<Point> ring;
    // The two horizontal sides run from -1 to 11 and so include the corners: 13 points each, 26
    // together.
    for (int x = -1; x <= 11; ++x) {
        ring.push_back({x, -1});
        ring.push_back({x, 13});
    }
    // The vertical sides stop short of the corners, so no point is added twice. They add another
    // 26, making a ring of 52, which is 13 * 15 - 143.
    for (int y = 0; y < 13; ++y) {
        ring.push_back({-1, y});
        ring.push_back({11, y});
    }
    Engine::GameObject* object = Engine::GameObject::Create("SurroundMask");
    auto* mask = object->AddComponent<BoardSurroundMaskMesh>();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = BenchAllocationCount();
        // Inputs stay the same between iterations, so each build does the same work on the same
        // component.
        mask->Build(occupants, ring);
        allocations += BenchAllocationCount() - before;
    }
    state.counters["vertices"] =
        static_cast<double>(object->GetComponent<Engine::MeshFilter>()->sharedMesh()->vertices().size());
    state.counters["allocs/build"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    Engine::Object::DestroyImmediate(object);
}
BENCHMARK(BM_SurroundMaskMesh11x13)->Unit(benchmark::kMicrosecond);

// 30 pieces flying to the goal panel, each with its trail; a trail that lands is spawned again.
void BM_FrameWithThirtyTrailsInTheAir(benchmark::State& state) {
    // Outlives the player: trails still running when the scene goes hand themselves back to it.
    std::unique_ptr<VisualBoardPool> pool;
    Engine::Player player;
    RegisterVisualBoardTemplates();
    RegisterBoardEffectTemplates();
    auto pools = PoolsCache();
    auto effects = pools->GetOrCreate(GameBoardPoolIds::BOARD_EFFECTS_ID,
                                      std::make_shared<Pooling::PersistentGameObjectFactory>(30));
    Engine::GameObject* parent = Engine::GameObject::Create("Effects");
    pool =
        std::make_unique<VisualBoardPool>(effects, parent->transform(), std::make_shared<HighTier>(),
                                          Engine::ObjectTemplates::Load(VisualBoard::DummyBoardEffectPath));
    // Loaded once and reused for each launch, which keeps the template lookup out of the loop.
    const Engine::GameObject* trailTemplate =
        Engine::ObjectTemplates::Load(BoardEffectTemplates::PieceGoalTrail);
    // Column 5 is the middle of the 11 columns, and y 14 lies beyond the last row, 12.
    const Engine::Vector3 panel(5, 14, 0);
    constexpr int Flights = 30;
    std::vector<Engine::GameObject*> pieces;
    std::vector<BoardEffect*> trails;
    for (int i = 0; i < Flights; ++i) {
        pieces.push_back(Engine::GameObject::Create("Flying"));
        // Null entries only reserve the slots, so launch can assign by index on the first spawn as
        // well as on later ones.
        trails.push_back(nullptr);
    }
    std::vector<float> progress(Flights, 0.0f);
    // Puts piece i back on its start cell and gives it a new trail that follows the piece towards
    // the panel. Cells fill 11 to a row, so piece 15 starts at (4, 1) and the 30 pieces cover rows
    // 0 to 2.
    const auto launch = [&](int i) {
        const Engine::Vector3 from(static_cast<float>(i % 11), static_cast<float>(i / 11), 0);
        pieces[static_cast<std::size_t>(i)]->transform()->SetPosition(from);
        // Staggers the flights so they do not all end in the same frame. Piece 15 begins at 0.5
        // and piece 0 at 0, and a relaunch returns to the same offset rather than to zero.
        progress[static_cast<std::size_t>(i)] = static_cast<float>(i) / Flights;
        trails[static_cast<std::size_t>(i)] = pool->SpawnEffectInstance(
            *trailTemplate, from, 0, nullptr, {pieces[static_cast<std::size_t>(i)], panel});
    };
    for (int i = 0; i < Flights; ++i)
        launch(i);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = BenchAllocationCount();
        for (int i = 0; i < Flights; ++i) {
            auto& t = progress[static_cast<std::size_t>(i)];
            // Clamped at 1, so a piece that arrives stays on the panel until its trail has ended
            // and it is launched again.
            t = std::min(1.0f, t + 0.02f);
            const Engine::Vector3 from(static_cast<float>(i % 11), static_cast<float>(i / 11), 0);
            // A straight line to the panel plus a sideways bulge that is zero at both ends and 2
            // units at the middle. For piece 0 at t = 0.5 the line gives (2.5, 7) and the bulge
            // moves it to about (4.5, 7).
            pieces[static_cast<std::size_t>(i)]->transform()->SetPosition(
                from + (panel - from) * t + Engine::Vector3(std::sin(t * 3.14159f) * 2.0f, 0, 0));
        }
        // Runs after the pieces have moved, so the trails update against this frame's positions.
        // The step equals the increment of t, so a flight from 0 takes about 50 frames.
        player.Step(0.02);
        // Added up before the pause, so relaunching trails counts towards neither the time nor the
        // allocations.
        allocations += BenchAllocationCount() - before;
        state.PauseTiming();
        // An inactive object marks a trail as finished. The check runs once per frame, so a
        // finished trail is replaced before the next frame is measured and the load stays near 30
        // trails.
        for (int i = 0; i < Flights; ++i)
            if (!trails[static_cast<std::size_t>(i)]->gameObject()->activeSelf()) launch(i);
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithThirtyTrailsInTheAir)->Unit(benchmark::kMicrosecond);

} // namespace
