#include "bench/support/AllocationCounter.h"
#include "core/fibers/Fiber.h"
#include "game/decoration_map/camera/MapCamera.h"
#include "game/decoration_map/regions/MapRegion.h"
#include "game/decoration_map/regions/MapRegionAssets.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"

#include <benchmark/benchmark.h>

namespace {

using namespace KorvaneModules::Map;

// Region templates on the device that arrive a frame after they are asked for.
class InstantRegionAssets final : public IMapRegionAssetLoader {
public:
    Fibers::Routine LoadRegion(std::string,
                               std::shared_ptr<Fibers::EnumeratorResult<MapRegion*>> result) override {
        co_yield nullptr;
        result->value = Engine::ObjectTemplates::Load("DecorationMapBench/Region")->GetComponent<MapRegion>();
    }
    Fibers::Routine LoadAsset(MapRegionAssetIdentifier, std::type_index,
                              KorvaneModules::AssetDelivery::IAssetLoader::LoadResult) override {
        co_return;
    }
    void Release(const MapRegionAssetIdentifier&) override {}
    Fibers::Routine Unload(std::string) override { co_yield nullptr; }
    Fibers::Routine ReleaseAndUnloadAllAssets() override { co_return; }
    bool IsDownloaded(const std::string&) override { return true; }
};

// A 6 x 6 grid of 1000-unit regions panned across by the camera, one frame per step: regions
// stream in ahead of the view and out behind it.
void BM_PanTheDecorationMapAcrossRegions(benchmark::State& state) {
    Engine::Player player;
    Engine::Screen::SetResolution(1080, 1920);
    Engine::ObjectTemplates::Register("DecorationMapBench/Region", [](Engine::GameObject& root) {
        root.AddComponent<MapRegion>();
        for (int i = 0; i < 8; ++i)
            Engine::GameObject::Create("Decoration", root.transform());
    });
    auto* cameraObject = Engine::GameObject::Create("MapCamera");
    auto* cam = cameraObject->AddComponent<Engine::Camera>();
    cam->SetOrthographicSize(900.0f);
    auto* mapCamera = cameraObject->AddComponent<MapCamera>();
    mapCamera->camera = cam;
    auto* content = Engine::GameObject::Create("Content");
    auto* regions = content->AddComponent<MapRegions>();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            auto* object = Engine::GameObject::Create("Region", content->transform());
            object->transform()->SetPosition({x * 1000.0f, y * 1000.0f, 0});
            auto* pivot = object->AddComponent<MapRegionPivot>();
            pivot->id = "bench_" + std::to_string(x) + "_" + std::to_string(y);
            pivot->boxSize = {1000, 1000};
        }
    regions->Initialize({nullptr, std::make_shared<InstantRegionAssets>(), std::make_shared<MapLoadEvents>(),
                         mapCamera, [] { return Fibers::Routine(); }});
    Fibers::Fiber begin(regions->BeginLoading(), Fibers::FiberBucket::Manual);
    begin.StepUntilTerminated();

    constexpr int Steps = 240;
    std::int64_t frames = 0;
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        for (int i = 0; i <= 2 * Steps; ++i) {
            const int s = i <= Steps ? i : 2 * Steps - i;
            const float t = static_cast<float>(s) / Steps;
            cameraObject->transform()->SetPosition({t * 5000.0f, t * 5000.0f, 0});
            mapCamera->InvokeMoving();
            player.Step(1.0 / 60.0);
        }
        frames += 2 * Steps + 1;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1));
    Engine::Object::DestroyImmediate(content);
    Engine::ObjectTemplates::Clear();
}
BENCHMARK(BM_PanTheDecorationMapAcrossRegions)->Unit(benchmark::kMillisecond);

} // namespace
