#include "social/user_stats/module/UserStatsModule.h"

#include "social/user_stats/UserStatsPersistableState.h"
#include "social/user_stats/codecs/StatsSupportStreakCodecs.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& UserStatsModule() {
    static const FeatureModule module{
        .Folder = "social/user_stats",
        .Codecs = {{"StatsSupportStreak", &Codecs::AddStatsSupportStreakCodecs}},
        .SettingsProviders =
            [] {
                return Providers{
                    MakeSettingsProvider<Client::UserStats::UserStatsPersistableState>("usps", false)};
            },
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
