/*
 * Supplies the empty logout notification and registers the notification types by name. The
 * composer creates both notification objects in its field initialisers, and the registry reaches
 * them through the member pointers given here.
 */
#include "services/external_accounts/UserNotifications.h"

#include "base/reflection/TypeRegistry.h"

namespace Quessa::ExternalAccountsSynchronization {

// The lone co_return makes this a coroutine; without it the function would end without returning a
// Routine.
Fibers::Routine UserNotificationImplementation::NotifyUserLogoutFromUnsupportedAccountType() {
    co_return;
}

void RegisterUserNotificationTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using KorvaneModules::ExternalAccountsSynchronization::IUserNotification;
    using KorvaneModules::ProfileSynchronization::ILogoutNotification;
    // The name strings are separate from the C++ names, so renaming a class or field does not
    // change them.
    auto package = registry.Assembly("com.zarozudidado.externalaccountssynchronization");
    package.Interface<IUserNotification>("KorvaneModules.ExternalAccountsSynchronization.IUserNotification");
    package.Interface<ILogoutNotification>("KorvaneModules.ProfileSynchronization.ILogoutNotification");
    package
        .Class<UserNotificationImplementationsSystem>(
            "Quessa.ExternalAccountsSynchronization.UserNotificationImplementationsSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("userNotification", &UserNotificationImplementationsSystem::userNotification)
        .Field("logoutNotification", &UserNotificationImplementationsSystem::logoutNotification);
}

} // namespace Quessa::ExternalAccountsSynchronization
