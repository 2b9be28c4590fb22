#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::RewardInjection::Configs {

// The game's own part of the reward-injection configuration; games derive their settings from it.
struct CustomSettingsConfig {
    virtual ~CustomSettingsConfig() = default;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CustomSettingsConfig>& r);

} // namespace KorvaneModules::RewardInjection::Configs

namespace Client::RewardInjection {

// Rewards are injected for new players up to this level.
struct NewPlayerRule {
    std::int32_t MaxLevel = 0;
};

struct RewardInjectionCustomSettingsForGame final
    : KorvaneModules::RewardInjection::Configs::CustomSettingsConfig {
    std::shared_ptr<Client::RewardInjection::NewPlayerRule> NewPlayerRule =
        std::make_shared<Client::RewardInjection::NewPlayerRule>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<NewPlayerRule>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardInjectionCustomSettingsForGame>& r);

} // namespace Client::RewardInjection
