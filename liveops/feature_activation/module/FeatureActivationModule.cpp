/*
 * Offers the activator system to the feature-module system as one constant record, built on the
 * first call.
 */
#include "liveops/feature_activation/module/FeatureActivationModule.h"

#include "liveops/feature_activation/FeatureActivators.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& FeatureActivationModule() {
    // The function registers the types, and the typeid list names the one composer this package
    // brings in.
    static const FeatureModule module{
        .Folder = "liveops/feature_activation",
        .DIPackages = {{"com.zarozudidado.featureactivation",
                        &FeatureActivation::RegisterFeatureActivationTypes,
                        {typeid(FeatureActivation::FeatureActivationSystem)}}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
