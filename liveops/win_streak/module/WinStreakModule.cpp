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
        // The client right after the streak core, its boosters after the board's pending requests,
        // the rest after the streak engine, and its consequence after the consequences.
        .Types = {{.Position = 200,
                   .Types = {typeid(Client::WinStreak::ClientLevelWinStreakSystemComposer)},
                   .Slot = "Streaks"},
                  {.Position = 100,
                   .Types = {typeid(Client::WinStreak::ClientLevelWinStreakBoosterSystemComposer)},
                   .Slot = "StreakBoosters"},
                  {.Position = 300,
                   .Types = {typeid(Client::WinStreak::WinStreakUnfinishedLevelSystemComposer),
                             typeid(Client::WinStreak::ClientLevelWinStreakInfoSystemComposer),
                             typeid(Client::WinStreak::ClientLevelWinStreakWidgetSystemComposer),
                             typeid(Client::WinStreak::ClientLevelWinStreakRefillSystemComposer)},
                   .Slot = "StreakBoosters"},
                  {.Position = 200,
                   .Types = {typeid(Client::WinStreak::WinStreakConsequenceSystemComposer)},
                   .Slot = "Consequences"}},
        .SettingsProviders = &WinStreakSettingsProviders,
        .BakedConfigurations = {{"WinStreak", "Client.WinStreak.WinStreakConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
