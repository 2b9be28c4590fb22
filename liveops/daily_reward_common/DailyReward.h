#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/daily_reward_common/DailyRewardData.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/Clock.h"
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

// The game's level position, as the daily rewards gate on it.
class IDailyRewardLevelProvider {
public:
    virtual ~IDailyRewardLevelProvider() = default;
    virtual std::int32_t CurrentLevelNumber() = 0;
    virtual std::int32_t TotalAvailableLevels() = 0;
};

// The level provider over the main levels, until the daily-login reward publishes its own.
class MainLevelsDailyRewardLevelProvider final : public IDailyRewardLevelProvider {
public:
    explicit MainLevelsDailyRewardLevelProvider(
        std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> levels)
        : levels_(std::move(levels)) {}
    std::int32_t CurrentLevelNumber() override;
    std::int32_t TotalAvailableLevels() override;

private:
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> levels_;
};

// The player's place on the track of days. The track is as long as the largest listed day.
class IDailyRewardDays {
public:
    virtual ~IDailyRewardDays() = default;
    virtual bool IsValidCurrentDay() = 0;
    virtual bool IsLastDay() = 0;
    // Back to before day 1 once the last day (or beyond) was collected.
    virtual void ResetOnLastDay() = 0;
    virtual void ResetToFirstDay() = 0;
    virtual void AddToCurrentDay() = 0;
    virtual std::int32_t GetCurrentDay() = 0;
    virtual std::int32_t GetNumberOfDays() = 0;
};

class IDailyRewardActivation {
public:
    virtual ~IDailyRewardActivation() = default;
    virtual bool IsEnabled() = 0;
    // At the required level, or past every level there is.
    virtual bool HasRequiredLevel() = 0;
};

// Days compare by their calendar date; only "yesterday" looks at the full time between logins.
class IDailyRewardTimeline {
public:
    virtual ~IDailyRewardTimeline() = default;
    virtual Engine::Signal<>& UserLoggedIn() = 0;
    virtual bool AlreadyLoggedInToday(System::DateTime now) = 0;
    // The clock went back behind the last login.
    virtual bool IsInvalidDay(System::DateTime now) = 0;
    // A later date, fewer than 48 hours after the last login.
    virtual bool HasLoggedInYesterday(System::DateTime now) = 0;
    // Records the login, tells the listeners and saves the local settings.
    virtual void Save(System::DateTime date) = 0;
};

class IDailyReward : public IDailyRewardDays, public IDailyRewardActivation, public IDailyRewardTimeline {};

class DailyRewardDays final : public IDailyRewardDays {
public:
    DailyRewardDays(std::shared_ptr<Korvane::IUserSettings> userSettings,
                    std::shared_ptr<IDailyRewardsProvider> provider)
        : userSettings_(std::move(userSettings)), provider_(std::move(provider)) {}
    bool IsValidCurrentDay() override;
    bool IsLastDay() override;
    void ResetOnLastDay() override;
    void ResetToFirstDay() override;
    void AddToCurrentDay() override;
    std::int32_t GetCurrentDay() override;
    std::int32_t GetNumberOfDays() override;

private:
    void SetCurrentDay(std::int32_t day);

    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<IDailyRewardsProvider> provider_;
};

class DailyRewardActivation final : public IDailyRewardActivation {
public:
    DailyRewardActivation(std::shared_ptr<IDailyRewardsProvider> provider,
                          std::shared_ptr<IDailyRewardLevelProvider> levels)
        : provider_(std::move(provider)), levels_(std::move(levels)) {}
    bool IsEnabled() override;
    bool HasRequiredLevel() override;

private:
    std::shared_ptr<IDailyRewardsProvider> provider_;
    std::shared_ptr<IDailyRewardLevelProvider> levels_;
};

