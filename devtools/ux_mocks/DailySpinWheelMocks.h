#pragma once

#include "liveops/daily_reward_common/DailyReward.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRecords.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRules.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <memory>
#include <vector>

// Stand-ins that let a scenario show the daily spin wheel with its own rewards and cool-down.
namespace Client::UXScenarios {

// The wheel switched on, open to everyone, with the given slots in their order.
class DailySpinWheelConfigGetterMock final : public DailySpinWheel::IDailySpinWheelConfigGetter {
public:
    explicit DailySpinWheelConfigGetterMock(std::vector<DailySpinWheel::DailySpinWheelRewardEntry> rewards);
    std::shared_ptr<const DailySpinWheel::DailySpinWheelConfig> Get() override { return config_; }

private:
    std::shared_ptr<const DailySpinWheel::DailySpinWheelConfig> config_;
};

// A used wheel comes back `cooldownSeconds` of UTC time after its spin; with no cool-down a used
// wheel stays used (and a new one starts available whatever the flag says).
class DailySpinWheelUsageTrackerMock final : public DailySpinWheel::IDailySpinWheelUsageTracker {
public:
    DailySpinWheelUsageTrackerMock(bool startsWithSpinAvailable, std::int32_t cooldownSeconds);
    void RecordSpinUsed() override;
    bool HasUsedAllSpins() override;
    void RecordAdSpinUsed() override { hasUsedAdSpin_ = true; }
    bool HasUsedAdSpin() override { return hasUsedAdSpin_; }

private:
    std::int32_t cooldownSeconds_;
    System::DateTime cooldownExpiresAt_;
    bool hasUsedAllSpins_ = false;
    bool hasUsedAdSpin_ = false;
};

// The whole cool-down while the wheel is used up, else nothing: the screen's countdown shows a
// fixed figure, which is what a scenario wants to look at.
class DailySpinWheelCooldownTimerMock final : public DailySpinWheel::IDailySpinWheelCooldownTimer {
public:
    DailySpinWheelCooldownTimerMock(std::shared_ptr<DailySpinWheel::IDailySpinWheelUsageTracker> usageTracker,
                                    std::int32_t cooldownSeconds);
    std::int32_t GetSecondsUntilNextSpinAvailable() override;

private:
    std::shared_ptr<DailySpinWheel::IDailySpinWheelUsageTracker> usageTracker_;
    std::int32_t cooldownSeconds_;
};

// A one-day track that is always on; it only remembers the last login it was told of.
class DailySpinWheelDailyRewardMock final : public KorvaneModules::DailyRewardCommon::IDailyReward {
public:
    bool IsValidCurrentDay() override { return true; }
    bool IsLastDay() override { return false; }
    void ResetOnLastDay() override {}
    void ResetToFirstDay() override {}
    void AddToCurrentDay() override {}
    std::int32_t GetCurrentDay() override { return 1; }
    std::int32_t GetNumberOfDays() override { return 1; }
    bool IsEnabled() override { return true; }
    bool HasRequiredLevel() override { return true; }
    Engine::Signal<>& UserLoggedIn() override { return userLoggedIn_; }
    bool AlreadyLoggedInToday(System::DateTime /*now*/) override { return false; }
    bool IsInvalidDay(System::DateTime /*now*/) override { return false; }
    bool HasLoggedInYesterday(System::DateTime /*now*/) override { return false; }
    void Save(System::DateTime date) override { lastSaved_ = date; }

    System::DateTime LastSaved() const { return lastSaved_; }

private:
    Engine::Signal<> userLoggedIn_;
    System::DateTime lastSaved_ = System::DateTime::MinValue;
};

// Ends at once and gives nothing.
class DailySpinWheelRewardGiverMock final : public DailySpinWheel::IDailySpinWheelRewardGiver {
public:
    Fibers::Routine Give(DailySpinWheel::DailySpinWheelRewardData reward) override;
};

} // namespace Client::UXScenarios
