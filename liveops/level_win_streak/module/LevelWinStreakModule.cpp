#include "liveops/level_win_streak/module/LevelWinStreakModule.h"

#include "liveops/level_win_streak/LevelWinStreak.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LevelWinStreakModule() {
    static const FeatureModule module{
        .Folder = "liveops/level_win_streak",
        .DIGroups = {{"com.zarozudidado.levelwinstreak",
                      &LevelWinStreak::RegisterLevelWinStreakTypes,
                      {typeid(LevelWinStreak::LevelWinStreakSystemComposer)}}},
        // Between the win streak's boosters and the rest of its client.
        .Types = {{.Phase = "LevelWinStreak"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
