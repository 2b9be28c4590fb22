#include "liveops/win_streak/module/WinStreakModule.h"

#include "liveops/win_streak/WinStreak.h"
#include "liveops/win_streak/WinStreakRecords.h"
#include "liveops/win_streak/WinStreakViews.h"

namespace KorvaneModules::FeatureModules {

namespace {
std::vector<Korvane::SettingsProvider> WinStreakSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<Client::WinStreak::WinStreakPersistableState>("levelWinStreak", false),
        Korvane::MakeSettingsProvider<Client::WinStreak::WinStreakAttemptState>("levelWinStreakAttempt",
                                                                                false),
    };
}
} // namespace

const FeatureModule& WinStreakModule() {
    static const FeatureModule module{
        .Folder = "liveops/win_streak",
        .DIGroups =
            {
                {.After = "LocalNotificationsForFeaturesClient",
                 .Entry = {"com.zarozudidado.winstreak",
                           &Client::WinStreak::RegisterWinStreakTypes,
                           {typeid(Client::WinStreak::PendingWinStreakBoosterRequestsSystemComposer),
                            typeid(Client::WinStreak::ClientLevelWinStreakBoosterSystemComposer),
                            typeid(Client::WinStreak::ClientLevelWinStreakInfoSystemComposer),
                            typeid(Client::WinStreak::ClientLevelWinStreakSystemComposer),
                            typeid(Client::WinStreak::ClientLevelWinStreakWidgetSystemComposer),
                            typeid(Client::WinStreak::ClientLevelWinStreakRefillSystemComposer),
                            typeid(Client::WinStreak::WinStreakConsequenceSystemComposer),
                            typeid(Client::WinStreak::WinStreakUnfinishedLevelSystemComposer)}}},
            },
        .SettingsProviders = &WinStreakSettingsProviders,
        .BakedConfigurations = {{"WinStreak", "Client.WinStreak.WinStreakConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
