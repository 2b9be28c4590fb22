/*
 * Declares the wheel's rules as small interfaces, each with one implementation, so that the views
 * and buttons depend on questions and not on how they are answered. The implementations get their
 * partners through the constructor and hold them as shared pointers; none of them looks up a
 * service by itself except for the process clock and the default random source. Configuration
 * flows from the config getter into the tracker, the conditions and the calendar provider, while
 * the saved state is reached through StateGetter. Objects that work together should be given the
 * same tracker, status and clock, or their answers can differ.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/daily_reward_common/DailyReward.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRecords.h"
#include "platform/system/Clock.h"
#include "services/user_settings/UserSettingsGetters.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}
namespace KorvaneModules::Random {
// A declaration is enough here, because the constructor that picks a concrete generator is defined
// in the source file.
class IRandom;
}

namespace Client::DailySpinWheel {

using StateGetter = Korvane::IUserSettingsGetter<DailySpinWheelPersistableState>;

// The wheel's clock: local days of the process clock unless a test gives its own.
class ProcessClock final : public System::IClock {
public:
    // Both methods fetch the process clock on each call and keep no time of their own.
    System::DateTime UtcNow() const override { return System::Clock::Process().UtcNow(); }
    System::DateTime Now() const override { return System::Clock::Process().Now(); }
};

// One slot as the views and the draw see it.
struct DailySpinWheelRewardData {
    // Position in the configured list, counted from 0.
    std::int32_t RewardIndex = 0;
    // Empty when the slot has no reward or the reward has no id; such a slot can still be drawn
    // but pays nothing.
    std::string RewardId;
    std::int32_t RewardAmount = 0;
    // Relative to the sum of all slots: a weight of 1 beside a 3 is drawn about one time in four.
    float Weight = 1.0F;
};

class IDailySpinWheelConfigGetter {
public:
    virtual ~IDailySpinWheelConfigGetter() = default;
    // Never null: a missing module reads as the defaults.
    virtual std::shared_ptr<const DailySpinWheelConfig> Get() = 0;
};

// Holds the getter and not the configuration, so each Get asks for the configuration again.
class DailySpinWheelConfigGetter final : public IDailySpinWheelConfigGetter {
public:
    explicit DailySpinWheelConfigGetter(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory);
    std::shared_ptr<const DailySpinWheelConfig> Get() override;

private:
    // Null when no factory was given; Get then answers with the defaults.
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<DailySpinWheelConfig>> getter_;
};

// Keeps two separate allowances per local day: a number of free spins set by the configuration,
// and one spin paid for by an ad.
class IDailySpinWheelUsageTracker {
public:
    virtual ~IDailySpinWheelUsageTracker() = default;
    virtual void RecordSpinUsed() = 0;
    // Not a pure read: on a new day it resets the count and saves the state.
    virtual bool HasUsedAllSpins() = 0;
    virtual void RecordAdSpinUsed() = 0;
    // False without a state. No reset is needed at midnight, because the stored date simply stops
    // matching.
    virtual bool HasUsedAdSpin() = 0;
};

// Holds no counts itself; they live in the saved state, so they survive a restart and follow the
// state when copies are merged.
class DailySpinWheelUsageTracker final : public IDailySpinWheelUsageTracker {
public:
    DailySpinWheelUsageTracker(std::shared_ptr<StateGetter> stateGetter,
                               std::shared_ptr<Korvane::IUserSettings> userSettings,
                               std::shared_ptr<IDailySpinWheelConfigGetter> configGetter,
                               std::shared_ptr<const System::IClock> clock);
    void RecordSpinUsed() override;
    bool HasUsedAllSpins() override;
    void RecordAdSpinUsed() override;
    bool HasUsedAdSpin() override;

private:
    // The state with the spin count of today: another day's count starts again at 0.
    std::shared_ptr<DailySpinWheelPersistableState> CurrentDayState();

    std::shared_ptr<StateGetter> stateGetter_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<IDailySpinWheelConfigGetter> configGetter_;
    std::shared_ptr<const System::IClock> clock_;
};

class IDailySpinWheelCooldownTimer {
public:
    virtual ~IDailySpinWheelCooldownTimer() = default;
    // 0 while a free spin is left, else the whole seconds to local midnight, rounded up.
    virtual std::int32_t GetSecondsUntilNextSpinAvailable() = 0;
};

// Whether spins are left comes from the tracker and the time left from the clock, so both have to
// run on the same clock for the countdown to end when the count resets.
class DailySpinWheelCooldownTimer final : public IDailySpinWheelCooldownTimer {
public:
    DailySpinWheelCooldownTimer(std::shared_ptr<IDailySpinWheelUsageTracker> usageTracker,
                                std::shared_ptr<const System::IClock> clock)
        : usageTracker_(std::move(usageTracker)), clock_(std::move(clock)) {}
    std::int32_t GetSecondsUntilNextSpinAvailable() override;

private:
    std::shared_ptr<IDailySpinWheelUsageTracker> usageTracker_;
    std::shared_ptr<const System::IClock> clock_;
};

class IDailySpinWheelRewardSelector {
public:
    virtual ~IDailySpinWheelRewardSelector() = default;
    // `rewards` must not be empty.
    virtual DailySpinWheelRewardData Select(const std::vector<DailySpinWheelRewardData>& rewards) = 0;
};

// A draw by weight, each independent of the last; negative weights count as 0.
class DailySpinWheelRewardSelector final : public IDailySpinWheelRewardSelector {
public:
    // Uses the engine's random source; the other constructor takes a given one, which makes the
    // draw repeatable if that source is.
    DailySpinWheelRewardSelector();
    explicit DailySpinWheelRewardSelector(std::shared_ptr<KorvaneModules::Random::IRandom> random)
        : random_(std::move(random)) {}
    DailySpinWheelRewardData Select(const std::vector<DailySpinWheelRewardData>& rewards) override;

private:
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
};

// Hands a drawn slot to the player; the work is done by the returned routine, which has to be run
// to its end.
class IDailySpinWheelRewardGiver {
public:
    virtual ~IDailySpinWheelRewardGiver() = default;
    // The reward is taken by value, because the routine can outlast the caller's own copy.
    virtual Fibers::Routine Give(DailySpinWheelRewardData reward) = 0;
};

class DailySpinWheelRewardGiver final : public IDailySpinWheelRewardGiver {
public:
    explicit DailySpinWheelRewardGiver(std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver)
        : rewardGiver_(std::move(rewardGiver)) {}
    Fibers::Routine Give(DailySpinWheelRewardData reward) override;

private:
    // Read when the routine runs, so this object has to stay alive until then.
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver_;
};

// Keeps two facts with different lifetimes: shown ever, which is saved with the player, and shown
// this session, which is not.
class IDailySpinWheelMainViewStatus {
public:
    virtual ~IDailySpinWheelMainViewStatus() = default;
    virtual bool WasEverShown() = 0;
    virtual bool WasShownThisSession() = 0;
    // Sets both facts. Further calls are harmless, as the state is saved only when the lasting
    // flag changes.
    virtual void MarkAsShown() = 0;
};

class DailySpinWheelMainViewStatus final : public IDailySpinWheelMainViewStatus {
public:
    DailySpinWheelMainViewStatus(std::shared_ptr<StateGetter> stateGetter,
                                 std::shared_ptr<Korvane::IUserSettings> userSettings)
        : stateGetter_(std::move(stateGetter)), userSettings_(std::move(userSettings)) {}
    bool WasEverShown() override;
    bool WasShownThisSession() override { return wasShownThisSession_; }
    void MarkAsShown() override;

private:
    std::shared_ptr<StateGetter> stateGetter_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    // Lives in memory only and starts as false, so the placement can open the wheel again after a
    // restart if its other conditions hold.
    bool wasShownThisSession_ = false;
};

class IDailySpinWheelViewCloseConditions {
public:
    virtual ~IDailySpinWheelViewCloseConditions() = default;
    // To be asked after the spin has been recorded, or the last spin is not yet counted.
    virtual bool ShouldCloseAfterReward(const DailySpinWheelRewardData& reward) = 0;
};

// Closes the view only when the configuration hides a used-up wheel and no free spin is left; the
// reward itself plays no part.
class DailySpinWheelViewCloseConditions final : public IDailySpinWheelViewCloseConditions {
public:
    DailySpinWheelViewCloseConditions(std::shared_ptr<IDailySpinWheelUsageTracker> usageTracker,
                                      std::shared_ptr<IDailySpinWheelConfigGetter> configGetter)
        : usageTracker_(std::move(usageTracker)), configGetter_(std::move(configGetter)) {}
    bool ShouldCloseAfterReward(const DailySpinWheelRewardData& reward) override;

private:
    std::shared_ptr<IDailySpinWheelUsageTracker> usageTracker_;
    std::shared_ptr<IDailySpinWheelConfigGetter> configGetter_;
};

class IDailySpinWheelPlacementConditions {
public:
    virtual ~IDailySpinWheelPlacementConditions() = default;
    virtual bool AreConditionsFulfilled() = 0;
};

// All conditions must hold: not shown this session, feature on, level reached, a valid day without
// a login so far, and at least one slot. The usage tracker is not asked, so the spin count has no
// say here.
class DailySpinWheelPlacementConditions final : public IDailySpinWheelPlacementConditions {
public:
    DailySpinWheelPlacementConditions(
        std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyReward> dailyReward,
        std::shared_ptr<IDailySpinWheelMainViewStatus> mainViewStatus,
        std::shared_ptr<IDailySpinWheelConfigGetter> configGetter,
        std::shared_ptr<const System::IClock> clock)
        : dailyReward_(std::move(dailyReward)), mainViewStatus_(std::move(mainViewStatus)),
          configGetter_(std::move(configGetter)), clock_(std::move(clock)) {}
    bool AreConditionsFulfilled() override;

private:
    std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyReward> dailyReward_;
    std::shared_ptr<IDailySpinWheelMainViewStatus> mainViewStatus_;
    std::shared_ptr<IDailySpinWheelConfigGetter> configGetter_;
    std::shared_ptr<const System::IClock> clock_;
};

class IDailySpinWheelSideButtonShowConditions {
public:
    virtual ~IDailySpinWheelSideButtonShowConditions() = default;
    virtual bool AreFulfilled() = 0;
};

// Stricter than the feature switch alone: the wheel also needs slots and must have been shown
// once. Free spins matter only if the configuration hides a used-up wheel.
class DailySpinWheelSideButtonShowConditions final : public IDailySpinWheelSideButtonShowConditions {
public:
    DailySpinWheelSideButtonShowConditions(std::shared_ptr<IDailySpinWheelMainViewStatus> mainViewStatus,
                                           std::shared_ptr<IDailySpinWheelConfigGetter> configGetter,
                                           std::shared_ptr<IDailySpinWheelUsageTracker> usageTracker)
        : mainViewStatus_(std::move(mainViewStatus)), configGetter_(std::move(configGetter)),
          usageTracker_(std::move(usageTracker)) {}
    bool AreFulfilled() override;

private:
    std::shared_ptr<IDailySpinWheelMainViewStatus> mainViewStatus_;
    std::shared_ptr<IDailySpinWheelConfigGetter> configGetter_;
    std::shared_ptr<IDailySpinWheelUsageTracker> usageTracker_;
};

// Presents the wheel to the common daily-reward code as a calendar, with the switch and level
// taken from the configuration and the progress kept in the wheel's saved state.
class DailySpinWheelRewardsProvider final : public KorvaneModules::DailyRewardCommon::IDailyRewardsProvider {
public:
    // Also the key of the wheel's entry in the saved calendar data; under another value the
    // existing entry would no longer be found and a fresh one would be started.
    static constexpr const char* Id = "DailySpinWheel";

    DailySpinWheelRewardsProvider(std::shared_ptr<IDailySpinWheelConfigGetter> configGetter,
                                  std::shared_ptr<StateGetter> stateGetter)
        : configGetter_(std::move(configGetter)), stateGetter_(std::move(stateGetter)) {}
    std::string Identifier() override { return Id; }
    bool FeatureEnabled() override;
    std::int32_t LevelRequired() override;
    // The calendar has a single day; what can be won comes from the slots and not from the day.
    std::vector<std::int32_t> GetDays() override { return {1}; }
    // Returns the record inside the saved state and not a copy, so changes made through the
    // reference are changes to the state.
    KorvaneModules::DailyRewardCommon::DailyRewardData& GetDailyRewardData() override;
    // Gives the default date when there is no state.
    System::DateTime GetLastLoggedIn() override;
    void SetLastLoggedIn(System::DateTime date) override;

private:
    std::shared_ptr<IDailySpinWheelConfigGetter> configGetter_;
    std::shared_ptr<StateGetter> stateGetter_;
};

// The configuration's slots in wheel order.
std::vector<DailySpinWheelRewardData> RewardDataOf(const DailySpinWheelConfig& config);

} // namespace Client::DailySpinWheel
