/*
 * Describes the feature manager to the application as one record: the types it registers, the
 * composers and builder that form its phase, and the codecs, settings providers and bindings it
 * brings. The record carries its functions by address, so filling it in registers and binds
 * nothing; that happens when a reader of the record calls them. The types listed in the phase also
 * appear under the package or the group.
 */
#include "liveops/feature_manager/module/FeatureManagerModule.h"

#include "core/di/Configuration.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "liveops/feature_manager/cloud/FeatureSyncPoints.h"
#include "liveops/feature_manager/codecs/FeatureManagerCodecs.h"
#include "liveops/feature_manager/composition/FeatureManagerSystemBuilder.h"

namespace KorvaneModules::FeatureModules {

namespace {
std::vector<Korvane::SettingsProvider> FeatureManagerSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<FeatureManager::FeatureManagerPersistableState>("fmps", false),
    };
}

// Feature lists are requested through the feature framework's factory, never the debug one's.
void BindFeatureManager(DI::IDIConfiguration& configuration) {
    // FeatureManagerSystemBuilder takes this interface in its constructor, so the binding bears on
    // what the manager is built with. It names the composer that supplies the factory, not a
    // factory class.
    configuration.ForAll()
        .WhenInjecting<FeatureManager::IFeaturesCloudRequestFactory>()
        .Use<FeatureManager::FeaturesCloudRequestFactorySystemComposer>();
}
} // namespace

const FeatureModule& FeatureManagerModule() {
    // Built on the first call and shared by later ones, so references to it stay good for the rest
    // of the run. FeatureManagerSystem is registered but absent from the phase, because it is what
    // the builder there produces.
    static const FeatureModule module{
        .Folder = "liveops/feature_manager",
        .DIPackages =
            {
                {"com.zarozudidado.featuremanager",
                 &FeatureManager::RegisterFeatureManagerTypes,
                 {typeid(FeatureManager::FeatureManagerSystem),
                  typeid(FeatureManager::FeatureManagerSystemBuilder)}},
            },
        .DIGroups =
            {
                // The game's side of the feature lists: the request factory, the sync points and the
                // activators' trigger.
                {"FeatureListSynchronization",
                 &FeatureManager::RegisterFeatureListSynchronizationTypes,
                 {typeid(FeatureManager::FeatureActivatorOnCloudSyncSystemComposer),
                  typeid(FeatureManager::FeatureManagerSyncPointsSystemComposer),
                  typeid(FeatureManager::FeaturesCloudRequestFactorySystemComposer)}},
            },
        // After the URL cache, which follows the prerequisite client.
        .Types = {{.Phase = "FeatureManager",
                   .Types = {typeid(FeatureManager::FeaturesCloudRequestFactorySystemComposer),
                             typeid(FeatureManager::FeatureManagerSystemBuilder),
                             typeid(FeatureManager::FeatureManagerSyncPointsSystemComposer),
                             typeid(FeatureManager::FeatureActivatorOnCloudSyncSystemComposer)}}},
        .Codecs = {{"FeatureManager", &::Codecs::AddFeatureManagerCodecs}},
        .SettingsProviders = &FeatureManagerSettingsProviders,
        .ConfigureDI = &BindFeatureManager,
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
