#include "bench/support/AllocationCounter.h"
#include "boot/camera_stacking/CameraStack.h"
#include "boot/camera_stacking/ICameraLayer.h"
#include "core/fibers/Fiber.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace KorvaneModules;

constexpr double Frame = 1.0 / 60;

void ReportPerFrame(benchmark::State& state, std::uint64_t allocations, std::int64_t frames) {
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
}

// 200 ping-pong tweeners of two tracks each, stepped a frame at a time.
void BM_FrameWith200Tweeners(benchmark::State& state) {
    Engine::Player player;
    for (int i = 0; i < 200; ++i) {
        Engine::GameObject* host = Engine::GameObject::Create("tweener");
        host->SetActive(false);
        auto* move = host->AddComponent<Tweening::TransformLocalPositionTweenerTrack>();
        move->target = host->transform();
        move->end = {1, 0, 0};
        auto* scale = host->AddComponent<Tweening::TransformScaleTweenerTrack>();
        scale->target = host->transform();
        scale->start = {1, 1, 1};
        scale->end = {1.2f, 1.2f, 1};
        scale->startTime = 0.25f;
        scale->endTime = 0.75f;
        auto* tweener = host->AddComponent<Tweening::Tweener>();
        tweener->tweenerTracks = {move, scale};
        tweener->SetPlayType(Tweening::PlayType::PingPong);
        host->SetActive(true);
        tweener->Play();
    }
    for (int i = 0; i < 120; ++i)
        player.Step(Frame);
    std::int64_t frames = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        player.Step(Frame);
        ++frames;
    }
    ReportPerFrame(state, BenchAllocationCount() - before, frames);
}
BENCHMARK(BM_FrameWith200Tweeners)->Unit(benchmark::kMicrosecond);

constexpr const char* kSkeleton = R"({
  "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "x": 10} ],
  "slots": [ {"name": "hand", "bone": "arm", "attachment": "hand"} ],
  "events": { "loop_start": {}, "loop_end": {} },
  "animations": {
    "idle": { "duration": 1.0,
              "bones": { "arm": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 90} ] } },
              "events": [ {"time": 0.2, "name": "loop_start"}, {"time": 0.8, "name": "loop_end"} ] }
  }
})";

// 200 skeletons looping between two events, each routine on its own fiber.
void BM_FrameWith200SkeletonsLoopingBetweenEvents(benchmark::State& state) {
    Engine::Player player;
    auto data = std::shared_ptr<const Engine::Skeletal::SkeletonData>(
        Engine::Skeletal::SkeletonJson::ReadSkeletonData(kSkeleton, "bench"));
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers;
    for (int i = 0; i < 200; ++i) {
        auto* skeleton =
            Engine::GameObject::Create("skeleton")->AddComponent<Engine::Skeletal::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(std::make_shared<Engine::Skeletal::SkeletonDataAsset>("bench", data));
        skeleton->Initialize();
        fibers.push_back(std::make_unique<Fibers::Fiber>(
            SpineExtensions::PlayLoopBetweenEvents(skeleton, "idle", "loop_start", "loop_end"),
            Fibers::FiberBucket::Manual));
    }
    auto frame = [&] {
        for (auto& fiber : fibers)
            fiber->Step();
        player.Step(Frame);
    };
    for (int i = 0; i < 120; ++i)
        frame();
    std::int64_t frames = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    ReportPerFrame(state, BenchAllocationCount() - before, frames);
    for (auto& fiber : fibers)
        fiber->Terminate();
}
BENCHMARK(BM_FrameWith200SkeletonsLoopingBetweenEvents)->Unit(benchmark::kMicrosecond);

class BenchLayer : public CameraStacking::ICameraLayer {
public:
    BenchLayer(int sortOrder)
        : sortOrder_(sortOrder),
          camera_(Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>()) {}
    void Cameras(std::vector<Engine::Camera*>& cameras) const override { cameras.push_back(camera_); }
    int SortOrder() const override { return sortOrder_; }
    void SetCameraEnabled(bool enabled) override { camera_->SetEnabled(enabled); }

private:
    int sortOrder_;
    Engine::Camera* camera_;
};

// One change of a stack of 12 layers: a layer taken out and put back, per iteration two updates.
void BM_CameraStackChangeWith12Layers(benchmark::State& state) {
    Engine::Player player;
    CameraStacking::CameraStack stack;
    std::vector<std::shared_ptr<BenchLayer>> layers;
    for (int i = 0; i < 12; ++i) {
        layers.push_back(std::make_shared<BenchLayer>(i % 3));
        stack.Add(layers.back());
    }
    std::int64_t changes = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        stack.Remove(layers[5]);
        stack.Add(layers[5]);
        changes += 2;
    }
    state.SetItemsProcessed(changes);
    state.counters["allocs_per_change"] =
        benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                           static_cast<double>(changes > 0 ? changes : 1));
}
BENCHMARK(BM_CameraStackChangeWith12Layers);

} // namespace
