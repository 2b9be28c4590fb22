#pragma once

#include "core/di/SystemComposition.h"
#include "services/platform/local_notifications/DesktopScheduler.h"
#include "services/platform/local_notifications/FeatureRequirements.h"

#include <memory>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::LocalNotifications {

// The desktop's local notifications: the recording scheduler and the feature requirement registry.
class LocalNotificationsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    LocalNotificationsSystemComposer();

    std::shared_ptr<IScheduler> scheduler;
    std::shared_ptr<ILocalNotificationsFeatureRequirementRegisterer>
        localNotificationsFeatureRequirementRegisterer;
    std::shared_ptr<ILocalNotificationsFeatureRequirementRegistry>
        localNotificationsFeatureRequirementRegistry;
};

void RegisterLocalNotificationsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LocalNotifications
