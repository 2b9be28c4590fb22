/*
 * Describes the win streak feature to the app in one static record: its folder, its package, the
 * providers of its two saved states and the configuration type read under the name "WinStreak".
 */
#include "liveops/win_streak/WinStreakModule.h"

#include "liveops/win_streak/WinStreakRecords.h"

namespace KorvaneModules::FeatureModules {

namespace {
std::vector<Korvane::SettingsProvider> SettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<Client::WinStreak::WinStreakPersistableState>("levelWinStreak", false),
        Korvane::MakeSettingsProvider<Client::WinStreak::WinStreakAttemptState>("levelWinStreakAttempt",
                                                                                false),
    };
}
} // namespace

const FeatureModule& WinStreakModule() {
    // Built on the first call and returned by reference after that. The settings function is
    // stored as a pointer, so no provider is made at this point.
    static const FeatureModule module{
        .Folder = "liveops/win_streak",
        .DIPackages = {"com.zarozudidado.winstreak"},
        .SettingsProviders = &SettingsProviders,
        .BakedConfigurations = {{"WinStreak", "Client.WinStreak.WinStreakConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
