/*
 * Times gradient lookup tables, map fog and spline-placed particles, and for all but the bake also
 * counts heap allocations per item. Setup and warm-up come first and the allocation counter is
 * read after them, so one-off costs stay out of the reported average. The drift and spline cases
 * advance a local player by a fixed frame, while the lookup, bake and rebuild cases call the
 * measured code directly. ReportPer turns the difference between two counter readings into the
 * reported figure.
 */
#include "bench/support/AllocationCounter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Spline.h"
#include "platform/engine/render/Texture2D.h"
#include "story/decoration_map/fog/MapFogRenderer.h"
#include "story/decoration_map/fog/MapPolygon.h"
#include "ui/luma_gradients/GradientLutCache.h"
#include "ui/particle_paths/ParticleSplinePath.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace KorvaneModules;

constexpr double Frame = 1.0 / 60;

// The caller works out the difference before the call, so the counter entry made here is not
// charged to the measured code. A run without items divides by 1; otherwise 600 allocations over
// 300 items report 2.0.
void ReportPer(benchmark::State& state, const char* counter, std::uint64_t allocations, std::int64_t items) {
    state.SetItemsProcessed(items);
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(items > 0 ? items : 1));
}

// Three colour keys and two alpha keys, with shade changing all three colours, so two callers with
// different shades bake different gradients.
Engine::Gradient ThreeKeys(float shade) {
    Engine::Gradient g;
    g.SetKeys({{Engine::Color(shade, 0.2f, 0.1f, 1), 0.0f},
               {Engine::Color(0.3f, shade, 0.8f, 1), 0.5f},
               {Engine::Color(1, 1, shade, 1), 1.0f}},
              {{1.0f, 0.0f}, {0.8f, 1.0f}});
    return g;
}

// A cached LUT asked for again: a hash of the gradient and a map lookup.
void BM_GradientLutLookup(benchmark::State& state) {
    // Start from an empty cache, so no entry left by an earlier run takes part.
    KorvaneUI::GradientLutCache::Clear();
    const Engine::Gradient gradient = ThreeKeys(0.4f);
    // The first request builds the texture outside the timed loop; the loop then measures hits.
    benchmark::DoNotOptimize(KorvaneUI::GradientLutCache::GetOrCreate(gradient, 0));
    std::int64_t lookups = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(KorvaneUI::GradientLutCache::GetOrCreate(gradient, 0));
        ++lookups;
    }
    ReportPer(state, "allocs_per_lookup", BenchAllocationCount() - before, lookups);
    KorvaneUI::GradientLutCache::Clear();
}
BENCHMARK(BM_GradientLutLookup);

// Baking one 256-texel LUT (what a new gradient or shift costs).
void BM_GradientLutBake(benchmark::State& state) {
    const Engine::Gradient gradient = ThreeKeys(0.7f);
    std::int64_t bakes = 0;
    for (auto _ : state) {
        // Calling the builder directly goes round the cache, so each pass pays for the whole bake.
        benchmark::DoNotOptimize(KorvaneUI::GradientLutCache::BuildLutTexture(gradient, 256, false, 3));
        ++bakes;
    }
    state.SetItemsProcessed(bakes);
}
BENCHMARK(BM_GradientLutBake);

// Rebuilding the fog of a 200-point outline (fill triangulation, perimeter, stamp placement).
void BM_FogRebuild200PointOutline(benchmark::State& state) {
    Engine::Player player;
    Engine::GameObject* fog = Engine::GameObject::Create("Fog");
    // The object stays inactive until the outline and both components are in place, so activation
    // finds a complete polygon.
    fog->SetActive(false);
    std::vector<Engine::Vector3> outline;
    for (int i = 0; i < 200; ++i) {
        // The radius swings five times round the circle between 850 and 1150: point 0 has radius
        // 1000, point 10 has 5a = pi/2 and radius 1150, and point 30 has 5a = 3pi/2 and radius
        // 850.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 200.0f;
        const float r = 1000.0f + 150.0f * std::sin(5.0f * a); // a concave flower
        outline.push_back({r * std::cos(a), r * std::sin(a), 0.0f});
    }
    auto* polygon = fog->AddComponent<Map::MapPolygon>();
    polygon->SetVertices(outline);
    auto* renderer = fog->AddComponent<Map::MapFogRenderer>();
    fog->SetActive(true);
    std::int64_t rebuilds = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        renderer->PolygonChanged(*polygon);
        ++rebuilds;
    }
    ReportPer(state, "allocs_per_rebuild", BenchAllocationCount() - before, rebuilds);
}
BENCHMARK(BM_FogRebuild200PointOutline);

// One frame of fog drifting along its outline (the steady state).
void BM_FogDriftFrame(benchmark::State& state) {
    Engine::Player player;
    Engine::GameObject* fog = Engine::GameObject::Create("Fog");
    fog->SetActive(false);
    fog->AddComponent<Map::MapPolygon>()->SetVertices(
        {{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}, {0, 3000, 0}});
    fog->AddComponent<Map::MapFogRenderer>();
    fog->SetActive(true);
    // One simulated second runs first, so start-up work is not counted as steady drift.
    for (int i = 0; i < 60; ++i)
        player.Step(Frame);
    std::int64_t frames = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        player.Step(Frame);
        ++frames;
    }
    ReportPer(state, "allocs_per_frame", BenchAllocationCount() - before, frames);
}
BENCHMARK(BM_FogDriftFrame);

// One frame of 300 particles placed along a spline path.
void BM_SplinePathFrame300Particles(benchmark::State& state) {
    Engine::Player player;
    auto* container = Engine::GameObject::Create("Path")->AddComponent<Engine::SplineContainer>();
    container->SetSpline(Engine::Spline::Linear({{0, 0, 0}, {400, 300, 0}, {800, 0, 0}, {1200, 200, 0}}));
    Engine::GameObject* go = Engine::GameObject::Create("Ambience");
    go->SetActive(false);
    auto* emitter = go->AddComponent<Engine::ParticleSystem>();
    emitter->main().maxParticles = 300;
    // A lifetime of a million seconds lasts about 60 million of these frames, so the particle
    // count holds through the run.
    emitter->main().startLifetime = 1.0e6f;
    emitter->main().startSize3D = true;
    // With no emission over time and no play on awake, the explicit Emit below is what supplies
    // the 300 particles, which just fit maxParticles.
    emitter->emission().rateOverTime = 0.0f;
    emitter->main().playOnAwake = false;
    auto* path = go->AddComponent<Map::ParticleSplinePath>();
    path->path = container;
    go->SetActive(true);
    emitter->Emit(300);
    for (int i = 0; i < 10; ++i)
        player.Step(Frame);
    std::int64_t frames = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        player.Step(Frame);
        ++frames;
    }
    ReportPer(state, "allocs_per_frame", BenchAllocationCount() - before, frames);
}
BENCHMARK(BM_SplinePathFrame300Particles);

} // namespace
