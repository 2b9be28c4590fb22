/*
 * Declares the pieces that pass a push token on to the attribution SDK. Two small interfaces
 * separate the source of the token from its receiver, and AppsFlyerUninstallService joins them
 * without knowing the real push service or the SDK. The composer creates the implementations and
 * keeps the service, and with it the subscriptions, alive.
 */
#pragma once

#include "base/logging/ILogCategory.h"
#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Hands the device's push token to the attribution SDK, which measures uninstalls with it.
namespace KorvaneModules::AppsFlyerUninstallMeasurement {

class AppsFlyerUninstallMeasurementLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    AppsFlyerUninstallMeasurementLogCategory() : NamedLogCategory("AppsFlyerUninstallMeasurement") {}
    // One shared instance, created on first use; the language makes that initialization
    // thread-safe.
    static const AppsFlyerUninstallMeasurementLogCategory& Instance() {
        static const AppsFlyerUninstallMeasurementLogCategory instance;
        return instance;
    }
};

struct AppsFlyerUninstallMeasurementLogger {
    static void Log(const std::string& text);
};

class IAppsFlyerPushNotificationsService {
public:
    virtual ~IAppsFlyerPushNotificationsService() = default;
    // Says only that it is worth asking again. It carries no token, so listeners follow up with
    // GetDeviceToken, where an empty string means there is none.
    virtual Engine::Signal<>& RegisteredForNotifications() = 0;
    virtual std::string GetDeviceToken() = 0;
};

class IAppsFlyerService {
public:
    virtual ~IAppsFlyerService() = default;
    virtual void RegisterUninstall(const std::string& deviceToken) = 0;
};

class AppsFlyerPushNotificationsService final : public IAppsFlyerPushNotificationsService {
public:
    explicit AppsFlyerPushNotificationsService(
        std::shared_ptr<PushNotifications::Domain::IPushNotificationsService> pushNotifications);
    Engine::Signal<>& RegisteredForNotifications() override { return registered_; }
    std::string GetDeviceToken() override;

private:
    std::shared_ptr<PushNotifications::Domain::IPushNotificationsService> pushNotifications_;
    Engine::Signal<> registered_;
    // Declared after registered_ and therefore destroyed before it: the handler raises that
    // signal, which must still exist while the subscription does.
    Engine::Subscription completed_;
};

class AppsFlyerService final : public IAppsFlyerService {
public:
    void RegisterUninstall(const std::string& deviceToken) override;
};

// Construction only subscribes; Initialize makes the first attempt, so it has to be called once
// the object is built.
class AppsFlyerUninstallService {
public:
    AppsFlyerUninstallService(std::shared_ptr<IAppsFlyerPushNotificationsService> pushNotifications,
                              std::shared_ptr<IAppsFlyerService> appsFlyer);
    void Initialize();

private:
    void RegisterDeviceTokenForUninstall();

    std::shared_ptr<IAppsFlyerPushNotificationsService> pushNotifications_;
    std::shared_ptr<IAppsFlyerService> appsFlyer_;
    // Last member, so it goes before the push service whose signal it listens to.
    Engine::Subscription registered_;
};

struct HexStringConverter {
    // Blanks and angle brackets are dropped; an odd count of digits is an argument error.
    static std::vector<std::uint8_t> ConvertHexStringToByteArray(const std::string& hexString);
    // For platforms whose token is raw bytes.
    static void RegisterByteToken(const std::string& hexString);
};

class AppsFlyerUninstallMeasurementSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit AppsFlyerUninstallMeasurementSystemComposer(
        std::shared_ptr<PushNotifications::Domain::IPushNotificationsService> pushNotifications);

private:
    // Owning reference: the service in turn holds the push and SDK adapters.
    std::shared_ptr<AppsFlyerUninstallService> uninstallService_;
};

} // namespace KorvaneModules::AppsFlyerUninstallMeasurement
