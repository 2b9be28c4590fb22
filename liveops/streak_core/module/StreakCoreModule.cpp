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
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
