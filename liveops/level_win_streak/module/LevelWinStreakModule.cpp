#include "liveops/level_win_streak/module/LevelWinStreakModule.h"

#include "liveops/level_win_streak/LevelWinStreak.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LevelWinStreakModule() {
    static const FeatureModule module{
        .Folder = "liveops/level_win_streak",
        .DIGroups = {{.After = "com.zarozudidado.streakcore",
                      .Entry = {"com.zarozudidado.levelwinstreak",
                                &LevelWinStreak::RegisterLevelWinStreakTypes,
                                {typeid(LevelWinStreak::LevelWinStreakSystemComposer)}}}},
        // Between the win streak's boosters and the rest of its client.
        .Types = {{.Position = 200,
                   .Types = {typeid(LevelWinStreak::LevelWinStreakSystemComposer)},
                   .Slot = "StreakBoosters"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
