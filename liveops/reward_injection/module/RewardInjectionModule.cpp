#include "liveops/reward_injection/module/RewardInjectionModule.h"

#include "liveops/reward_injection/RewardInjectionDecorators.h"
#include "liveops/reward_injection/RewardInjectionFeatures.h"
#include "liveops/reward_injection/RewardInjectionSystems.h"
#include "liveops/reward_injection/RewardInjectionTypes.h"
#include "liveops/reward_injection/codecs/RewardInjectionCodecs.h"
#include "liveops/reward_injection/game/RewardInjectionClient.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& RewardInjectionModule() {
    static const FeatureModule module{
        .Folder = "liveops/reward_injection",
        .DIPackages =
            {
                {"com.zarozudidado.reward.injection",
                 &RewardInjection::RegisterRewardInjectionTypes,
                 {typeid(RewardInjection::RewardInjectionForFeatureManagerSystemComposer),
                  typeid(RewardInjection::RewardInjectionForConfigurationSystemComposer),
                  typeid(RewardInjection::Features::RewardInjectionReflectionSupportedFeatureSystemComposer),
                  typeid(RewardInjection::Features::RewardInjectionReflectionSystemComposer),
                  typeid(RewardInjection::Systems::RewardInjectionSystemComposer)}},
            },
        .DIGroups =
            {
                {.After = "StatefulParameters",
                 .Entry = {"RewardInjectionClient",
                           &Client::RewardInjection::RegisterRewardInjectionClientTypes,
                           {typeid(Client::RewardInjection::RewardInjectionClientSystemComposer)}}},
            },
        // After the shop's purchase runners, ahead of the teams.
        .Types =
            {{.Position = 100,
              .Types =
                  {typeid(RewardInjection::Systems::RewardInjectionSystemComposer),
                   typeid(RewardInjection::RewardInjectionForFeatureManagerSystemComposer),
                   typeid(RewardInjection::RewardInjectionForConfigurationSystemComposer),
                   typeid(RewardInjection::Features::RewardInjectionReflectionSystemComposer),
                   typeid(RewardInjection::Features::RewardInjectionReflectionSupportedFeatureSystemComposer),
                   typeid(Client::RewardInjection::RewardInjectionClientSystemComposer)},
              .Slot = "RewardInjection"}},
        .Codecs = {{"RewardInjection", &::Codecs::AddRewardInjectionCodecs}},
        .BakedConfigurations = {{"RewardInjectionConfig",
                                 "KorvaneModules.RewardInjection.Configs.RewardInjectionConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
