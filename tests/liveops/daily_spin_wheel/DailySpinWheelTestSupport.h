/*
 * Builds the wheel's rule objects over test doubles for the clock, settings store, config and
 * levels. WheelRules joins them through shared pointers, so a spin recorded by usage is seen by
 * the cooldown, button and close rules, and a login saved by dailyReward is seen by the placement.
 * Tests steer it by writing public fields and read the outcome from the rules or from State().
 * QueuedRandom and RecordingRewardGiver stay outside it, for tests that build a selector or a
 * giver themselves.
 */
#pragma once

#include "base/random/IRandom.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRules.h"
#include "tests/support/UserSettingsStub.h"

#include <deque>
#include <memory>
#include <vector>

namespace DailySpinWheelTests {

using namespace Client::DailySpinWheel;

// Local time as the test scripts it.
class ScriptedLocalClock final : public System::IClock {
public:
    // Time moves only when a test assigns it. Now and UtcNow return the same value, so no time
    // zone shifts the day boundary.
    System::DateTime now = System::DateTime(2026, 3, 10, 12, 0, 0);
    System::DateTime UtcNow() const override { return now; }
    System::DateTime Now() const override { return now; }
};

class StateStore final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<DailySpinWheelPersistableState> state =
        std::make_shared<DailySpinWheelPersistableState>();
    int saves = 0;
    // Hands out the shared object itself, so what the rules write shows up in State(). Other types
    // get null.
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        return type == typeid(DailySpinWheelPersistableState) ? state : nullptr;
    }
    // Nothing reaches a disk; the count lets tests check when a rule saves and when it doesn't.
    void SaveLocalSettings() override { ++saves; }
};

class FixedConfig final : public IDailySpinWheelConfigGetter {
public:
    // Get returns this same object as const, so a test can edit the config after the rules are
    // built and they see the change.
    std::shared_ptr<DailySpinWheelConfig> config = std::make_shared<DailySpinWheelConfig>();
    std::shared_ptr<const DailySpinWheelConfig> Get() override { return config; }
};

class Levels final : public KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
public:
    // Counted from 1, while CurrentLevelIndex counts from 0.
    std::int32_t current = 1;
    std::int32_t available = 100;
    std::function<void()> changed;
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return current - 1; }
    std::int32_t CurrentLevelNumber() override { return current; }
    // True only beyond the last level: with 20 available, 20 gives false and 21 gives true.
    bool CompletedAllAvailableLevels() override { return current > available; }
    std::int32_t NumAvailableLevels() override { return available; }
};

// Draws the queued values; RangeFloat returns its queue's front clamped into the range.
class QueuedRandom final : public KorvaneModules::Random::IRandom {
public:
    std::deque<float> floats;
    std::deque<std::int32_t> ints;
    int draws = 0;
    float GetNextFloat() override { return Next(floats); }
    // Ignores the bounds and returns the queued value as it is, or 0 when the queue is empty. The
    // draw is counted either way.
    std::int32_t Range(std::int32_t, std::int32_t) override {
        ++draws;
        auto v = ints.empty() ? 0 : ints.front();
        if (!ints.empty()) ints.pop_front();
        return v;
    }
    // The value passes through unchanged whatever the bounds, which lets a test draw 9 from
    // weights that total 2.
    float RangeFloat(float, float) override { return Next(floats); }

private:
    float Next(std::deque<float>& queue) {
        ++draws;
        auto v = queue.empty() ? 0.0F : queue.front();
        if (!queue.empty()) queue.pop_front();
        return v;
    }
};

class RecordingRewardGiver final : public KorvaneModules::RewardGiver::IRewardGiver {
public:
    std::vector<std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>> flows;
    std::vector<KorvaneModules::Items::ItemContext> contexts;
    // At 0 a flow ends without yielding; a higher value keeps it running for that many frames.
    int framesPerFlow = 0;
    Fibers::Routine Give(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                         KorvaneModules::Items::ItemContext context) override {
        // Recorded before the first yield, so a test can see a flow that is still in progress.
        flows.push_back(data);
        contexts.push_back(context);
        for (int i = 0; i < framesPerFlow; ++i)
            co_yield nullptr;
    }
    Fibers::Routine GiveFloatAway(std::vector<KorvaneModules::GameItems::GameItemAmount>,
                                  KorvaneModules::Items::ItemContext, Engine::Transform*) override {
        co_return;
    }
};

// Relies on a new entry already holding a reward object to fill in.
inline DailySpinWheelRewardEntry Slot(std::string id, std::int32_t amount, float weight = 1.0F) {
    DailySpinWheelRewardEntry entry;
    entry.Reward->Id = std::move(id);
    entry.Reward->Amount = amount;
    entry.Weight = weight;
    return entry;
}

// The rules of one player, wired as the composer wires them.
struct WheelRules {
    // Members are initialised in the order they are declared, and later ones take earlier ones as
    // arguments. Moving a rule above something it uses would hand it a pointer that is not yet
    // set.
    std::shared_ptr<ScriptedLocalClock> clock = std::make_shared<ScriptedLocalClock>();
    std::shared_ptr<StateStore> store = std::make_shared<StateStore>();
    std::shared_ptr<FixedConfig> config = std::make_shared<FixedConfig>();
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<StateGetter> stateGetter =
        std::make_shared<Korvane::UserSettingsGetter<DailySpinWheelPersistableState>>(store);
    std::shared_ptr<DailySpinWheelRewardsProvider> provider =
        std::make_shared<DailySpinWheelRewardsProvider>(config, stateGetter);
    std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyReward> dailyReward =
        KorvaneModules::DailyRewardCommon::DailyRewardFactory(store, levels).Create(provider);
    std::shared_ptr<DailySpinWheelMainViewStatus> viewStatus =
        std::make_shared<DailySpinWheelMainViewStatus>(stateGetter, store);
    std::shared_ptr<DailySpinWheelUsageTracker> usage =
        std::make_shared<DailySpinWheelUsageTracker>(stateGetter, store, config, clock);
    std::shared_ptr<DailySpinWheelCooldownTimer> cooldown =
        std::make_shared<DailySpinWheelCooldownTimer>(usage, clock);
    std::shared_ptr<DailySpinWheelPlacementConditions> placement =
        std::make_shared<DailySpinWheelPlacementConditions>(dailyReward, viewStatus, config, clock);
    std::shared_ptr<DailySpinWheelSideButtonShowConditions> sideButton =
        std::make_shared<DailySpinWheelSideButtonShowConditions>(viewStatus, config, usage);
    std::shared_ptr<DailySpinWheelViewCloseConditions> close =
        std::make_shared<DailySpinWheelViewCloseConditions>(usage, config);

    // Starts with a wheel that may open: enabled, two slots of equal weight, and the player
    // exactly at the required level.
    WheelRules() {
        config->config->FeatureEnabled = true;
        config->config->LevelRequired = 3;
        config->config->Rewards =
            std::vector<DailySpinWheelRewardEntry>{Slot("Inventory|Coin", 50), Slot("Inventory|Hammer", 1)};
        levels->current = 3;
    }
    // A reference to the live state. Replacing store->state leaves references taken earlier on the
    // old object.
    DailySpinWheelPersistableState& State() { return *store->state; }
};

} // namespace DailySpinWheelTests
