/*
 * Describes a leaderboard feature that contributes one baked configuration, pairing the
 * configuration's name with its type name.
 */
#include "liveops/leaderboard/module/LeaderboardModule.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LeaderboardModule() {
    static const FeatureModule module{
        .Folder = "liveops/leaderboard",
        .BakedConfigurations = {{"LeaderboardConfig", "KorvaneModules.Leaderboard.LeaderboardConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
