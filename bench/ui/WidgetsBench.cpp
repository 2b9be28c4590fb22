/*
 * Measures the frame cost of many live widgets: countdown labels, and side buttons that repeat
 * their reward animation. WidgetLoop supplies what the widgets rely on, a player whose frames also
 * step the fiber controller, plus fixed translations. Each benchmark fills the loop, runs it for a
 * simulated second and then times single steps while counting allocations.
 */
#include "bench/support/AllocationCounter.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/localization/ILocalizationRuntime.h"
#include "core/localization/L.h"
#include "core/localization/StringFormatting.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "tests/ui/support/FixedTranslations.h"
#include "ui/timers/UITimer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr double Frame = 1.0 / 60;

void ReportPerFrame(benchmark::State& state, std::uint64_t allocations, std::int64_t frames) {
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
}

// The engine loop with the fiber controller stepped after the updates, as the game runs it, and
// the texts untranslated.
struct WidgetLoop {
    // The controller is reset before the hook is added, so fibers left by an earlier benchmark do
    // not run in this one. The hook asks for the instance on every frame and holds no pointer
    // across a reset.
    WidgetLoop() {
        Fibers::FiberCtrl::ResetInstance();
        L::SetRuntime(std::make_shared<UiWidgetTests::FixedTranslations>());
        fibers =
            player.AddHook(Engine::FramePoint::AfterUpdate, [] { Fibers::FiberCtrl::instance().Update(); });
    }
    // The hook goes first, so nothing steps the controller while it is being reset; the
    // translations go last, after the fibers that may still ask for text.
    ~WidgetLoop() {
        fibers.Reset();
        Fibers::FiberCtrl::ResetInstance();
        L::SetRuntime(nullptr);
    }
    // Declared before the subscription, so the player is destroyed after it.
    Engine::Player player;
    Engine::Subscription fibers;
};

// 100 countdown labels refreshing twice a second on the fiber pool.
void BM_FrameWith100UITimers(benchmark::State& state) {
    WidgetLoop loop;
    for (int i = 0; i < 100; ++i) {
        Engine::GameObject* host = Engine::GameObject::Create("timer");
        auto* label = host->AddComponent<Engine::UI::Text>();
        auto* timer = host->AddComponent<Client::Ui::UITimer>();
        timer->timerLabel = label;
        // The label is assigned before Initialize. Starting values run from 600 to 10203 in steps
        // of 97, so the timers do not all show the same text.
        timer->Initialize(static_cast<float>(600 + 97 * i));
    }
    for (int i = 0; i < 60; ++i)
        loop.player.Step(Frame);
    std::int64_t frames = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        loop.player.Step(Frame);
        ++frames;
    }
    ReportPerFrame(state, BenchAllocationCount() - before, frames);
}
BENCHMARK(BM_FrameWith100UITimers)->Unit(benchmark::kMicrosecond);

// A side button's reward moment over and over: the token flight, then the bounce.
Fibers::Routine RewardMoments(Engine::Ref<Client::CanvasElements::FeatureButtonFlyingTokensAnimator> flight,
                              Engine::Ref<Client::CanvasElements::FeatureButtonBounceAnimator> bounce,
                              int amount) {
    // Both references are tested again after every bounce, so the routine ends once either
    // animator is gone; otherwise it repeats until its fiber is terminated. The parameters are
    // taken by value because the coroutine outlives the call.
    while (flight && bounce) {
        co_yield flight->AnimateTokens(amount);
        co_yield bounce->Animate();
    }
}

// 20 side buttons from the shipped template, each flying tokens on its owner's fiber, started a
// few frames apart so the phases overlap.
void BM_FrameWith20SideButtonsFlyingTokens(benchmark::State& state) {
    WidgetLoop loop;
    Client::CanvasElements::RegisterFeatureSideButtonTemplate();
    std::vector<std::unique_ptr<Fibers::Fiber>> owners;
    for (int i = 0; i < 20; ++i) {
        Engine::GameObject* button =
            Engine::Object::Instantiate(Client::CanvasElements::FeatureSideButtonTemplatePath);
        // One step per button staggers the starts: the first fiber has had 19 frames by the time
        // the last one starts.
        loop.player.Step(Frame);
        auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
        fiber->Start(RewardMoments(
            button->GetComponent<Client::CanvasElements::FeatureButtonFlyingTokensAnimator>(),
            button->GetComponent<Client::CanvasElements::FeatureButtonBounceAnimator>(), i + 1));
        owners.push_back(std::move(fiber));
    }
    for (int i = 0; i < 60; ++i)
        loop.player.Step(Frame);
    std::int64_t frames = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        loop.player.Step(Frame);
        ++frames;
    }
    ReportPerFrame(state, BenchAllocationCount() - before, frames);
    // These routines have no end of their own, so they are stopped here, while the loop and its
    // controller still exist.
    for (auto& owner : owners)
        owner->Terminate();
}
BENCHMARK(BM_FrameWith20SideButtonsFlyingTokens)->Unit(benchmark::kMicrosecond);

} // namespace
