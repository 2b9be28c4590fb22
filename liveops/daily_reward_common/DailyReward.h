#pragma once

#include "core/di/SystemComposition.h"
#include "liveops/daily_reward_common/DailyRewardData.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::DailyRewardCommon {

// What a feature built on the daily-reward timeline tells it: its switch, level gate, days and
// where it keeps its day and last login.
class IDailyRewardsProvider {
public:
    virtual ~IDailyRewardsProvider() = default;
    virtual std::string Identifier() = 0;
    virtual bool FeatureEnabled() = 0;
    virtual std::int32_t LevelRequired() = 0;
    virtual std::vector<std::int32_t> GetDays() = 0;
    virtual DailyRewardData& GetDailyRewardData() = 0;
    virtual System::DateTime GetLastLoggedIn() = 0;
    virtual void SetLastLoggedIn(System::DateTime date) = 0;
};

// The day rules over one provider. Days compare by their calendar date: the time of day never
// counts.
class IDailyReward {
public:
    virtual ~IDailyReward() = default;
    virtual Engine::Signal<>& UserLoggedIn() = 0;
    virtual bool IsEnabled() = 0;
    // At the required level, or past every level there is.
    virtual bool HasRequiredLevel() = 0;
    virtual bool AlreadyLoggedInToday(System::DateTime date) = 0;
    // The clock went back behind the last login.
    virtual bool IsInvalidDay(System::DateTime date) = 0;
    // Records the login, tells the listeners and saves the local settings.
    virtual void Save(System::DateTime date) = 0;
};

class DailyReward final : public IDailyReward {
public:
    DailyReward(std::shared_ptr<IDailyRewardsProvider> provider,
                std::shared_ptr<Korvane::IUserSettings> userSettings,
                std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> levels);

    Engine::Signal<>& UserLoggedIn() override { return userLoggedIn_; }
    bool IsEnabled() override;
    bool HasRequiredLevel() override;
    bool AlreadyLoggedInToday(System::DateTime date) override;
    bool IsInvalidDay(System::DateTime date) override;
    void Save(System::DateTime date) override;

private:
    std::shared_ptr<IDailyRewardsProvider> provider_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> levels_;
    Engine::Signal<> userLoggedIn_;
};

class IDailyRewardFactory {
public:
    virtual ~IDailyRewardFactory() = default;
    virtual std::shared_ptr<IDailyReward> Create(std::shared_ptr<IDailyRewardsProvider> provider) = 0;
};

class DailyRewardFactory final : public IDailyRewardFactory {
public:
    DailyRewardFactory(std::shared_ptr<Korvane::IUserSettings> userSettings,
                       std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> levels)
        : userSettings_(std::move(userSettings)), levels_(std::move(levels)) {}
    std::shared_ptr<IDailyReward> Create(std::shared_ptr<IDailyRewardsProvider> provider) override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> levels_;
};

// Offers the daily-reward factory to the features built on the timeline.
class DailyRewardSystemComposer final : public SystemComposition::ISystemComposer {
public:
    DailyRewardSystemComposer(
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression)
        : dailyRewardFactory(std::make_shared<DailyRewardFactory>(std::move(userSettings),
                                                                  std::move(mainLevelsProgression))) {}

    std::shared_ptr<IDailyRewardFactory> dailyRewardFactory;
};

void RegisterDailyRewardCommonTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::DailyRewardCommon
