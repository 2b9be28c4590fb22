/*
 * Ties the config's two members to the short JSON keys, which must stay in step with the data that
 * uses them.
 */
#include "services/user_support/UserSupportConfig.h"

namespace Client::UserSupport {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConfig>& r) {
    r.Name("Client.UserSupport.UserSupportConfig")
        .Field("afnarab", &UserSupportConfig::AskForNotificationAuthorizationRequestAfterBoot)
        .Field("narrs", &UserSupportConfig::NotificationAuthorizationRequestRepeatStep);
}

} // namespace Client::UserSupport
