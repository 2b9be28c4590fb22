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
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
