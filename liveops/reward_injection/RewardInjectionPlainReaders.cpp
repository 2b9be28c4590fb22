#include "liveops/reward_injection/RewardInjectionPlainReaders.h"

namespace KorvaneModules::RewardInjection {

const std::vector<PlainServicesReader>& PlainServicesReaders() {
    static const std::vector<PlainServicesReader> rows = {
        {"RewardInjectionSystemComposer", true, true},
        {"RewardInjectionForFeatureManagerSystemComposer", true, true},
        {"RewardInjectionForConfigurationSystemComposer", true, true},
        {"RewardInjectionReflectionSystemComposer", true, true},
        // The game's rule checkers read the rules' own inputs; analytics and the external accounts
        // report and synchronise what the back end configured, not what a player was given.
        {"RewardInjectionClientSystemComposer", true, false},
        {"KorvaneAnalyticsSystemBuilder", true, false},
        {"ExternalAccountsSynchronizationSystemBuilder", true, false},
        {"UserSettingsInitializationSystemComposer", true, false},
    };
    return rows;
}

} // namespace KorvaneModules::RewardInjection
