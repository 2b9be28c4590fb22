#pragma once

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/daily_reward_common/DailyReward.h"
#include "liveops/daily_rewards/DailyRewardsRecords.h"
#include "services/user_settings/UserSettingsGetters.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Client::DailyRewards {

using StateGetter = Korvane::IUserSettingsGetter<DailyRewardPersistableState>;

// The daily login's level gate is the package's one over the main levels.
using DailyRewardLevelProvider = KorvaneModules::DailyRewardCommon::MainLevelsDailyRewardLevelProvider;

class IDailyRewardConfigGetter {
public:
    virtual ~IDailyRewardConfigGetter() = default;
    // Never null: a missing module reads as the defaults.
    virtual std::shared_ptr<const DailyRewardConfig> Get() = 0;
    // The current module's calendar as the days run (ReadCalendar).
    virtual const std::vector<DailyRewards>& Days() = 0;
};

// The calendar as the days run: every listed day once, in day order, numbered from 1 without
// gaps. A well-formed calendar (days 1 to n, each once) is itself. A day listed twice keeps its
// first entry, a day below 1 is dropped and a missing day is skipped: the next listed day takes
// its place, so the player never lands on a day without a gift.
struct CalendarOfDays {
    std::vector<DailyRewards> days;
    std::vector<std::string> problems;
};
CalendarOfDays ReadCalendar(const DailyRewardConfig& config);

// The current module, its calendar read once per module and its problems reported once.
class DailyRewardConfigGetter final : public IDailyRewardConfigGetter {
public:
    explicit DailyRewardConfigGetter(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory);
    std::shared_ptr<const DailyRewardConfig> Get() override;
    const std::vector<DailyRewards>& Days() override;

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<DailyRewardConfig>> getter_;
    std::shared_ptr<const DailyRewardConfig> read_;
    std::vector<DailyRewards> days_;
};

class IDailyRewardsRewardGetter {
public:
    virtual ~IDailyRewardsRewardGetter() = default;
    // The day's gift; none when the calendar has no such day.
    virtual std::optional<DailyRewards> GetRewardsForDay(std::int32_t day) = 0;
};

class DailyRewardsRewardGetter final : public IDailyRewardsRewardGetter {
public:
    explicit DailyRewardsRewardGetter(std::shared_ptr<IDailyRewardConfigGetter> config)
        : config_(std::move(config)) {}
    std::optional<DailyRewards> GetRewardsForDay(std::int32_t day) override;

private:
    std::shared_ptr<IDailyRewardConfigGetter> config_;
};

// What the daily-reward package reads of the daily login: its switch, gate, days and saved state.
class DailyRewardsProvider final : public KorvaneModules::DailyRewardCommon::IDailyRewardsProvider {
public:
    static constexpr const char* Id = "DailyLoginReward";

    DailyRewardsProvider(std::shared_ptr<IDailyRewardConfigGetter> config,
                         std::shared_ptr<StateGetter> userSettingsGetter,
                         std::shared_ptr<Korvane::IUserSettings> userSettings)
        : config_(std::move(config)), userSettingsGetter_(std::move(userSettingsGetter)),
          userSettings_(std::move(userSettings)) {}
    std::string Identifier() override { return Id; }
    bool FeatureEnabled() override;
    std::int32_t LevelRequired() override;
    std::vector<std::int32_t> GetDays() override;
    KorvaneModules::DailyRewardCommon::DailyRewardData& GetDailyRewardData() override;
    System::DateTime GetLastLoggedIn() override;
    void SetLastLoggedIn(System::DateTime date) override;

private:
    std::shared_ptr<IDailyRewardConfigGetter> config_;
    std::shared_ptr<StateGetter> userSettingsGetter_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    // Stands in for a missing saved state, so the package always has a record to read.
    KorvaneModules::DailyRewardCommon::DailyRewardData unsaved_;
};

} // namespace Client::DailyRewards
