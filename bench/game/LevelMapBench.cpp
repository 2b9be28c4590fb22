#include "bench/support/AllocationCounter.h"
#include "game/level_map/MainMapView.h"
#include "game/level_map/MainMapViewTemplate.h"
#include "game/level_map/ScrollingMapArea.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <benchmark/benchmark.h>

namespace {

// A map of 2000 levels scrolled over its lowest 500 levels and back, in 400 steps each way: every
// step or two the placed range moves by a level, so items return to their pools and come back.
void BM_ScrollTheLevelMapOf2000Levels(benchmark::State& state) {
    Engine::Player player;
    Engine::Screen::SetResolution(1080, 1920);
    Client::MainMap::RegisterMainMapViewTemplate();
    auto view = Client::ViewTemplates::InstantiateView<Client::MainMap::MainMapView>(
        Client::MainMap::MainMapViewPath);
    Client::MainMap::ScrollingMapArea& area = *view->scrollingMapArea;
    view->SetData({0, 1, 2000});
    Engine::UI::ScrollRect& scroll = *area.scrollRect;
    constexpr int Steps = 400;
    std::int64_t updates = 0;
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        for (int i = 0; i <= Steps; ++i)
            scroll.SetVerticalNormalizedPosition(static_cast<float>(i) / Steps * 0.25f);
        for (int i = Steps; i >= 0; --i)
            scroll.SetVerticalNormalizedPosition(static_cast<float>(i) / Steps * 0.25f);
        updates += 2 * (Steps + 1);
    }
    state.SetItemsProcessed(updates);
    state.counters["allocs_per_scroll"] =
        benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                           static_cast<double>(updates > 0 ? updates : 1));
    view = nullptr;
    Engine::ObjectTemplates::Clear();
}
BENCHMARK(BM_ScrollTheLevelMapOf2000Levels);

} // namespace
