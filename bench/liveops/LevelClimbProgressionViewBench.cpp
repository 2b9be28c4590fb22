// The level climb's progression view of five lanes during the climb: every climber travels from
// the baseline snapshot to the current one, and each measured frame animates (a new climb starts
// as soon as the last has ended).
#include "bench/support/AllocationCounter.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

namespace LCC = Client::LevelClimbClient;

constexpr double Frame = 1.0 / 60;

// Ranks follow the order of the array, not the progress: in the baseline of FiveLanes, Bo has
// progress 2 but rank 3, behind You with progress 1 and rank 1. The array type fixes the size at
// five; a longer list does not compile, and a shorter one would leave null names.
std::shared_ptr<LCC::LevelClimbProgression> Snapshot(const std::pair<const char*, int> (&players)[5]) {
    auto snapshot = std::make_shared<LCC::LevelClimbProgression>();
    int rank = 1;
    for (const auto& [name, progress] : players)
        snapshot->Players.emplace_back(name, name, "", progress, rank++, nullptr);
    return snapshot;
}

LCC::LevelClimbProgressionViewData FiveLanes() {
    LCC::LevelClimbProgressionViewData data;
    data.LevelsInCurrentTier = 8;
    data.Previous = Snapshot({{"You", 1}, {"Ada", 0}, {"Bo", 2}, {"Cy", 0}, {"Di", 0}});
    // Each player appears in both snapshots at the same position and moves up, from 1 to 7 for You
    // and from 0 to 2 for Di. The highest value, 7, stays below the 8 levels of the tier.
    data.Current = Snapshot({{"You", 7}, {"Ada", 5}, {"Bo", 4}, {"Cy", 3}, {"Di", 2}});
    data.Tier = 1;
    data.HasSeveralTiers = true;
    data.TierRewards = {{}, {}, {}};
    for (const auto& player : data.Current->Players) {
        LCC::LaneViewData lane;
        lane.PlayerName = player.PlayerName();
        // Read before the push_back, so it is true on the first pass alone: the first player, You,
        // becomes the local user.
        lane.IsLocalUser = data.Lanes.empty();
        data.Lanes.push_back(lane);
    }
    return data;
}

void BM_LevelClimbProgressionViewClimbingFiveLanes(benchmark::State& state) {
    // Templates and fiber control are process-wide, so they are reset here and again at the end to
    // keep other benchmarks in the same binary independent of this one.
    Engine::ObjectTemplates::Clear();
    Fibers::FiberCtrl::ResetInstance();
    {
        // The inner scope ends the player and the UI composer before the final resets run.
        Engine::Player player;
        Fibers::FiberCtrl::AttachTo(player);
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        LCC::RegisterLevelClimbTemplates();
        Engine::GameObject* root = Engine::Object::Instantiate(std::string(LCC::ProgressViewTemplate));
        auto* view = root->GetComponent<LCC::LevelClimbProgressionView>();
        auto shared = KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view);
        view->Initialize(nullptr, nullptr);
        const LCC::LevelClimbProgressionViewData data = FiveLanes();
        ui.viewPresenter->ShowInstantly(shared);
        player.Step(Frame);
        view->Refresh(data);
        auto climb = std::make_unique<Fibers::Fiber>(view->AnimateProgression());
        // Five frames run ahead of the allocation baseline, which keeps the start of the first
        // climb out of the figures.
        for (int i = 0; i < 5; ++i)
            player.Step(Frame);
        std::int64_t frames = 0;
        // Starts at 1 because the first climb was created before the loop.
        std::int64_t climbs = 1;
        const auto before = BenchAllocationCount();
        for (auto _ : state) {
            // Checked before the step, so no measured frame is spent on a climb that has already
            // terminated.
            if (climb->IsTerminated()) {
                state.PauseTiming();
                // The pause stops the clock but not the allocation counter: what the refresh and
                // the new fiber allocate is spread over allocs_per_frame.
                view->Refresh(data);
                climb = std::make_unique<Fibers::Fiber>(view->AnimateProgression());
                ++climbs;
                state.ResumeTiming();
            }
            player.Step(Frame);
            ++frames;
        }
        state.SetItemsProcessed(frames);
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                               static_cast<double>(frames > 0 ? frames : 1));
        state.counters["climbs"] = benchmark::Counter(static_cast<double>(climbs));
        // The fiber runs a routine of the view, so it is dropped before the view is hidden and
        // destroyed.
        climb.reset();
        ui.viewPresenter->HideInstantly(shared);
        Engine::Object::Destroy(root);
        // This last frame runs while the fiber control is still attached to the player.
        player.Step(Frame);
        Fibers::FiberCtrl::Detach();
    }
    Fibers::FiberCtrl::ResetInstance();
    Engine::ObjectTemplates::Clear();
}
BENCHMARK(BM_LevelClimbProgressionViewClimbingFiveLanes)->Unit(benchmark::kMicrosecond);

} // namespace
