/*
 * Describes the feature timers as one constant module record, built on the first call, that ties
 * the DI group to its registration function and composer type.
 */
#include "liveops/feature_timers/module/FeatureTimersModule.h"

#include "liveops/feature_timers/FeatureTimers.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& FeatureTimersModule() {
    static const FeatureModule module{
        .Folder = "liveops/feature_timers",
        .DIGroups = {{"FeatureTimer",
                      &Client::FeatureTimer::RegisterFeatureTimerTypes,
                      {typeid(Client::FeatureTimer::FeatureTimerSystemComposer)}}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