class DailyRewardTimeline final : public IDailyRewardTimeline {
public:
    DailyRewardTimeline(std::shared_ptr<Korvane::IUserSettings> userSettings,
                        std::shared_ptr<IDailyRewardsProvider> provider)
        : userSettings_(std::move(userSettings)), provider_(std::move(provider)) {}
    Engine::Signal<>& UserLoggedIn() override { return userLoggedIn_; }
    bool AlreadyLoggedInToday(System::DateTime now) override;
    bool IsInvalidDay(System::DateTime now) override;
    bool HasLoggedInYesterday(System::DateTime now) override;
    void Save(System::DateTime date) override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<IDailyRewardsProvider> provider_;
    Engine::Signal<> userLoggedIn_;
};

class DailyReward final : public IDailyReward {
public:
    DailyReward(std::shared_ptr<IDailyRewardDays> days, std::shared_ptr<IDailyRewardActivation> activation,
                std::shared_ptr<IDailyRewardTimeline> timeline);

    bool IsValidCurrentDay() override { return days_->IsValidCurrentDay(); }
    bool IsLastDay() override { return days_->IsLastDay(); }
    void ResetOnLastDay() override { days_->ResetOnLastDay(); }
    void ResetToFirstDay() override { days_->ResetToFirstDay(); }
    void AddToCurrentDay() override { days_->AddToCurrentDay(); }
    std::int32_t GetCurrentDay() override { return days_->GetCurrentDay(); }
    std::int32_t GetNumberOfDays() override { return days_->GetNumberOfDays(); }
    bool IsEnabled() override { return activation_->IsEnabled(); }
    bool HasRequiredLevel() override { return activation_->HasRequiredLevel(); }
    Engine::Signal<>& UserLoggedIn() override { return userLoggedIn_; }
    bool AlreadyLoggedInToday(System::DateTime now) override { return timeline_->AlreadyLoggedInToday(now); }
    bool IsInvalidDay(System::DateTime now) override { return timeline_->IsInvalidDay(now); }
    bool HasLoggedInYesterday(System::DateTime now) override { return timeline_->HasLoggedInYesterday(now); }
    void Save(System::DateTime date) override { timeline_->Save(date); }

private:
    std::shared_ptr<IDailyRewardDays> days_;
    std::shared_ptr<IDailyRewardActivation> activation_;
    std::shared_ptr<IDailyRewardTimeline> timeline_;
    Engine::Signal<> userLoggedIn_;
    Engine::Subscription timelineLoggedIn_;
};

class IDailyRewardFactory {
public:
    virtual ~IDailyRewardFactory() = default;
    virtual std::shared_ptr<IDailyReward> Create(std::shared_ptr<IDailyRewardsProvider> provider) = 0;
};

class DailyRewardFactory final : public IDailyRewardFactory {
public:
    DailyRewardFactory(std::shared_ptr<Korvane::IUserSettings> userSettings,
                       std::shared_ptr<IDailyRewardLevelProvider> levels)
        : userSettings_(std::move(userSettings)), levels_(std::move(levels)) {}
    DailyRewardFactory(std::shared_ptr<Korvane::IUserSettings> userSettings,
                       std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> levels)
        : DailyRewardFactory(std::move(userSettings),
                             std::make_shared<MainLevelsDailyRewardLevelProvider>(std::move(levels))) {}
    std::shared_ptr<IDailyReward> Create(std::shared_ptr<IDailyRewardsProvider> provider) override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<IDailyRewardLevelProvider> levels_;
};

// The calling order the features follow, over a clock the caller chooses (local time).
class DailyRewardCalendar final {
public:
    DailyRewardCalendar(std::shared_ptr<IDailyReward> reward, std::shared_ptr<const System::IClock> clock)
        : reward_(std::move(reward)), clock_(std::move(clock)) {}
    bool IsOffered();
    // The view opened: moves along the track (or back to day 1) and answers the day to pay.
    std::int32_t Collect();
    // The view closed.
    void Close();

private:
    std::shared_ptr<IDailyReward> reward_;
    std::shared_ptr<const System::IClock> clock_;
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
