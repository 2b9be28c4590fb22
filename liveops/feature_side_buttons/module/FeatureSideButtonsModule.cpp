/*
 * Describes the side buttons to the feature module system in one constant record: the DI package
 * with its registration function and system type, a phase, and a baked configuration whose type
 * string matches the name given in DescribeJson.
 */
#include "liveops/feature_side_buttons/module/FeatureSideButtonsModule.h"

#include "liveops/feature_side_buttons/FeatureSideButtons.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& FeatureSideButtonsModule() {
    // Built once, on the first call, so later calls return the same object.
    static const FeatureModule module{
        .Folder = "liveops/feature_side_buttons",
        .DIPackages =
            {
                {"com.zarozudidado.featuresidebuttons",
                 &FeatureSideButtons::RegisterFeatureSideButtonsTypes,
                 {typeid(FeatureSideButtons::FeatureSideButtonsSystem)}},
            },
        .Types = {{.Phase = "SideButtons"}},
        .BakedConfigurations = {{"FeatureSideButtonsPriority",
                                 "KorvaneModules.FeatureSideButtons.FeatureSideButtonsPriorityConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
