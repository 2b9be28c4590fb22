/*
 * Describes the streak core feature as one static record that names its folder, its single
 * dependency-injection group and its type phase.
 */
#include "liveops/streak_core/module/StreakCoreModule.h"

#include "liveops/streak_core/StreakCore.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& StreakCoreModule() {
    // Built on the first call; later calls return a reference to this same object.
    static const FeatureModule module{
        .Folder = "liveops/streak_core",
        .DIGroups = {{"com.zarozudidado.streakcore",
                      &StreakCore::RegisterStreakCoreTypes,
                      {typeid(StreakCore::StreakCoreSystemComposer)}}},
        // First of the streaks, which build on it.
        .Types = {{.Phase = "StreakCore"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
