/*
 * Binds the booster settings and the first-play state to their JSON names. The strings are the
 * stored keys, so changing one stops existing data from matching its member.
 */
#include "economy/boosters/BoostersConfig.h"

namespace KorvaneModules::Boosters {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BoostersConfig>& r) {
    r.Name("KorvaneModules.Boosters.BoostersConfig")
        .Field("ftga", &BoostersConfig::FirstTimeGrantAmount)
        .Field("br", &BoostersConfig::BoosterRules);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BoosterFirstTimePlayingState>& r) {
    r.Name("KorvaneModules.Boosters.BoosterFirstTimePlayingState")
        .Field("firstTimeHandled", &BoosterFirstTimePlayingState::FirstTimeHandled);
}

} // namespace KorvaneModules::Boosters
