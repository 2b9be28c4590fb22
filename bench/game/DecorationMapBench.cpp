/*
 * Two benchmarks of the decoration map, each stepping a headless player frame by frame. The first
 * builds its own grid of region pivots over a stub asset loader, finishes the initial loading
 * outside the measurement, then pans a camera there and back while frames and allocations are
 * counted. The second composes the story and map systems afresh in each iteration and drives a
 * boot routine to its end, counting the frames it took. Object templates are shared through static
 * calls, so both benchmarks clear them on the way out.
 */
#include "bench/support/AllocationCounter.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/composition/MapSystemComposer.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/regions/MapRegion.h"
#include "story/decoration_map/regions/MapRegionAssets.h"
#include "story/map_boot/StoryAndMapBootSequence.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_facade/StoryFacade.h"
#include "story/story_map/StoryMapSystemComposer.h"
#include "tests/support/UserSettingsStub.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace KorvaneModules::Map;

// Region templates on the device that arrive a frame after they are asked for.
class InstantRegionAssets final : public IMapRegionAssetLoader {
public:
    Fibers::Routine LoadRegion(std::string,
                               std::shared_ptr<Fibers::EnumeratorResult<MapRegion*>> result) override {
        // Suspends once before the result is written, so the caller has to keep stepping the
        // routine and may read the value only after it has ended. The region name is ignored:
        // whichever region is asked for, the same template comes back.
        co_yield nullptr;
        result->value = Engine::ObjectTemplates::Load("DecorationMapBench/Region")->GetComponent<MapRegion>();
    }
    Fibers::Routine LoadAsset(MapRegionAssetIdentifier, std::type_index,
                              KorvaneModules::AssetDelivery::IAssetLoader::LoadResult) override {
        // Ends without touching the load result; the co_return is also what makes this body a
        // coroutine.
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
    // The name has to match the one LoadRegion looks up, and the registration has to come before
    // BeginLoading, which can already ask for regions.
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
            // Spacing equals the box size, so the pivots run from (0, 0) to (5000, 5000), the same
            // two points between which the camera travels.
            object->transform()->SetPosition({x * 1000.0f, y * 1000.0f, 0});
            auto* pivot = object->AddComponent<MapRegionPivot>();
            pivot->id = "bench_" + std::to_string(x) + "_" + std::to_string(y);
            pivot->boxSize = {1000, 1000};
        }
    regions->Initialize({nullptr, std::make_shared<InstantRegionAssets>(), std::make_shared<MapLoadEvents>(),
                         mapCamera, [] { return Fibers::Routine(); }});
    // Stepped to its end by hand before the allocation count is taken, so the initial loading is
    // in neither the time nor the counters.
    Fibers::Fiber begin(regions->BeginLoading(), Fibers::FiberBucket::Manual);
    begin.StepUntilTerminated();

    constexpr int Steps = 240;
    std::int64_t frames = 0;
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        // The bound is inclusive, giving 481 frames: s climbs from 0 to 240 at i = 240, then falls
        // to 0 at i = 480. Ending where it began lets the next iteration start without a jump.
        for (int i = 0; i <= 2 * Steps; ++i) {
            const int s = i <= Steps ? i : 2 * Steps - i;
            // The cast comes before the division; in integers t would stay 0 until the last step.
            // With s = 120, t is 0.5 and the camera stands at (2500, 2500).
            const float t = static_cast<float>(s) / Steps;
            cameraObject->transform()->SetPosition({t * 5000.0f, t * 5000.0f, 0});
            // Announced after the position is set and before the frame steps, so a listener that
            // reads the camera finds its new place.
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

class NoSettings final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override {}
};

// The boot task's map part over the shipped map: the content and view, the boot staging and
// the regions in view, from nothing to a map ready to show, one frame per step.
void BM_BootTheShippedMapToReady(benchmark::State& state) {
    Engine::Player player;
    Engine::Screen::SetResolution(1080, 1920);
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Built inside the loop so that no iteration starts from the composed objects of the one
        // before.
        Client::Story::StoryMapSystemComposer story;
        auto storyFacade = std::make_shared<Client::Story::EndOfContentStory>();
        MapSystemComposer map(std::make_shared<NoSettings>(), story.mapViewFactory,
                              std::make_shared<Client::MapBoot::MapCurrentContentIdGetter>(storyFacade),
                              story.storyContentManifestFacade, story.storyPrerequisitesFacade,
                              story.mapAssetDelivery, story.mapPropStageGetter, story.mapPropStageWriter);
        Engine::GameObject* view = nullptr;
        auto loaded = map.mapFacade->SubscribeMapViewLoaded([&view](IView* v) { view = v->GetGameObject(); });
        // The lambda is kept in a named local because its coroutine reaches the captures through
        // the closure object, which must outlive the fiber that runs it.
        auto boot = [&]() -> Fibers::Routine {
            co_yield story.storyContentManifestFacade->PreloadDatabases();
            co_yield map.mapFacade->InitializeMap();
            // The temporary stager lives until the full expression ends, which includes the time
            // the routine is suspended here.
            co_yield Client::MapBoot::MapBootCameraStager(map.mapFacade).Stage();
            co_yield map.mapFacade->BeginMapLoading();
        };
        Fibers::Fiber fiber(boot(), Fibers::FiberBucket::Manual);
        // A frame is played and counted only after a step that leaves the fiber running; the step
        // that finishes it adds none.
        while (fiber.Step()) {
            player.Step(1.0 / 60.0);
            ++frames;
        }
        // The view's teardown is kept out of the time; view is still null if the loaded event
        // never came.
        state.PauseTiming();
        if (view) Engine::Object::DestroyImmediate(view);
        state.ResumeTiming();
    }
    state.counters["frames_to_ready"] = benchmark::Counter(
        static_cast<double>(frames) / static_cast<double>(std::max<std::int64_t>(1, state.iterations())));
    Engine::ObjectTemplates::Clear();
}
BENCHMARK(BM_BootTheShippedMapToReady)->Unit(benchmark::kMillisecond);

} // namespace
