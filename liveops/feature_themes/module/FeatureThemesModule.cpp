/*
 * Describes the feature themes as one constant module record, built on the first call, that ties
 * the DI package to its registration function and composer type.
 */
#include "liveops/feature_themes/module/FeatureThemesModule.h"

#include "liveops/feature_themes/FeatureThemes.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& FeatureThemesModule() {
    static const FeatureModule module{
        .Folder = "liveops/feature_themes",
        .DIPackages = {{"com.zarozudidado.featurethemes",
                        &FeatureThemes::RegisterFeatureThemesTypes,
                        {typeid(FeatureThemes::FeatureThemesSystemComposer)}}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
