/*
 * Registers codecs for the reward-injection configuration, from the game's settings under their
 * base type to the single records and the lists of them. A configuration type that is added later
 * needs its entry here as well.
 */
#include "liveops/reward_injection/codecs/RewardInjectionCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/reward_injection/RewardInjectionConfig.h"

#include <vector>

namespace Codecs {

void AddRewardInjectionCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::RewardInjection::Configs;

    // An unknown "_type_" reads as the plain base, and any other derived value writes as {}.
    registry
        .RegisterBase<CustomSettingsConfig, Client::RewardInjection::RewardInjectionCustomSettingsForGame>(
            BaseFlavour::ConcreteWithFallback);
    registry.Register<ItemMultiplierExcludedFeaturesConfig>();
    registry.Register<RewardInjectionConfig>();
    registry.Register<RewardInjectionSupportedFeatureConfig>();
    registry.Register<RuleBasedItemConfig>();
    registry.Register<RuleBasedItemsConfig>();
    registry.Register<RuleConfig>();
    registry.Register<RuleSetConfig>();

    // A list type is a registration of its own, separate from its element. Six of the seven
    // records above have one; RewardInjectionConfig, the root, is registered only as a single
    // value.
    registry.Register<std::vector<ItemMultiplierExcludedFeaturesConfig>>();
    registry.Register<std::vector<RewardInjectionSupportedFeatureConfig>>();
    registry.Register<std::vector<RuleBasedItemConfig>>();
    registry.Register<std::vector<RuleBasedItemsConfig>>();
    registry.Register<std::vector<RuleConfig>>();
    registry.Register<std::vector<RuleSetConfig>>();
}

} // namespace Codecs
