#pragma once

#include "liveops/daily_reward_common/DailyReward.h"
#include "liveops/daily_rewards/DailyRewardsClient.h"
#include "liveops/daily_rewards/DailyRewardsProviders.h"

#include <cstdint>
#include <memory>
#include <vector>

// Stand-ins that let a scenario show the daily-login screens with a day of its choosing, without
// the player's save data or the back end's configuration.
namespace Client::UXScenarios {

// The track of days at `currentDay` of `numberOfDays`; the player always counts as having come
// back after yesterday.
class DailyRewardMock final : public KorvaneModules::DailyRewardCommon::IDailyRewardDays,
                              public KorvaneModules::DailyRewardCommon::IDailyRewardTimeline {
public:
    bool IsValidCurrentDay() override { return currentDay >= 1 && currentDay <= numberOfDays; }
    bool IsLastDay() override { return currentDay >= numberOfDays; }
    void ResetOnLastDay() override {}
    void ResetToFirstDay() override { currentDay = 1; }
    void AddToCurrentDay() override { ++currentDay; }
    std::int32_t GetCurrentDay() override { return currentDay; }
    std::int32_t GetNumberOfDays() override { return numberOfDays; }

    Engine::Signal<>& UserLoggedIn() override { return userLoggedIn_; }
    bool AlreadyLoggedInToday(System::DateTime /*now*/) override { return false; }
    bool IsInvalidDay(System::DateTime /*now*/) override { return false; }
    bool HasLoggedInYesterday(System::DateTime /*now*/) override { return true; }
    void Save(System::DateTime /*date*/) override {}

    std::int32_t numberOfDays = 7;
    std::int32_t currentDay = 1;

private:
    Engine::Signal<> userLoggedIn_;
};

// A fresh default configuration at every call: the feature off, no level gate, no rewards.
class DailyRewardsConfigGetterMock final : public DailyRewards::IDailyRewardConfigGetter {
public:
    std::shared_ptr<const DailyRewards::DailyRewardConfig> Get() override {
        return std::make_shared<const DailyRewards::DailyRewardConfig>();
    }
    // A default configuration has no days.
    const std::vector<DailyRewards::DailyRewards>& Days() override { return days_; }

private:
    std::vector<DailyRewards::DailyRewards> days_;
};

// Keeps its fiber busy until someone terminates it, as a screen the player never leaves.
class DailyRewardsFlowMock final : public DailyRewards::IDailyRewardsFlow {
public:
    Fibers::Routine Run() override;
};

} // namespace Client::UXScenarios
