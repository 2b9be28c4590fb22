#pragma once

#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::PushNotifications {
class IPushNotification;
}
namespace KorvaneModules::UserSupport::View {
class IUIViewController;
}

namespace KorvaneModules::UserSupport {

class IUserSupportConfigurationProvider;
class IUserSupportViewControllerFactory;

// How many times the conversation has been opened, kept across runs.
struct NotificationAuthorizationRequestRepeatCounterStorageData {
    std::int32_t RepeatCounter = 0;
};
void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<NotificationAuthorizationRequestRepeatCounterStorageData>& r);

using RepeatCounterStorage =
    KorvanePrefs::ILocalStorageObject<NotificationAuthorizationRequestRepeatCounterStorageData>;

class INotificationAuthorizationRequestRepeatCountState {
public:
    virtual ~INotificationAuthorizationRequestRepeatCountState() = default;
    virtual std::int32_t Get() = 0;
};

class INotificationAuthorizationRequestRepeatCountStateWriter {
public:
    virtual ~INotificationAuthorizationRequestRepeatCountStateWriter() = default;
    virtual void Increment() = 0;
};

// The opening counter. The configuration may restart it at the first question of each run, so
// that the first opening after a start asks.
class NotificationAuthorizationRequestRepeatCountState final
    : public INotificationAuthorizationRequestRepeatCountState,
      public INotificationAuthorizationRequestRepeatCountStateWriter {
public:
    NotificationAuthorizationRequestRepeatCountState(
        std::shared_ptr<RepeatCounterStorage> storageObject,
        std::shared_ptr<IUserSupportConfigurationProvider> configurationProvider)
        : storageObject_(std::move(storageObject)), configurationProvider_(std::move(configurationProvider)) {
    }

    std::int32_t Get() override;
    // Wraps to 0 past the largest count: never negative.
    void Increment() override;

private:
    std::shared_ptr<RepeatCounterStorage> storageObject_;
    std::shared_ptr<IUserSupportConfigurationProvider> configurationProvider_;
    bool isFirstQueryAfterBoot_ = true;
};

class INotificationAuthorizationRequestSettings {
public:
    virtual ~INotificationAuthorizationRequestSettings() = default;
    virtual std::int32_t GetRepeatStep() = 0;
};

class NotificationAuthorizationRequestSettings final : public INotificationAuthorizationRequestSettings {
public:
    explicit NotificationAuthorizationRequestSettings(
        std::shared_ptr<IUserSupportConfigurationProvider> configurationProvider)
        : configurationProvider_(std::move(configurationProvider)) {}
    std::int32_t GetRepeatStep() override;

private:
    std::shared_ptr<IUserSupportConfigurationProvider> configurationProvider_;
};

class INotificationAuthorizationViewConditions {
public:
    virtual ~INotificationAuthorizationViewConditions() = default;
    virtual bool AreMet() = 0;
};

// Step 0 asks only while the counter is 0; a negative step counts as its size.
bool IsRepeatDue(std::int32_t counter, std::int32_t step);

// A request is due by the push service and the counter is at a multiple of the step. The counter
// is read only when a request is due.
class NotificationAuthorizationViewConditions final : public INotificationAuthorizationViewConditions {
public:
    NotificationAuthorizationViewConditions(
        std::shared_ptr<PushNotifications::IPushNotification> pushNotification,
        std::shared_ptr<INotificationAuthorizationRequestRepeatCountState> repeatCountState,
        std::shared_ptr<INotificationAuthorizationRequestSettings> settings)
        : pushNotification_(std::move(pushNotification)), repeatCountState_(std::move(repeatCountState)),
          settings_(std::move(settings)) {}
    bool AreMet() override;

private:
    std::shared_ptr<PushNotifications::IPushNotification> pushNotification_;
    std::shared_ptr<INotificationAuthorizationRequestRepeatCountState> repeatCountState_;
    std::shared_ptr<INotificationAuthorizationRequestSettings> settings_;
};

class INotificationAuthorizationRequestFlow {
public:
    virtual ~INotificationAuthorizationRequestFlow() = default;
    virtual void Run() = 0;
};

// Run at each opening of the conversation: counts it, and shows the permission prompt when due.
class NotificationAuthorizationRequestFlow final : public INotificationAuthorizationRequestFlow {
public:
    NotificationAuthorizationRequestFlow(
        std::shared_ptr<INotificationAuthorizationViewConditions> conditions,
        std::shared_ptr<IUserSupportViewControllerFactory> viewControllerFactory,
        std::shared_ptr<INotificationAuthorizationRequestRepeatCountStateWriter> counterWriter)
        : conditions_(std::move(conditions)), viewControllerFactory_(std::move(viewControllerFactory)),
          counterWriter_(std::move(counterWriter)) {}
    void Run() override;

    const std::shared_ptr<View::IUIViewController>& LastView() const {
        return notificationAuthorizationView_;
    }

private:
    std::shared_ptr<INotificationAuthorizationViewConditions> conditions_;
    std::shared_ptr<IUserSupportViewControllerFactory> viewControllerFactory_;
    std::shared_ptr<INotificationAuthorizationRequestRepeatCountStateWriter> counterWriter_;
    std::shared_ptr<View::IUIViewController> notificationAuthorizationView_;
};

} // namespace KorvaneModules::UserSupport
