// The battle royale's main view with 100 avatars on a tile while a level eliminates 40 of them: the
// survivors hop to the next tile and the fallen drop into the water, a frame at a time.

#include "bench/support/AllocationCounter.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/battle_royale/game/BattleRoyaleMainView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace Client::BattleRoyale;

constexpr double Frame = 1.0 / 60;
constexpr const char* BenchView = "BattleRoyale/Bench/MainViewOf100";

// Ids depend on the index alone, so Field(60) equals the first 60 entries of Field(100). That lets
// the survivors and the fallen below be cut from one and the same field.
std::vector<BattleRoyaleAvatar> Field(int count) {
    std::vector<BattleRoyaleAvatar> field;
    for (int i = 0; i < count; ++i)
        field.push_back({"avatar" + std::to_string(i), "game"});
    return field;
}

// Templates and the fiber controller are shared state, so they are reset on both sides of the run.
// The inner scope makes the player and the UI go away before the second reset.
void BM_BattleRoyaleEliminationOf100Avatars(benchmark::State& state) {
    Engine::ObjectTemplates::Clear();
    Fibers::FiberCtrl::ResetInstance();
    {
        Engine::Player player;
        Fibers::FiberCtrl::AttachTo(player);
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        RegisterBattleRoyaleTemplates();
        Engine::ObjectTemplates::RegisterIfAbsent(
            BenchView, [](Engine::GameObject& root) { BuildBattleRoyaleMainView(root, 100, {7}); });
        Engine::GameObject* root = Engine::Object::Instantiate(std::string(BenchView));
        auto* view = root->GetComponent<BattleRoyaleMainView>();
        ui.viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
        player.Step(Frame);
        BattleRoyaleMainViewData after;
        after.Levels = {2, 7};
        after.Players = {60, 100};
        after.Avatars = Field(60);
        after.CurrentProgress = 2;
        // Starts as a copy of the end state, so both hold the 60 survivors. Only the level, the
        // progress, the player count and the dropped list then differ: avatar60 to avatar99 make
        // the 40 that fall, and 60 + 40 gives the 100 players.
        BattleRoyaleMainViewData before = after;
        before.Levels.Current = 1;
        before.CurrentProgress = 1;
        before.Players.Current = 100;
        const auto field = Field(100);
        before.DroppedAvatars.assign(field.begin() + 60, field.end());
        std::int64_t frames = 0;
        const auto allocations = BenchAllocationCount();
        for (auto _ : state) {
            // A new level's elimination whenever the last one has ended: every frame measured animates.
            if (!view->IsAnimating()) {
                // Sets the starting state again before animating to the end state; the cost of
                // this restart is part of the measured time.
                view->UpdateVisuals(before);
                view->Animate(after);
            }
            player.Step(Frame);
            ++frames;
        }
        state.SetItemsProcessed(frames);
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(BenchAllocationCount() - allocations) /
                               static_cast<double>(frames > 0 ? frames : 1));
        // One more frame runs while the player is alive and the fibers are attached, so
        // destruction put off until a frame can still happen. Detach follows before the player
        // leaves scope.
        Engine::Object::Destroy(root);
        player.Step(Frame);
        Fibers::FiberCtrl::Detach();
    }
    Fibers::FiberCtrl::ResetInstance();
    Engine::ObjectTemplates::Clear();
}
BENCHMARK(BM_BattleRoyaleEliminationOf100Avatars)->Unit(benchmark::kMicrosecond);

} // namespace
