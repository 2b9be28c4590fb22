#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "services/profile_synchronization/ILogoutNotification.h"

#include <memory>

namespace KorvaneModules::ExternalAccountsSynchronization {

class IUserNotification {
public:
    virtual ~IUserNotification() = default;
    // A user of an account type the game does not support was logged out.
    virtual Fibers::Routine NotifyUserLogoutFromUnsupportedAccountType() = 0;
};

} // namespace KorvaneModules::ExternalAccountsSynchronization

// The game tells the player nothing of these logouts; the services only need someone to tell.
namespace Quessa::ExternalAccountsSynchronization {

class LogoutNotificationImplementation final
    : public KorvaneModules::ProfileSynchronization::ILogoutNotification {
public:
    void NotifyUserLoggedOutNatively(const std::string&) override {}
    void NotifyUserLoggedOutFromQumo(const std::string&) override {}
};

class UserNotificationImplementation final
    : public KorvaneModules::ExternalAccountsSynchronization::IUserNotification {
public:
    // Ends in the step it is first run in, so the calling service is not held up.
    Fibers::Routine NotifyUserLogoutFromUnsupportedAccountType() override;
};

class UserNotificationImplementationsSystem final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    std::shared_ptr<KorvaneModules::ExternalAccountsSynchronization::IUserNotification> userNotification =
        std::make_shared<UserNotificationImplementation>();
    std::shared_ptr<KorvaneModules::ProfileSynchronization::ILogoutNotification> logoutNotification =
        std::make_shared<LogoutNotificationImplementation>();
};

void RegisterUserNotificationTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Quessa::ExternalAccountsSynchronization
