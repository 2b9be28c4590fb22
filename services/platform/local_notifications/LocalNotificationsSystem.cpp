#include "services/platform/local_notifications/LocalNotificationsSystem.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::LocalNotifications {

LocalNotificationsSystemComposer::LocalNotificationsSystemComposer()
    : scheduler(std::make_shared<DesktopScheduler>()) {
    auto registry = std::make_shared<LocalNotificationsFeatureRequirementRegistry>();
    localNotificationsFeatureRequirementRegisterer = registry;
    localNotificationsFeatureRequirementRegistry = registry;
}

void RegisterLocalNotificationsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.localnotifications");
    package.Interface<IScheduler>("KorvaneModules.LocalNotifications.IScheduler");
    package.Interface<ILocalNotificationsFeatureRequirementRegisterer>(
        "KorvaneModules.LocalNotifications.ILocalNotificationsFeatureRequirementRegisterer");
    package.Interface<ILocalNotificationsFeatureRequirementRegistry>(
        "KorvaneModules.LocalNotifications.ILocalNotificationsFeatureRequirementRegistry");
    package
        .Class<LocalNotificationsSystemComposer>(
            "KorvaneModules.LocalNotifications.LocalNotificationsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("scheduler", &LocalNotificationsSystemComposer::scheduler)
        .Field("localNotificationsFeatureRequirementRegisterer",
               &LocalNotificationsSystemComposer::localNotificationsFeatureRequirementRegisterer)
        .Field("localNotificationsFeatureRequirementRegistry",
               &LocalNotificationsSystemComposer::localNotificationsFeatureRequirementRegistry);
}

} // namespace KorvaneModules::LocalNotifications
