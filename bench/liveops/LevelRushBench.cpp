// The level rush progress screen of the shipped placeholder art while its track animates eight
// stages up (the longest move: five seconds), a frame at a time.

#include "bench/support/AllocationCounter.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/level_rush/game/LevelRushScreens.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace GI = KorvaneModules::GameItems;
namespace LR = KorvaneModules::LevelRush;

namespace {

using namespace Client::LevelRush;

constexpr double Frame = 1.0 / 60;

// Three default tiers; the count has to agree with TierCount in Rewards and with the three rewards
// that State returns.
struct Ladder final : LR::ILevelRushTiers {
    std::vector<LR::LevelRushTier> Tiers() override { return std::vector<LR::LevelRushTier>(3); }
};

// From stage 0 to stage 8 of three tiers of three levels, every time.
struct State final : IProgressViewState {
    // Splits a stage into tier and successes: stage 8 gives tier index 2 with 2 successes, stage 0
    // gives 0 and 0. Stage 9 would give tier index 3, one past the last tier, so 8 is the highest
    // stage that fits this ladder.
    static ViewProgress At(std::int32_t stage) {
        ViewProgress p;
        p.attemptsRemaining = 3;
        p.attemptsAllowed = 3;
        p.currentTierIndex = stage / 3;
        p.successThisTier = stage % 3;
        p.successesRequiredThisTier = 3;
        p.currentStage = stage;
        p.mainViewShown = true;
        return p;
    }
    // Both ends of the move are constants, which makes each UpdateProgress start the same
    // eight-stage animation.
    ViewProgress CurrentProgress() override { return At(8); }
    ViewProgress PreviousProgress() override { return At(0); }
    std::vector<ViewReward> CurrentRewards() override {
        std::vector<ViewReward> rewards(3);
        for (int i = 0; i < 3; ++i) {
            rewards[static_cast<std::size_t>(i)].TierIndex = i;
            // The thresholds count from the start of the ladder, not of the tier: 3, 6 and 9.
            rewards[static_cast<std::size_t>(i)].CumulativeSuccessesToUnlock = 3 * (i + 1);
        }
        return rewards;
    }
    std::vector<ViewReward> PreviousRewards() override { return CurrentRewards(); }
    bool HasShownEndedView() override { return false; }
    // Deliberately empty in effect: storing the current progress would turn the next move into one
    // from 8 to 8, with nothing left to animate.
    void OverwritePreviousWithCurrent() override {}
    void MarkEndedViewShown() override {}
};

// Answers that no tier has rewards and nothing is unclaimed, so the screen has three tiers but no
// reward content. The signal is a member because TierClaimed hands out a reference to it.
struct Rewards final : LR::ILevelRushRewards {
    Engine::Signal<std::int32_t> claimed;
    Engine::Signal<std::int32_t>& TierClaimed() override { return claimed; }
    std::int32_t TierCount() override { return 3; }
    bool HasRewardsForTier(std::int32_t) override { return false; }
    GI::GameItemsPackage GetRewardsForTier(std::int32_t) override { return {}; }
    bool ClaimRewardsForTier(std::int32_t) override { return false; }
    bool HasUnclaimed() override { return false; }
    bool HasWonAllRewards() override { return false; }
    std::int32_t GetUnclaimedCount() override { return 0; }
    GI::GameItemsPackage GetUnclaimed() override { return {}; }
    void ClaimAll() override {}
};

void BM_LevelRushProgressScreenDuringAnEightStageAnimation(benchmark::State& state) {
    // The template registry and the fiber control are shared by the whole process, so they are
    // emptied before the setup and after the teardown.
    Engine::ObjectTemplates::Clear();
    Fibers::FiberCtrl::ResetInstance();
    {
        Engine::Player player;
        Fibers::FiberCtrl::AttachTo(player);
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        // Has to follow the Clear above and precede Instantiate, which looks the view up by its
        // template name.
        RegisterLevelRushTemplates();
        Engine::GameObject* root =
            Engine::Object::Instantiate(std::string("LevelRush/LevelRushProgressView"));
        auto* view = root->GetComponent<LevelRushProgressView>();
        // The view gets its icon factory and rewards before it is shown and before Refresh passes
        // it any data.
        view->InjectDependencies(std::make_shared<LevelRushRewardIconFactory>(nullptr),
                                 std::make_shared<Rewards>());
        ui.viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
        player.Step(Frame);
        LevelRushProgressViewData data;
        data.MainViewShown = true;
        data.Tiers = std::make_shared<Ladder>();
        data.ViewState = std::make_shared<State>();
        // Refresh hands over the data first; UpdateProgress then starts the first move from it.
        view->Refresh(data);
        view->UpdateProgress();
        // Ten frames are about 0.17 seconds of a five-second move, so the first animation is still
        // under way when measuring begins.
        for (int i = 0; i < 10; ++i)
            player.Step(Frame);
        std::int64_t frames = 0;
        // Taken after the warm-up. A five-second move lasts about 300 frames, so a long run
        // includes several restarts, and both the time and the allocations of those UpdateProgress
        // calls count towards the result.
        const auto before = BenchAllocationCount();
        for (auto _ : state) {
            // A new move whenever the last one has ended: the frames measured all animate.
            if (!view->AnimationController()->IsAnimating()) view->UpdateProgress();
            player.Step(Frame);
            ++frames;
        }
        state.SetItemsProcessed(frames);
        // The divisor falls back to 1 when no frame was run, which avoids a division by zero.
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                               static_cast<double>(frames > 0 ? frames : 1));
        Engine::Object::Destroy(root);
        // The frame after Destroy is stepped before Detach, while the fiber control still belongs
        // to this player.
        player.Step(Frame);
        Fibers::FiberCtrl::Detach();
    }
    Fibers::FiberCtrl::ResetInstance();
    Engine::ObjectTemplates::Clear();
}
BENCHMARK(BM_LevelRushProgressScreenDuringAnEightStageAnimation)->Unit(benchmark::kMicrosecond);

} // namespace
