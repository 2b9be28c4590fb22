#pragma once

#include <string>

namespace KorvaneModules::ProfileSynchronization {

// Told when the player was logged out of an external account, so a game could tell the player.
class ILogoutNotification {
public:
    virtual ~ILogoutNotification() = default;
    virtual void NotifyUserLoggedOutNatively(const std::string& accountType) = 0;
    virtual void NotifyUserLoggedOutFromQumo(const std::string& accountType) = 0;
};

} // namespace KorvaneModules::ProfileSynchronization
