#include "liveops/win_streak/module/WinStreakModule.h"

#include "liveops/win_streak/WinStreakRecords.h"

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
        .DIPackages = {"com.zarozudidado.winstreak"},
        .SettingsProviders = &WinStreakSettingsProviders,
        .BakedConfigurations = {{"WinStreak", "Client.WinStreak.WinStreakConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
