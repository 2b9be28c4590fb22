/*
 * Gives local notification code one shared log category, built on the first call to Instance and
 * reused by later calls.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::LocalNotifications {

class LocalNotificationsCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LocalNotificationsCategory() : NamedLogCategory("LocalNotifications") {}
    static const LocalNotificationsCategory& Instance() {
        static const LocalNotificationsCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::LocalNotifications
