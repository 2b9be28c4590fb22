/*
 * Describes the debug feature manager as a static module record, pairing the package's registering
 * function with the two composer types that function registers.
 */
#include "liveops/debug_feature_manager/module/DebugFeatureManagerModule.h"

#include "liveops/debug_feature_manager/DebugFeatureManagerSystemComposers.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& DebugFeatureManagerModule() {
    // Built once, on the first call, and shared by reference afterwards.
    static const FeatureModule module{
        .Folder = "liveops/debug_feature_manager",
        .DIPackages = {{"com.zarozudidado.debugfeaturemanager",
                        &DebugFeatureManager::RegisterDebugFeatureManagerTypes,
                        {typeid(DebugFeatureManager::DebugFeatureManagerRequestFactorySystemComposer),
                         typeid(DebugFeatureManager::DebugFeatureManagerSystemComposer)}}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
