#include "liveops/streak_core/module/StreakCoreModule.h"

#include "liveops/streak_core/StreakCore.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& StreakCoreModule() {
    static const FeatureModule module{
        .Folder = "liveops/streak_core",
        .DIGroups = {{.After = "com.zarozudidado.endofcontentlevels",
                      .Entry = {"com.zarozudidado.streakcore",
                                &StreakCore::RegisterStreakCoreTypes,
                                {typeid(StreakCore::StreakCoreSystemComposer)}}}},
        // First of the streaks, which build on it.
        .Types = {{.Position = 100,
                   .Types = {typeid(StreakCore::StreakCoreSystemComposer)},
                   .Slot = "Streaks"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
