#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/level_streak/ILevelStreakTracking.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"
#include "platform/system/Clock.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "social/user_stats/UserStat.h"
#include "social/user_stats/UserStatsPersistableState.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::Analytics {
class IInstallTime;
}

namespace Client::UserStats {

using UserStatsDictionary = System::OrderedMap<std::string, std::int64_t>;

class IUserStatsModel {
public:
    virtual ~IUserStatsModel() = default;
    // The stored key-to-value table itself.
    virtual const UserStatsDictionary& UserStats() = 0;
    virtual void SetStat(UserStat stat, std::int64_t value) = 0;
    // A stat never stored starts from the added value.
    virtual void AddToStat(UserStat stat, std::int64_t value) = 0;
    // 0 for a stat never stored.
    virtual std::int64_t GetStat(UserStat stat) = 0;
};

// The stats record of the user settings ("usps"); every change saves once and stamps the record.
class UserStatsModel final : public IUserStatsModel {
public:
    // Copies the legacy keys over and saves, so every start stamps the record.
    UserStatsModel(std::shared_ptr<Korvane::IUserSettingsGetter<UserStatsPersistableState>> settingsGetter,
                   std::shared_ptr<Korvane::IUserSettings> userSettings,
                   std::shared_ptr<const System::IClock> clock = nullptr);

    const UserStatsDictionary& UserStats() override;
    void SetStat(UserStat stat, std::int64_t value) override;
    void AddToStat(UserStat stat, std::int64_t value) override;
    std::int64_t GetStat(UserStat stat) override;

private:
    UserStatsDictionary& Stats();
    void Save();
    void ConvertLegacyKeys();

    std::shared_ptr<Korvane::IUserSettingsGetter<UserStatsPersistableState>> settingsGetter_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<const System::IClock> clock_;
    UserStatsDictionary empty_;
};

// Refreshes the install age once per start.
class UserStatsHelper {
public:
    UserStatsHelper(std::shared_ptr<IUserStatsModel> userStatsModel,
                    std::shared_ptr<KorvaneModules::Analytics::IInstallTime> installTime);
};

// Copies the level streak tracking's counters into the stats after every level result.
class LevelStreakTrackingUserStatsSetter final
    : public KorvaneModules::LevelStreakTracking::ILevelStreakTrackingFinalResultObserver {
public:
    explicit LevelStreakTrackingUserStatsSetter(std::shared_ptr<IUserStatsModel> userStatsModel)
        : userStatsModel_(std::move(userStatsModel)) {}
    void
    HandleFinalResult(const KorvaneModules::LevelStreakTracking::LevelStreakTrackingState& state) override;

private:
    std::shared_ptr<IUserStatsModel> userStatsModel_;
};

class UserStatsSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    UserStatsSystemComposer(
        std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::Analytics::IInstallTime> installTime,
        std::shared_ptr<
            KorvaneModules::LevelStreakTracking::ILevelStreakTrackingFinalResultObserverRegisterer>
            levelStreakTrackingFinalResultObserverRegisterer);

    std::shared_ptr<IUserStatsModel> userStatsModel;

private:
    std::shared_ptr<UserStatsHelper> helper_;
};

void RegisterUserStatsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::UserStats
