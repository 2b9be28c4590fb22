// Frame time and allocations per frame of the shipped element levels drawn and left idle: every
// element view of the level standing, idling and animating, with the board ticking under it.

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

namespace {

using namespace BoardEngine;
namespace Pooling = KorvaneModules::PersistentObjectPooling;

// Sets up what reading a level needs, then hands the text of the named challenge file to
// LevelAsset. The resource root and log sink are set through static calls, so a later call sets
// them again. A file that cannot be opened gives an empty text and no error here; the caller tests
// the result for null.
std::shared_ptr<const LevelData> ShippedLevel(const std::string& name) {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    std::ifstream in(std::string(BRISEVALE_RESOURCE_ROOT) + "/Levels/Challenge/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<LevelAsset>(name, text.str())->LevelData();
}

void BM_ShippedElementLevelIdleFrame(benchmark::State& state, const char* name) {
    // Declared first and so destroyed last, after the pools, the board and the level.
    Engine::Player player;
    const auto level = ShippedLevel(name);
    if (level == nullptr) {
        state.SkipWithError("no such level");
        return;
    }
    auto board = BenchSupport::AssembleBoard(*level);
    board->TryLoadBoard(*level);
    board->Start();
    // Templates are registered before Instantiate is asked for VisualBoard::TemplatePath below.
    RegisterVisualBoardTemplates();
    auto pools = std::make_shared<Pooling::PersistentObjectPoolsCache>(
        std::make_shared<Pooling::PersistentObjectPoolLocations>(),
        std::make_shared<Pooling::PersistentObjectPoolTracker>(
            std::make_shared<Pooling::PersistentObjectPoolTrackingStatus>()));
    Engine::GameObject* root = Engine::Object::Instantiate(VisualBoard::TemplatePath);
    auto* visualBoard = root->GetComponent<VisualBoard>();
    visualBoard->Initialize(*board, pools, nullptr);
    // Past the entrance: what is measured is the board at rest.
    for (int i = 0; i < 300; ++i) {
        board->Tick();
        player.Step(0.02);
    }
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Counted around the two calls of each frame and summed, so the loop's own bookkeeping
        // stays out.
        const std::uint64_t before = BenchAllocationCount();
        board->Tick();
        player.Step(0.02);
        allocations += BenchAllocationCount() - before;
        ++frames;
    }
    // The divisor is at least 1, so a run without frames reports 0.
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["views"] = static_cast<double>(visualBoard->VisualPieceCount());
    // The view was initialised with a reference to the board, so it is cleaned up and its root
    // destroyed while the board is still alive. The view count is read before that.
    visualBoard->CleanUp();
    Engine::Object::DestroyImmediate(root);
}
// The second argument becomes the suffix of the benchmark's name, the third the stem of the level
// file: owls runs challenge_owls.json.
BENCHMARK_CAPTURE(BM_ShippedElementLevelIdleFrame, owls, "challenge_owls")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShippedElementLevelIdleFrame, regions, "challenge_regions")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShippedElementLevelIdleFrame, views44a, "challenge_views44a")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShippedElementLevelIdleFrame, mud, "challenge_mud_001")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShippedElementLevelIdleFrame, frogs, "challenge_frogs")->Unit(benchmark::kMicrosecond);

} // namespace
