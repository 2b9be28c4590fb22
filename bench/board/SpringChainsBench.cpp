// Frame time and allocations per frame of twenty chain-link springs kept moving: each chain is a
// spring path drawn as a strip, as the chain link's view template builds it, rattled every frame
// so that none settles.

#include "bench/support/AllocationCounter.h"
#include "board/visuals/contiguous_blocker/SpringSegmentPath.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace BoardEngine;

constexpr int Chains = 20;

void BM_TwentyContiguousBlockerSpringsPerFrame(benchmark::State& state) {
    Engine::Player player;
    Engine::GameObject* root = Engine::GameObject::Create("springs");
    std::vector<SpringSegmentPath*> paths;
    for (int i = 0; i < Chains; ++i) {
        // Links side by side along a row, each chained to the next cell.
        Engine::GameObject* link = Engine::GameObject::Create("link", root->transform());
        link->transform()->SetLocalPosition({static_cast<float>(i % 5), static_cast<float>(i / 5), 0.0f});
        Engine::GameObject* pivot = Engine::GameObject::Create("pivot", link->transform());
        pivot->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
        Engine::GameObject* chain = Engine::GameObject::Create("chain", link->transform());
        chain->AddComponent<Engine::MeshFilter>();
        chain->AddComponent<Engine::MeshRenderer>();
        auto* path = chain->AddComponent<SpringSegmentPath>();
        path->SetOtherAnchor(pivot->transform());
        auto* strip = chain->AddComponent<SegmentedMesh>();
        strip->width = 0.05f;
        strip->length = 1.0f;
        path->BuildPath();
        paths.push_back(path);
    }
    player.Step(0.016);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (SpringSegmentPath* path : paths) {
            path->AddForce({0.5f, -0.2f}, 0.01f);
            path->SetDirty();
        }
        const std::uint64_t before = BenchAllocationCount();
        player.Step(0.016);
        allocations += BenchAllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["chains"] = Chains;
    Engine::Object::DestroyImmediate(root);
}
BENCHMARK(BM_TwentyContiguousBlockerSpringsPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
