/*
 * Measures the reward presentation on a small engine scene: one frame of a running level-win flow,
 * and the search for the counter that a flight should land on. Both benchmarks build their screens
 * with the same helpers, which make canvases and place counters on them. The flow benchmark drives
 * the player and a fiber by hand, one fixed step per iteration, and borrows the global resource
 * root and fiber controller while it runs. The search benchmark steps the player once and then
 * only queries.
 */
#include "BuildPaths.h"
#include "bench/support/AllocationCounter.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/rewards/targets/RewardTargets.h"
#include "economy/rewards/view/RewardView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KorvaneModules;
using KorvaneModules::CanvasViewPresentation::CanvasView;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;

constexpr double Frame = 1.0 / 60;

// A counter that lands everything of its item.
class Counter final : public Rewards::RewardTarget {
public:
    // Declaring the copy constructor suppresses the implicit default one, so it is asked for here;
    // AddComponent<Counter>() passes no arguments.
    Counter() = default;
    Counter(const Counter&) = default;
    Engine::Transform* CollectPosition() const override { return transform(); }
    // An exact comparison, so each counter answers for a single item id.
    bool SupportsId(const std::string& itemId) const override { return itemId == item; }
    std::string item;
};

// Makes a root object with its own canvas, sorted by the given order, and anchors its rectangle
// from corner (0, 0) to corner (1, 1).
Engine::GameObject* Screen(const char* name, int order) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    root->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(order);
    auto* rect = Engine::UI::RectTransform::Of(root);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    return root;
}

// Places a 100 by 100 counter under the parent. The item serves both as the object's name and as
// the id the counter answers to, which is set only after the component exists.
Counter* AddCounter(Engine::GameObject* parent, const std::string& item, float x, float y) {
    Engine::GameObject* object = Engine::GameObject::Create(item, parent->transform());
    auto* rect = Engine::UI::RectTransform::Of(object);
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({x, y});
    auto* counter = object->AddComponent<Counter>();
    counter->item = item;
    return counter;
}

// A level-win flow of 10 rewards of 6 icons each, with trails and impacts, stepped frame by frame;
// a new flow starts whenever one ends.
void BM_LevelWinFlowFrame10RewardsOf6Icons(benchmark::State& state) {
    // The resource root is global to the process, so the old one is kept and put back at the end
    // for whatever runs next.
    const auto previousRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    {
        // Starts from a fresh fiber controller, so no state of an earlier run carries over; the
        // same reset follows at the end.
        Fibers::FiberCtrl::ResetInstance();
        Engine::Player player;
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        Client::Rewards::RewardWidgetSystem widgets{
            std::make_shared<Client::InventoryItems::InventoryItemDataProvider>(
                std::make_shared<Client::InventoryItems::InventoryAssets>())};
        Client::RewardGiver::RewardsGiverClientSystemComposer flows{ui.viewPresenter,
                                                                    widgets.rewardWidgetFactory};
        Engine::GameObject* home = Screen("Home", 0);
        ui.viewPresenter->ShowInstantly(CanvasView::Shared(home->AddComponent<CanvasView>()));
        const char* items[] = {"Coin",
                               "Star",
                               "Life",
                               "BoosterPreLevel1",
                               "BoosterPreLevel2",
                               "BoosterPreLevel3",
                               "BoosterShuffle",
                               "BoosterLightning",
                               "BoosterClearRow",
                               "BoosterClearColumn"};
        std::vector<GameItemAmount> rewards;
        for (int i = 0; i < 10; ++i) {
            // The counters stand side by side: x runs from -450 for the first to 450 for the
            // tenth, in steps equal to their width of 100.
            AddCounter(home, items[i], -450.0f + 100.0f * static_cast<float>(i), 1100);
            rewards.emplace_back(GameItemId("Inventory", items[i]), 6);
        }
        auto data = std::make_shared<RewardGiver::RewardFlowData>(rewards, "Level won", true, false);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        // One frame: start a flow if none is running, advance the engine, then advance the fiber.
        // Nothing else starts the fiber, so the first flow depends on a fiber that was never
        // started reporting itself as terminated.
        auto step = [&] {
            if (fiber.IsTerminated())
                fiber.Start(
                    flows.styledRewardFlowFactory->CreateFlow(data, Rewards::RewardFlightStyle::LevelWin)
                        ->Run());
            player.Step(Frame);
            fiber.Step();
        };
        // Sixty steps of 1/60 make one simulated second, so the first flow's start and its opening
        // frames stay out of both the timing and the count.
        for (int i = 0; i < 60; ++i)
            step();
        std::int64_t frames = 0;
        // Read once for the whole loop, so the average also carries the cost of each new flow
        // started during it.
        const auto before = BenchAllocationCount();
        for (auto _ : state) {
            step();
            ++frames;
        }
        state.SetItemsProcessed(frames);
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                               static_cast<double>(frames > 0 ? frames : 1));
        // The flow is ended and the engine stepped once more while the player, the widgets and the
        // presenter still exist. They are destroyed at the closing brace, before the resource root
        // is restored.
        fiber.Terminate();
        player.Step(Frame);
        Fibers::FiberCtrl::ResetInstance();
    }
    Engine::Resources::SetRoot(previousRoot);
}
BENCHMARK(BM_LevelWinFlowFrame10RewardsOf6Icons)->Unit(benchmark::kMicrosecond);

// Finding the counter of a flight among 500 screen objects, a tenth of them counters.
void BM_RewardTargetsFindAmong500ScreenObjects(benchmark::State& state) {
    Engine::Player player;
    Engine::GameObject* view = Screen("View", 10);
    const char* items[] = {"Coin", "Star", "Life", "BoosterShuffle", "BoosterLightning"};
    for (int s = 0; s < 5; ++s) {
        Engine::GameObject* screen = Screen("Screen", s);
        for (int i = 0; i < 100; ++i) {
            // Every tenth object is a counter, so i / 10 runs from 0 to 9 and each screen holds
            // each of the five items twice. Over the five screens that gives 50 counters, 10 of
            // them for "Coin".
            if (i % 10 == 0) {
                AddCounter(screen, items[(s + i / 10) % 5], static_cast<float>(i), 0);
            } else {
                Engine::GameObject* object = Engine::GameObject::Create("Panel", screen->transform());
                Engine::UI::RectTransform::Of(object);
            }
        }
    }
    // One frame passes before the search, so first-frame work on the new objects is not timed.
    player.Step(Frame);
    Rewards::RewardTargets targets;
    for (auto _ : state)
        benchmark::DoNotOptimize(targets.Find(view->transform(), "Coin"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RewardTargetsFindAmong500ScreenObjects)->Unit(benchmark::kMicrosecond);

} // namespace
