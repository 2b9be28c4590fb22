/*
 * Measures the season pass main view in two ways: building it from its template with 50 stages,
 * and scrolling a finished view one frame at a time. Both runs share the same generated season and
 * the same view construction, and both register the templates before they instantiate anything.
 * The first counts allocations around each build so that teardown stays out; the second builds
 * once and counts across the whole loop.
 */
#include "bench/support/AllocationCounter.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "liveops/season_pass/SeasonPassRules.h"
#include "liveops/season_pass/SeasonPassScreens.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"

#include <benchmark/benchmark.h>

namespace {

namespace SPC = Client::SeasonPass2;

constexpr double Frame = 1.0 / 60;

namespace SP = KorvaneModules::SeasonPass2;
namespace GI = KorvaneModules::GameItems;

// Stage and tier together identify a reward; the package holds the single item and is handed over
// to the reward state.
std::shared_ptr<SP::ISeasonPassRewardState> Reward(std::int32_t stage, std::int32_t tier, bool claimed,
                                                   bool locked, GI::GameItemAmount item) {
    auto package = std::make_shared<GI::GameItemsPackage>();
    package->Items.push_back(std::move(item));
    return std::make_shared<SP::SeasonPassRewardState>(
        std::make_shared<SP::SeasonPassRewardIdentifier>(stage, tier), claimed, locked, std::move(package));
}

// Half the stages reached, their free rewards claimable, premium locked.
SPC::SeasonPassMainViewData Stages(int count) {
    const GI::GameItemId coin("Inventory", "Coin");
    const GI::GameItemId booster("Inventory", "BoosterClearRow");
    SPC::SeasonPassMainViewData data;
    // Each stage gets a free reward at tier 0 and a premium one at tier 1. With 50 stages, the
    // free rewards of stages 0 to 24 are unlocked and those of 25 to 49 locked, with coins rising
    // from 25 to 1250.
    for (std::int32_t i = 0; i < count; ++i)
        data.SeasonPassRewardStates.push_back(
            {Reward(i, 0, false, i >= count / 2, GI::GameItemAmount(coin, 25 * (i + 1))),
             Reward(i, 1, false, true, GI::GameItemAmount(booster, 1))});
    // The last stage with an unlocked free reward: 24 for a count of 50. A count below 2 would
    // give -1.
    data.CurrentStage = count / 2 - 1;
    data.CurrentStageProgress = 1.0f / 3;
    data.ShowVault = true;
    return data;
}

SPC::SeasonPassMainView* MainView() {
    Engine::GameObject* root = Engine::Object::Instantiate(SPC::MainViewTemplate);
    auto* view = root->GetComponent<SPC::SeasonPassMainView>();
    // The view receives a factory rather than finished rows; each call instantiates a new row from
    // the stage template. The caller has to destroy the returned view's game object.
    view->InjectDependencies([] {
        Engine::GameObject* row = Engine::Object::Instantiate(SPC::StageTemplate);
        return row->GetComponent<SPC::SeasonPassStage>();
    });
    return view;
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
        SPC::SeasonPassMainView* view = MainView();
        view->UpdateVisuals(data);
        view->SnapToStage(data.CurrentStage);
        // Added up before the teardown, so the count covers building, filling and snapping but not
        // destruction.
        allocations += BenchAllocationCount() - before;
        ++builds;
        state.PauseTiming();
        // Destroyed with the clock stopped, so that views do not pile up from one iteration to the
        // next. The view pointer is dead afterwards.
        Engine::Object::DestroyImmediate(view->gameObject());
        state.ResumeTiming();
    }
    state.counters["allocs_per_build"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(builds > 0 ? builds : 1));
}
BENCHMARK(BM_SeasonPassMainViewOf50Stages)->Unit(benchmark::kMillisecond);

// One frame of scrolling the list: the position moves by a stage and the player steps a frame.
void BM_SeasonPassMainViewScrollFrame(benchmark::State& state) {
    Engine::Player player;
    SPC::RegisterSeasonPassTemplates();
    const SPC::SeasonPassMainViewData data = Stages(50);
    SPC::SeasonPassMainView* view = MainView();
    view->UpdateVisuals(data);
    Engine::GameObject* root = view->gameObject();
    std::int64_t frames = 0;
    // The view is already built and filled here, so its construction is not counted.
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        // Walks through stages 0 to 49 and then wraps, so one frame in fifty jumps from the last
        // stage back to the first.
        view->SnapToStage(static_cast<std::int32_t>(frames % 50));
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
