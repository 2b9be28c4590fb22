#include "bench/support/AllocationCounter.h"
#include "core/fibers/Fiber.h"
#include "liveops/eoc_tournament/game/EocTournamentTemplates.h"
#include "liveops/eoc_tournament/game/EocTournamentViews.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/ScrollRect.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

namespace Eoc = Client::EocTournament;

constexpr double Frame = 1.0 / 60;
constexpr int Rows = 100;

// The league's main screen holding 100 rows, the player's in the middle.
Eoc::EocTournamentMainView* FilledMainView() {
    auto* view = Engine::Object::Instantiate(std::string(Eoc::MainViewTemplate))
                     ->GetComponent<Eoc::EocTournamentMainView>();
    std::vector<Engine::GameObject*> rows;
    Eoc::IStickyListEntry* player = nullptr;
    for (int i = 1; i <= Rows; ++i) {
        auto* row = Engine::Object::Instantiate(std::string(Eoc::LeaderboardEntryTemplate))
                        ->GetComponent<Eoc::EocTournamentLeaderboardEntry>();
        row->UpdateVisuals({"Player " + std::to_string(i), i, i, 500 - i, i == Rows / 2, {}});
        rows.push_back(row->gameObject());
        if (i == Rows / 2) player = row;
    }
    Fibers::Fiber fiber(view->Leaderboard()->ShowEntries(rows, player), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 4 && fiber.Step(); ++i) {
    }
    return view;
}

// One frame of scrolling the 100 rows: the position moves a step, the sticky row is re-evaluated
// by the scroll event, and the player steps a frame.
void BM_EocTournamentLeaderboardScrollFrame(benchmark::State& state) {
    Engine::Player player;
    Eoc::RegisterEocTournamentTemplates();
    Eoc::EocTournamentMainView* view = FilledMainView();
    Engine::UI::ScrollRect* scroll = view->Leaderboard()->scrollRect.get();
    std::int64_t frames = 0;
    std::int64_t shown = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        // Top to bottom and back in 120 frames: the row leaves by the bottom and by the top.
        const float t = static_cast<float>(frames % 120) / 60.0f;
        scroll->SetVerticalNormalizedPosition(t <= 1 ? 1 - t : t - 1);
        player.Step(Frame);
        shown += view->Leaderboard()->IsBottomStickyShown() ? 1 : 0;
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1));
    state.counters["sticky_share"] =
        benchmark::Counter(static_cast<double>(shown) / static_cast<double>(frames > 0 ? frames : 1));
    Engine::Object::DestroyImmediate(view->gameObject());
}
BENCHMARK(BM_EocTournamentLeaderboardScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
