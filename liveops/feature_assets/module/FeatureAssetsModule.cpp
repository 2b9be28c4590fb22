#include "liveops/feature_assets/module/FeatureAssetsModule.h"

#include "liveops/feature_assets/FeatureAssetsPrerequisites.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& FeatureAssetsModule() {
    static const FeatureModule module{
        .Folder = "liveops/feature_assets",
        .DIPackages = {{"com.zarozudidado.featureassets",
                        &FeatureManager::RegisterFeatureAssetsPrerequisitesTypes,
                        {typeid(FeatureManager::FeatureAssetsPrerequisitesComposer)}}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
