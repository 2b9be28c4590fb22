#pragma once

#include "platform/engine/core/Signal.h"
#include "services/platform/push_notifications/PushNotificationsService.h"

#include <functional>
#include <memory>
#include <optional>

// What the push package asks of the device: permission, its stored notification settings and the
// notifications themselves. The device build answers them with the Android services.
namespace KorvaneModules::PushNotifications {

class IPushNotificationClient {
public:
    virtual ~IPushNotificationClient() = default;
    virtual void Initialize() = 0;
    virtual std::optional<PushNotification> GetLastOpenedNotification() = 0;
    virtual Engine::Signal<const PushNotification&>& NotificationReceived() = 0;
    virtual void OpenSettings() = 0;
};

class IApplicationSettings {
public:
    virtual ~IApplicationSettings() = default;
    virtual void LoadSettings() = 0;
    virtual bool ContainNotificationSettings() = 0;
    virtual void SaveNotificationSettings() = 0;
    virtual bool DidNotificationSettingsChange() = 0;
    virtual std::shared_ptr<INotificationSettings> GetNotificationSettings() = 0;
};

class IAuthorizationService {
public:
    using Completed = std::function<void(const AuthorizationResult&)>;
    virtual ~IAuthorizationService() = default;
    virtual void RequestAuthorization(Completed onCompleted) = 0;
};

} // namespace KorvaneModules::PushNotifications
