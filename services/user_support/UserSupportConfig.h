#pragma once

#include "core/json/Record.h"

#include <cstdint>

namespace Client::UserSupport {

// The configuration module "UserSuppport": when user support asks for notification
// authorization, on the first opening after each start, then every this-many-th opening.
struct UserSupportConfig {
    static constexpr const char* ModuleName = "UserSuppport";

    bool AskForNotificationAuthorizationRequestAfterBoot = true;
    std::int32_t NotificationAuthorizationRequestRepeatStep = 3;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConfig>& r);

} // namespace Client::UserSupport
