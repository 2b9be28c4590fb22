/*
 * Builds the descriptor that presents the leaderboard as a feature module: its folder, a
 * dependency-injection package with a registration function and composers, one phase of types, and
 * a baked configuration. LeaderboardModule() hands out a reference to one shared descriptor.
 */
#include "social/leaderboard/module/LeaderboardModule.h"

#include "social/leaderboard/game/LeaderboardAssets.h"
#include "social/leaderboard/game/LeaderboardControllers.h"
#include "social/leaderboard/game/LeaderboardForCanvas.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LeaderboardModule() {
    // A function-local static is built on the first call, with thread-safe initialisation, and
    // later calls return the same object. Callers may therefore keep the reference until static
    // destruction.
    static const FeatureModule module{
        .Folder = "social/leaderboard",
        .DIPackages = {{"com.zarozudidado.leaderboard",
                        &Leaderboard::RegisterLeaderboardTypes,
                        {typeid(LeaderboardControllers::LeaderboardControllersSystemComposer),
                         typeid(LeaderboardForCanvas::LeaderboardAssetsSystemComposer),
                         typeid(LeaderboardForCanvas::LeaderboardForCanvasSystemComposer),
                         typeid(Leaderboard::LeaderboardSystemComposer)}}},
        // After the teams, ahead of the game's leaderboard tab.
        .Types = {{.Phase = "Leaderboard",
                   .Types = {typeid(Leaderboard::LeaderboardSystemComposer),
                             typeid(LeaderboardControllers::LeaderboardControllersSystemComposer)}}},
        .BakedConfigurations = {{"LeaderboardConfig", "KorvaneModules.Leaderboard.LeaderboardConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
