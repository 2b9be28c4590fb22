/*
 * Times two pieces of per-frame canvas work: laying out a nested tree of groups, and writing
 * particles into a mesh. Each benchmark builds its objects and runs the first update or bake
 * before it samples the allocation count, then repeats one call on unchanged input. A shared
 * helper turns the totals into averages, and the global scene is reset at the end so the next
 * benchmark starts without these objects.
 */
#include "bench/support/AllocationCounter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/VertexHelper.h"
#include "ui/canvas_particles/CanvasParticleSystem.h"
#include "ui/safe_area/SafeArea.h"

#include <benchmark/benchmark.h>

namespace {

// Expects the difference in allocations, already taken by the caller, and the number of loop
// passes, which also gives the items per second. For example, 600 allocations over 200 passes
// report 3; zero passes divide by 1.
void ReportPerItem(benchmark::State& state, std::uint64_t allocations, std::int64_t items) {
    state.SetItemsProcessed(items);
    state.counters["allocs_per_iteration"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(items > 0 ? items : 1));
}

// Makes a child of fixed size, 100 by 40, so cells have a size of their own for the groups above
// them to arrange.
Engine::GameObject* Rect(const char* name, Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    Engine::UI::RectTransform::Of(object)->SetSizeDelta({100, 40});
    return object;
}

// Three levels of columns and rows, 200 elements: 4 columns of 5 rows of 9 cells, each level a
// layout group fitted to its content, rebuilt deepest first.
void BM_RebuildThreeDeepLayoutOf200Elements(benchmark::State& state) {
    Engine::Player player;
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    Engine::GameObject* root = Rect("Root", canvas->transform());
    root->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    int elements = 1;
    for (int c = 0; c < 4; ++c) {
        Engine::GameObject* column = Rect("Column", root->transform());
        column->AddComponent<Engine::UI::VerticalLayoutGroup>();
        ++elements;
        for (int r = 0; r < 5; ++r) {
            Engine::GameObject* row = Rect("Row", column->transform());
            row->AddComponent<Engine::UI::HorizontalLayoutGroup>();
            ++elements;
            for (int i = 0; i < 9; ++i, ++elements)
                Rect("Cell", row->transform());
        }
    }
    for (; elements < 200; ++elements)
        Rect("Cell", root->transform()->GetChild(0)->GetChild(0));
    // Runs once before the count is sampled, so the work of this first update is not in the
    // figures.
    canvas->UpdateRoot();
    const std::uint64_t before = BenchAllocationCount();
    std::int64_t rebuilds = 0;
    for (auto _ : state) {
        // Works at once, without waiting for a frame. The tree does not change between passes, so
        // each one repeats the same layout.
        KorvaneModules::KorvaneUI::LayoutUtility::ForceUpdateLayout(root);
        ++rebuilds;
    }
    ReportPerItem(state, BenchAllocationCount() - before, rebuilds);
    Engine::Scene::Reset();
}
BENCHMARK(BM_RebuildThreeDeepLayoutOf200Elements)->Unit(benchmark::kMicrosecond);

// One frame's bake of 500 live particles into a canvas graphic's mesh.
void BM_Bake500CanvasParticles(benchmark::State& state) {
    Engine::Player player;
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    Engine::GameObject* host = Rect("Particles", canvas->transform());
    // Kept inactive while the components are added and configured, so the settings are in place
    // before the object first becomes active.
    host->SetActive(false);
    auto* system = host->AddComponent<Engine::ParticleSystem>();
    // Only the explicit Emit below may create particles.
    system->main().playOnAwake = false;
    // Must be at least the number emitted, or the cap would cut the 500 short.
    system->main().maxParticles = 500;
    // Far longer than the single 1/60 s step taken here, so no particle dies before the bake.
    system->main().startLifetime = 1000.0f;
    // A fixed seed gives the same particles on every run, which keeps timings comparable.
    system->SetRandomSeed(3);
    auto* graphic = host->AddComponent<KorvaneModules::CanvasUtils::CanvasParticleSystem>();
    host->SetActive(true);
    system->Emit(500);
    player.Step(1.0 / 60);
    // One helper serves all bakes; the first fill comes before the count is sampled, so any growth
    // of its buffers then is left out.
    Engine::UI::VertexHelper vh;
    graphic->FillMesh(vh);
    // Each particle is a quad of 4 vertices, so 500 make 2000. On any other number the loop body
    // is skipped and the error is reported instead of a timing for a mesh that was not filled.
    if (vh.currentVertCount() != 2000) state.SkipWithError("the particles were not baked");
    const std::uint64_t before = BenchAllocationCount();
    std::int64_t bakes = 0;
    for (auto _ : state) {
        graphic->FillMesh(vh);
        benchmark::DoNotOptimize(vh.currentVertCount());
        ++bakes;
    }
    ReportPerItem(state, BenchAllocationCount() - before, bakes);
    Engine::Scene::Reset();
}
BENCHMARK(BM_Bake500CanvasParticles)->Unit(benchmark::kMicrosecond);

} // namespace
