/*
 * Builds a leaderboard descriptor that holds just a folder and a dependency-injection package; it
 * names no phase types and no baked configuration, unlike the one from LeaderboardModule().
 * Package name, registration function and composers are spelled the same in both.
 */
#include "social/leaderboard/module/LeaderboardScreensModule.h"

#include "social/leaderboard/LeaderboardAssets.h"
#include "social/leaderboard/LeaderboardControllers.h"
#include "social/leaderboard/LeaderboardForCanvas.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LeaderboardScreensModule() {
    // Built once, on the first call; const, so callers share it without changing it.
    static const FeatureModule module{
        .Folder = "social/leaderboard",
        .DIPackages = {{"com.zarozudidado.leaderboard",
                        &Leaderboard::RegisterLeaderboardTypes,
                        {typeid(LeaderboardControllers::LeaderboardControllersSystemComposer),
                         typeid(LeaderboardForCanvas::LeaderboardAssetsSystemComposer),
                         typeid(LeaderboardForCanvas::LeaderboardForCanvasSystemComposer),
                         typeid(Leaderboard::LeaderboardSystemComposer)}}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
