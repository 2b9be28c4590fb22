/*
 * Measures what one scrolling frame of a leaderboard's player list costs in time and in
 * allocations. The assets class instantiates the view and its rows from named templates, one
 * Refresh hands the view 100 rows, and the timed loop then moves the scroll position, refreshes
 * with the same data and steps the engine's player. The order of the setup matters: the fiber
 * controller is attached to the player and the templates are registered before the first
 * Instantiate by name.
 */
#include "bench/support/AllocationCounter.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/ScrollRect.h"
#include "social/leaderboard/game/LeaderboardAssets.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

namespace LC = KorvaneModules::LeaderboardControllers;
namespace LFC = KorvaneModules::LeaderboardForCanvas;

constexpr double Frame = 1.0 / 60;
constexpr int Rows = 100;

// The shipped templates, as the theme bundle names them.
class TemplateAssets final : public LFC::ILeaderboardAssets {
public:
    bool AreAssetsAvailable() override { return true; }
    Engine::GameObject* CreateLeaderboardTabButton() override { return nullptr; }
    LFC::LeaderboardView* CreateLeaderboardView() override {
        return Engine::Object::Instantiate(std::string("Leaderboard/LeaderboardView"))
            ->GetComponent<LFC::LeaderboardView>();
    }
    Fibers::Routine CreateLeaderboardViewAsync(LFC::AssetResult<LFC::LeaderboardView> result) override {
        // The value is stored without a yield in between, so the routine has its result ready as
        // soon as its body has run.
        result->value = CreateLeaderboardView();
        co_return;
    }
    LFC::LeaderboardPlayerEntry* CreateLeaderboardPlayerEntry() override {
        return Engine::Object::Instantiate(std::string("Leaderboard/LeaderboardPlayerEntry"))
            ->GetComponent<LFC::LeaderboardPlayerEntry>();
    }
    LFC::LeaderboardTeamEntry* CreateLeaderboardTeamEntry() override { return nullptr; }
    Engine::SpriteAtlas* GetLeaderboardAtlas() override { return nullptr; }
};

// One frame of scrolling the player list of 100 rows, the player's own at 80: the position moves a
// step, the pin is evaluated by the scroll event, and the player steps a frame.
void BM_LeaderboardPlayerListScrollFrame(benchmark::State& state) {
    Engine::Player player;
    Fibers::FiberCtrl::ResetInstance();
    Fibers::FiberCtrl::AttachTo(player);
    Engine::Screen::SetResolution(1080, 1920);
    LFC::RegisterLeaderboardTemplates();
    auto assets = std::make_shared<TemplateAssets>();
    LFC::LeaderboardView* view = assets->CreateLeaderboardView();
    view->InjectDependencies(std::make_shared<LFC::LeaderboardPlayerEntryInstantiator>(assets, nullptr),
                             std::make_shared<LFC::LeaderboardTeamEntryInstantiator>(assets, nullptr));
    auto rows = std::make_shared<LC::EntryViewDataList>();
    for (int i = 1; i <= Rows; ++i) {
        auto row = std::make_shared<LC::LeaderboardPlayerEntryViewData>();
        row->Rank = i;
        row->Name = "Player " + std::to_string(i);
        row->Score = 10000 - i;
        // Ranks run from 1 to 100 and scores fall with them from 9999 to 9900, so the own row is
        // rank 80 with score 9920.
        row->IsLocalPlayer = i == 80;
        rows->push_back(std::move(row));
    }
    LC::LeaderboardViewData data;
    data.Mode = LC::LeaderboardViewMode::Content;
    data.PlayerMode = LC::LeaderboardListMode::Entries;
    data.PlayerEntries = rows;
    view->Refresh(data);
    player.Step(Frame);
    Engine::UI::ScrollRect* scroll = view->playerListWidget->scrollRect.get();
    std::int64_t frames = 0, pinned = 0;
    // Read after the view is built, filled and stepped once, so the counter holds the loop's work
    // and not the setup's.
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        // Top to bottom and back in 120 frames: the own row leaves by the bottom and by the top.
        const float t = static_cast<float>(frames % 120) / 60.0f;
        scroll->SetVerticalNormalizedPosition(t <= 1 ? 1 - t : t - 1);
        // Every refresh without new data lands on the same list object: nothing is rebuilt.
        view->Refresh(data);
        player.Step(Frame);
        // A frame counts once whichever pin is shown, which keeps pinned_share between 0 and 1. A
        // share of 0 would mean the run never showed the pin it is there to measure.
        pinned += view->playerListWidget->IsBottomStickyShown() || view->playerListWidget->IsTopStickyShown();
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1));
    state.counters["pinned_share"] =
        benchmark::Counter(static_cast<double>(pinned) / static_cast<double>(frames > 0 ? frames : 1));
    // The view goes while the player and the fiber controller are still in place; the controller
    // is then detached before the local player leaves scope.
    Engine::Object::DestroyImmediate(view->gameObject());
    Fibers::FiberCtrl::Detach();
    Fibers::FiberCtrl::ResetInstance();
}
BENCHMARK(BM_LeaderboardPlayerListScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
