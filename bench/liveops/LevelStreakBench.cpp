#include "bench/support/AllocationCounter.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/level_streak/LevelStreakTracking.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"
#include "liveops/level_win_streak/LevelWinStreak.h"
#include "liveops/streak_core/StreakCore.h"
#include "platform/system/Clock.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "tests/support/UserSettingsStub.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KorvaneModules;
namespace Tracking = KorvaneModules::LevelStreakTracking;
namespace Core = KorvaneModules::StreakCore;
namespace GI = KorvaneModules::GameItems;

// Hands out the same state object whatever type is asked for, as an untyped pointer. That fits as
// long as LevelStreakTrackingState is the one type requested; another type would be read through
// the wrong layout. Saving does nothing, so progress lives in this object for the length of the
// benchmark.
class Store final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return state; }
    void SaveLocalSettings() override {}
    std::shared_ptr<Tracking::LevelStreakTrackingState> state =
        std::make_shared<Tracking::LevelStreakTrackingState>();
};

class Session final : public LevelAbstractions::ILevelSessionData {
public:
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return won; }
    const LevelAbstractions::LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        return nullptr;
    }
    // Public so that the loop can switch between win and loss on one session instead of allocating
    // a new one for each run.
    bool won = true;

private:
    std::string id_ = "bench";
    LevelAbstractions::LevelPlayingContext context_{"Main", "regular", "normal"};
};

// Each session counts as level 7, so the level number does not vary between runs.
struct LevelNumbers final : Tracking::ILevelSessionDataForLevelStreakTracking {
    std::int32_t GetHumanLevelNumber(const LevelAbstractions::ILevelSessionData&) const override { return 7; }
};

// Owns the signals that it returns by reference, so it has to outlive whoever subscribes to them.
struct LifeCycle final : ApplicationLifeCycle::IApplicationLifeCycleEvents {
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return bootCompleted; }
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, bootCompleted;
};

// Adds up the streak it is told about, which gives each notification a visible effect that can be
// read after the loop.
struct Counter final : Tracking::ILevelStreakTrackingFinalResultObserver {
    void HandleFinalResult(const Tracking::LevelStreakTrackingState& state) override {
        seen += state.CurrentWinStreak;
    }
    std::int64_t seen = 0;
};

struct NoItems final : KorvaneModules::Items::IItems {
    void Give(const std::vector<GI::GameItemAmount>&, const KorvaneModules::Items::ItemContext&) override {}
    void Spend(const GI::GameItemAmount&, const KorvaneModules::Items::ItemContext&) override {}
    std::int32_t GetAmount(const GI::GameItemId&) override { return 0; }
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        // Makes Purchase a coroutine that ends at once and leaves the result object untouched.
        co_return;
    }
};

// The win streak's game side: three tiers of coins, kept in memory, always available.
struct WinStreakPieces final : LevelWinStreak::ILevelWinStreakDefinitionRetriever,
                               LevelWinStreak::ILevelWinStreakStateAccess,
                               LevelWinStreak::IBoosterTypeChecker,
                               LevelWinStreak::ILevelWinStreakBoosterApplier {
    std::shared_ptr<LevelWinStreak::LevelWinStreakDefinition> Get() override { return definition; }
    std::shared_ptr<LevelWinStreak::LevelWinStreakState> GetCurrentState() override { return state; }
    // Replaces the stored pointer, so the next GetCurrentState returns the updated streak and the
    // runs build on one another.
    void HandleStateUpdated(std::shared_ptr<LevelWinStreak::LevelWinStreakState> updated) override {
        state = std::move(updated);
    }
    // No item counts as a booster, and Apply ignores what it is given.
    bool IsBooster(const GI::GameItemId&) override { return false; }
    void Apply(const std::vector<GI::GameItemId>&) override {}

    // Three equal rewards, one for each tier, of 5 coins each.
    std::shared_ptr<LevelWinStreak::LevelWinStreakDefinition> definition =
        std::make_shared<LevelWinStreak::LevelWinStreakDefinition>(
            std::make_shared<const Core::StreakDefinition>(
                std::vector<Core::StreakReward>(
                    3, Core::StreakReward(std::vector<GI::GameItemAmount>{
                           GI::GameItemAmount(GI::GameItemId("Inventory", "Coin"), 5)})),
                90, GI::GameItemId("Inventory", "Coin")));
    std::shared_ptr<LevelWinStreak::LevelWinStreakState> state =
        std::make_shared<LevelWinStreak::LevelWinStreakState>();
};

struct Available final : Core::IStreakAvailabilityProvider {
    Core::StreakAvailabilityState Get() override { return Core::StreakAvailabilityState::Available; }
};

// One level result through the tracker, told to four counting observers and the level win
// streak's signal source, which lifts (or resets) the streak through the core.
void BM_LevelResultThroughTheTrackerAndTheLevelWinStreak(benchmark::State& state) {
    // Passed to the tracker twice, as the source behind the settings getter and as the store
    // itself, so both see the same state.
    auto store = std::make_shared<Store>();
    LevelAbstractions::LevelSessionEvents events;
    LifeCycle lifeCycle;
    auto invoker = std::make_shared<Tracking::DefaultLevelAttemptStartedEventInvoker>(events);
    // The fake clock keeps the tracker independent of the wall clock.
    auto tracker = std::make_shared<Tracking::LevelStreakTracker>(
        std::make_shared<Korvane::UserSettingsGetter<Tracking::LevelStreakTrackingState>>(store), store,
        nullptr, std::make_shared<LevelNumbers>(), std::make_shared<System::FakeClock>());
    tracker->Subscribe(events, lifeCycle, *invoker);
    std::vector<std::shared_ptr<Counter>> counters;
    for (int i = 0; i < 4; ++i) {
        // The vector keeps a typed pointer to each observer, so its sum can still be read once the
        // tracker holds the base interface.
        counters.push_back(std::make_shared<Counter>());
        tracker->Register(
            std::static_pointer_cast<Tracking::ILevelStreakTrackingFinalResultObserver>(counters.back()));
    }
    Core::StreakCoreSystemComposer core(std::make_shared<NoItems>());
    auto pieces = std::make_shared<WinStreakPieces>();
    // The session events live on the stack, so they are wrapped in a shared pointer whose deleter
    // does nothing. The composer is declared later and therefore destroyed before them. The one
    // pieces object fills four parameters, so definition, state and booster answers come from the
    // same place.
    LevelWinStreak::LevelWinStreakSystemComposer winStreak(
        core.streakCore, pieces, pieces, std::make_shared<Available>(), tracker,
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents>(&events, [](auto*) {}), pieces, pieces);
    auto session = std::make_shared<Session>();
    // Converted once, outside the loop. It points to the same session, so a change to won below is
    // what listeners see through it.
    std::shared_ptr<LevelAbstractions::ILevelSessionData> data = session;
    std::int64_t runs = 0;
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        // Runs 0, 1 and 2 are wins and run 3 is a loss, then the pattern repeats. This exercises
        // both the rise and the reset, and keeps the streak from growing with the number of
        // iterations.
        session->won = (runs % 4) != 3;
        events.InvokeFinalResult(data);
        ++runs;
    }
    state.counters["allocs_per_run"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
    // Reading an observer and the final tier after the loop keeps their results in use.
    benchmark::DoNotOptimize(counters.front()->seen);
    benchmark::DoNotOptimize(winStreak.levelWinStreak->GetStreakState().CurrentTier);
}
BENCHMARK(BM_LevelResultThroughTheTrackerAndTheLevelWinStreak)->Unit(benchmark::kMicrosecond);

} // namespace
