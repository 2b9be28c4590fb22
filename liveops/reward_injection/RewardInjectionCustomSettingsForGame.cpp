/*
 * Registers how the reward-injection settings and their new-player rule are named and laid out in
 * JSON, linking the game's settings to their module base.
 */
#include "liveops/reward_injection/RewardInjectionCustomSettingsForGame.h"

namespace KorvaneModules::RewardInjection::Configs {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CustomSettingsConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.CustomSettingsConfig");
}

} // namespace KorvaneModules::RewardInjection::Configs

namespace Client::RewardInjection {

// The level is stored under the key ml, inside the object that the settings keep under npr;
// changing either key stops existing data from matching.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<NewPlayerRule>& r) {
    r.Name("Client.RewardInjection.NewPlayerRule").Field("ml", &NewPlayerRule::MaxLevel);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardInjectionCustomSettingsForGame>& r) {
    r.Name("Client.RewardInjection.RewardInjectionCustomSettingsForGame")
        .JsonType("RewardInjectionCustomSettingsForGame")
        .Field("npr", &RewardInjectionCustomSettingsForGame::NewPlayerRule)
        .Base<KorvaneModules::RewardInjection::Configs::CustomSettingsConfig>();
}

} // namespace Client::RewardInjection
