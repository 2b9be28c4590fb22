#include "bench/support/AllocationCounter.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"

#include <benchmark/benchmark.h>

namespace {

namespace SPC = Client::SeasonPass2;

constexpr double Frame = 1.0 / 60;

SPC::SeasonPassMainViewData Stages(int count) {
    SPC::SeasonPassMainViewData data;
    for (int i = 0; i < count; ++i) {
        SPC::SeasonPassStageRowData row;
        row.shownStage = i + 1;
        row.requiredPoints = 3 * i;
        row.reached = i < count / 2;
        row.freeText = std::to_string(25 * (i + 1)) + " Coin [claim]";
        row.premiumText = "1 BoosterClearRow [locked]";
        data.rows.push_back(std::move(row));
    }
    data.firstVisibleRow = static_cast<std::size_t>(count / 2 - 1);
    data.progressText = "1 / 3";
    return data;
}

// The main view of a season of 50 stages: instantiated from its template and filled in.
void BM_SeasonPassMainViewOf50Stages(benchmark::State& state) {
    Engine::Player player;
    SPC::RegisterSeasonPassTemplates();
    const SPC::SeasonPassMainViewData data = Stages(50);
    std::uint64_t allocations = 0;
    std::int64_t builds = 0;
    for (auto _ : state) {
        const auto before = BenchAllocationCount();
        Engine::GameObject* root = Engine::Object::Instantiate(SPC::MainViewTemplate);
        auto* view = root->GetComponent<SPC::SeasonPassMainView>();
        view->Refresh(data);
        allocations += BenchAllocationCount() - before;
        ++builds;
        state.PauseTiming();
        Engine::Object::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["allocs_per_build"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(builds > 0 ? builds : 1));
}
BENCHMARK(BM_SeasonPassMainViewOf50Stages)->Unit(benchmark::kMillisecond);

// One frame of scrolling the list: the window moves by a row and the player steps a frame.
void BM_SeasonPassMainViewScrollFrame(benchmark::State& state) {
    Engine::Player player;
    SPC::RegisterSeasonPassTemplates();
    SPC::SeasonPassMainViewData data = Stages(50);
    Engine::GameObject* root = Engine::Object::Instantiate(SPC::MainViewTemplate);
    auto* view = root->GetComponent<SPC::SeasonPassMainView>();
    std::int64_t frames = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        data.firstVisibleRow = static_cast<std::size_t>(frames % (50 - SPC::VisibleStageRows));
        view->Refresh(data);
        player.Step(Frame);
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1));
    Engine::Object::DestroyImmediate(root);
}
BENCHMARK(BM_SeasonPassMainViewScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
