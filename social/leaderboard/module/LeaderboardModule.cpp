#include "social/leaderboard/module/LeaderboardModule.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LeaderboardModule() {
    static const FeatureModule module{
        .Folder = "social/leaderboard",
        .BakedConfigurations = {{"LeaderboardConfig", "KorvaneModules.Leaderboard.LeaderboardConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
