#include "liveops/reward_injection/module/RewardInjectionModule.h"

#include "liveops/reward_injection/codecs/RewardInjectionCodecs.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& RewardInjectionModule() {
    static const FeatureModule module{
        .Folder = "liveops/reward_injection",
        .DIPackages = {"com.zarozudidado.reward.injection"},
        .Codecs = {{"RewardInjection", &::Codecs::AddRewardInjectionCodecs}},
        .BakedConfigurations = {{"RewardInjectionConfig",
                                 "KorvaneModules.RewardInjection.Configs.RewardInjectionConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
