#include "liveops/feature_assets/module/FeatureAssetsModule.h"

#include "liveops/feature_assets/FeatureAssetsPrerequisites.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& FeatureAssetsModule() {
    static const FeatureModule module{
        .Folder = "liveops/feature_assets",
        .DIPackages = {{"com.zarozudidado.featureassets",
                        &FeatureManager::RegisterFeatureAssetsPrerequisitesTypes,
                        {typeid(FeatureManager::FeatureAssetsPrerequisitesComposer)}}},
        // Among the prerequisites, after the automatic bundles' and ahead of the game's client.
        .Types = {{.Position = 100,
                   .Types = {typeid(FeatureManager::FeatureAssetsPrerequisitesComposer)},
                   .Slot = "FeatureAssets"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
