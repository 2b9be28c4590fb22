#pragma once

#include "core/json/Record.h"

#include <cstdint>

namespace KorvaneModules::AskForNotifications {

// The configuration module "Ask for Notifications": when the player is asked to allow notifications.
struct AskForNotificationsConfig {
    std::int32_t LevelRequired = 0;
    // Levels between repeated requests.
    std::int32_t RepeatStep = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AskForNotificationsConfig>& r);

} // namespace KorvaneModules::AskForNotifications
