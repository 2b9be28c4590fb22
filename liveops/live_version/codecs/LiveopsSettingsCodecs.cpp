/*
 * Registers the codecs for settings records of several unrelated features in a single call, each
 * chosen by its type alone.
 */
#include "liveops/live_version/codecs/LiveopsSettingsCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/feature_side_buttons/FeatureSideButtonsPriorityConfig.h"
#include "liveops/last_chance_sale/LastChanceConfig.h"
#include "liveops/live_version/LiveVersionConfig.h"
#include "services/profile/ProfileData.h"

#include <vector>

namespace Codecs {

void AddLiveopsSettingsCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::FeatureSideButtons;

    registry.Register<FeatureSideButtonContainerConfig>();
    // A list of containers is a type of its own, so it is registered in addition to the single
    // container above.
    registry.Register<std::vector<FeatureSideButtonContainerConfig>>();
    registry.Register<FeatureSideButtonsPriorityConfig>();
    registry.Register<KorvaneModules::LiveVersionManager::LiveVersionConfig>();
    registry.Register<KorvaneModules::LastChanceSale::LastChanceConfig>();
    registry.Register<KorvaneModules::ProfileSynchronization::Avatar>();
}

} // namespace Codecs
