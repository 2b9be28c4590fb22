#include "liveops/feature_assets/module/FeatureAssetsModule.h"

#include "core/di/Configuration.h"
#include "liveops/feature_assets/FeatureAssetsPrerequisites.h"

namespace KorvaneModules::FeatureModules {

namespace {
// Features hear when a prerequisite resolution starts, through their meta-data prerequisites.
void BindFeatureAssets(DI::IDIConfiguration& configuration) {
    configuration.ForAll()
        .WhenInjecting<FeatureManager::IFeaturePrerequisitesEventsInvoker>()
        .Use<FeatureManager::FeatureAssetsPrerequisitesComposer>();
}
} // namespace

const FeatureModule& FeatureAssetsModule() {
    static const FeatureModule module{
        .Folder = "liveops/feature_assets",
        .DIPackages = {{"com.zarozudidado.featureassets",
                        &FeatureManager::RegisterFeatureAssetsPrerequisitesTypes,
                        {typeid(FeatureManager::FeatureAssetsPrerequisitesComposer)}}},
        // Among the prerequisites, after the automatic bundles' and ahead of the game's client.
        .Types = {{.Phase = "FeatureAssets"}},
        .ConfigureDI = &BindFeatureAssets,
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
