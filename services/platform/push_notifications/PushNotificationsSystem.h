/*
 * Joins one push service to the rest of the game. Two faces, DefaultPushNotificationsService and
 * LegacyPushNotification, pass queries and commands on to KorvanePushNotificationsService and own
 * the signals their callers subscribe to, each with its own event types. Separate listeners carry
 * notifications to the deep links and service events to analytics, and they start with Listen, not
 * with construction. PushNotificationsSystemComposer keeps the service, the listeners and both
 * faces together. FakePushNotificationsService offers the public interface with fixed answers and
 * no service behind it.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"
#include "services/platform/push_notifications/PushNotificationsService.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::DeepLinks {
class IDeeplinksController;
}

namespace KorvaneModules::PushNotifications {

class NotificationsLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    NotificationsLogCategory() : NamedLogCategory("PushNotifications") {}
    // Built on the first call and shared by later ones; the language guarantees a single
    // construction even when threads race for that call.
    static const NotificationsLogCategory& Instance() {
        static const NotificationsLogCategory instance;
        return instance;
    }
};

// The conversions from the service's records to the public ones.
namespace ExtensionMethods {
Domain::AuthorizationCompletedEvent ToAuthorizationCompletedEvent(const AuthorizationResult& result);
Domain::Notification ToNotification(const PushNotification& notification);
// Gives the record type that LegacyPushNotification's signals carry, while the two conversions
// above produce Domain types for the public interface.
PushNotificationData ToLegacyData(const PushNotification& notification);
} // namespace ExtensionMethods

// The public face of the service. Each query asks the service afresh and nothing is cached here,
// so an answer changes as soon as the service's does. The calls use service_ without a null check,
// so the constructor must be given a real service.
class DefaultPushNotificationsService final : public Domain::IPushNotificationsService {
public:
    explicit DefaultPushNotificationsService(std::shared_ptr<KorvanePushNotificationsService> service);
    // The signal is a member of this object, so the returned reference is good only while the
    // object lives; the same holds for the two signals below.
    Engine::Signal<const Domain::AuthorizationCompletedEvent&>& OnAuthorizationCompleted() override {
        return completed_;
    }
    Engine::Signal<const Domain::NotificationOpenedEvent&>& OnNotificationOpened() override {
        return opened_;
    }
    Engine::Signal<const Domain::NotificationReceivedEvent&>& OnNotificationReceived() override {
        return received_;
    }
    bool HasAuthorizationBeenRequested() override { return service_->HasAuthorizationBeenRequested(); }
    bool IsAuthorized() override { return service_->IsAuthorized(); }
    void RequestAuthorization() override { service_->RequestAuthorization(); }
    void OpenSettings() override { service_->OpenSettings(); }
    // Unwraps the service's device token to its text and wraps that again, so callers of the
    // interface depend on Domain::PushToken alone.
    Domain::PushToken GetPushToken() override { return {service_->GetDeviceToken().Value()}; }
    bool IsPushNotificationsEnabled() override { return service_->IsPushNotificationsEnabled(); }
    void EnablePushNotifications() override { service_->EnablePushNotifications(); }
    void DisablePushNotifications() override { service_->DisablePushNotifications(); }

private:
    std::shared_ptr<KorvanePushNotificationsService> service_;
    Engine::Signal<const Domain::AuthorizationCompletedEvent&> completed_;
    Engine::Signal<const Domain::NotificationOpenedEvent&> opened_;
    Engine::Signal<const Domain::NotificationReceivedEvent&> received_;
    // Declared last and therefore destroyed first: the subscriptions held here are gone before the
    // signals above them. Keep this order when adding members.
    std::vector<Engine::Subscription> subscriptions_;
};

// Answers without a service. Subscribing works because the signals are real members, but no method
// here raises them, and the commands do nothing.
class FakePushNotificationsService final : public Domain::IPushNotificationsService {
public:
    Engine::Signal<const Domain::AuthorizationCompletedEvent&>& OnAuthorizationCompleted() override {
        return completed_;
    }
    Engine::Signal<const Domain::NotificationOpenedEvent&>& OnNotificationOpened() override {
        return opened_;
    }
    Engine::Signal<const Domain::NotificationReceivedEvent&>& OnNotificationReceived() override {
        return received_;
    }
    // Read together with IsAuthorized below, this describes a player who was asked and did not
    // agree, so a caller that prompts only when nobody has asked yet will not prompt.
    bool HasAuthorizationBeenRequested() override { return true; }
    bool IsAuthorized() override { return false; }
    void RequestAuthorization() override {}
    void OpenSettings() override {}
    Domain::PushToken GetPushToken() override { return {std::string()}; }
    bool IsPushNotificationsEnabled() override { return true; }
    void EnablePushNotifications() override {}
    void DisablePushNotifications() override {}

private:
    Engine::Signal<const Domain::AuthorizationCompletedEvent&> completed_;
    Engine::Signal<const Domain::NotificationOpenedEvent&> opened_;
    Engine::Signal<const Domain::NotificationReceivedEvent&> received_;
};

// The older interface over the same kind of service. It keeps no state of its own beyond signals
// and subscriptions, so a change made through the public face shows here too when both share one
// service. As there, service_ must not be null.
class LegacyPushNotification final : public IPushNotification {
public:
    explicit LegacyPushNotification(std::shared_ptr<KorvanePushNotificationsService> service);
    Engine::Signal<const PushNotificationData&>& PushNotificationReceived() override { return received_; }
    Engine::Signal<const PushNotificationData&>& PushNotificationOpened() override { return opened_; }
    // Depends on whether the question was put, not on the answer: after a refusal this is false
    // and IsRegisteredForNotifications is false as well.
    bool ShouldAskForPermission() override { return !service_->HasAuthorizationBeenRequested(); }
    bool IsRegisteredForNotifications() override { return service_->IsAuthorized(); }
    bool IsPushNotificationsEnabled() override { return service_->IsPushNotificationsEnabled(); }
    // There is no player id to give, so callers have to handle the empty optional.
    std::optional<std::string> GetPlayerId() override { return std::nullopt; }
    void RegisterForPush() override { service_->RequestAuthorization(); }
    // The provider is accepted and let go: no reference is kept, so it lives on only if the caller
    // holds it.
    void RegisterTagsProvider(std::shared_ptr<IPushTagProvider>) override {}
    // Subscription means the service's enabled switch, which is separate from the permission that
    // RegisterForPush asks for.
    void EnableSubscription() override { service_->EnablePushNotifications(); }
    void DisableSubscription() override { service_->DisablePushNotifications(); }
    std::string GetToken() override { return service_->GetDeviceToken().Value(); }

private:
    std::shared_ptr<KorvanePushNotificationsService> service_;
    Engine::Signal<const PushNotificationData&> received_;
    Engine::Signal<const PushNotificationData&> opened_;
    std::vector<Engine::Subscription> subscriptions_;
};

// The app-resume signal of the life-cycle events, as the push service takes it.
class ApplicationLifeCycleListener final : public IApplicationLifeCycle {
public:
    // The events come by reference and no member keeps them, so this object does not prolong their
    // life.
    explicit ApplicationLifeCycleListener(ApplicationLifeCycle::IApplicationLifeCycleEvents& events);
    Engine::Signal<>& OnApplicationResumed() override { return resumed_; }

private:
    Engine::Signal<> resumed_;
    // Placed after resumed_ so that it is destroyed before the signal.
    Engine::Subscription subscription_;
};

// A notification's deep link, opened or received while the game runs, goes through the deep links.
class NotificationsDeeplinkListener {
public:
    // Only stores the two services; no notification is forwarded until Listen is called.
    NotificationsDeeplinkListener(std::shared_ptr<DeepLinks::IDeeplinksController> deeplinkService,
                                  std::shared_ptr<Domain::IPushNotificationsService> notificationsService)
        : deeplinkService_(std::move(deeplinkService)),
          notificationsService_(std::move(notificationsService)) {}
    void Listen();

private:
    // Takes the notification itself rather than an event, so the opened and the received case can
    // share it.
    void Forward(const Domain::Notification& notification);

    std::shared_ptr<DeepLinks::IDeeplinksController> deeplinkService_;
    std::shared_ptr<Domain::IPushNotificationsService> notificationsService_;
    std::vector<Engine::Subscription> subscriptions_;
};

// ---- analytics ---------------------------------------------------------------------------------

namespace Analytics {

// The metadata text of a notification's data: none when there is none.
std::optional<std::string> MetadataText(const Domain::Notification& notification);

// Common content of the events about a single notification. A derived class adds only its name and
// inherits the constructor, so a parameter added here appears in both derived events.
class NotificationAnalyticEventBase : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Category = "PushNotifications";
    explicit NotificationAnalyticEventBase(const Domain::Notification& notification);
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // These are copies, so the event can be sent after the notification it was built from is gone.
    std::string NotificationId;
    std::string Title;
    std::string Message;
    // An absent value stays distinct from an empty text, here and in DeeplinkUrl.
    std::optional<std::string> Metadata;
    std::optional<std::string> DeeplinkUrl;
};

class NotificationClickedAnalyticEvent final : public NotificationAnalyticEventBase {
public:
    static constexpr const char* Name = "pushNotificationClicked";
    using NotificationAnalyticEventBase::NotificationAnalyticEventBase;
    std::string EventName() const override { return Name; }
};

// Differs from the clicked event by name alone: this one stands for arrival during play, the other
// for the player's tap.
class NotificationReceivedAnalyticEvent final : public NotificationAnalyticEventBase {
public:
    static constexpr const char* Name = "pushNotificationReceivedWhileGameRunning";
    using NotificationAnalyticEventBase::NotificationAnalyticEventBase;
    std::string EventName() const override { return Name; }
};

class NotificationsRegisteredEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "notificationsRegistered";
    // The token's text is copied at construction, so a later token change does not alter an event
    // already made.
    explicit NotificationsRegisteredEvent(const DeviceToken& newDeviceToken)
        : NewDeviceToken(newDeviceToken.Value()) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override {
        return {{"NewDeviceToken", JSON::Value(NewDeviceToken), true}};
    }
    std::string NewDeviceToken;
};

// Carries no parameters; the name is the whole message.
class NotificationsDeregisteredEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "notificationsDeregistered";
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override { return {}; }
};

// Works on the service's own records, AuthorizationResult and NotificationSettingsChangedEvent,
// and so takes the service directly instead of the public interface.
class NotificationsAnalyticsEventListener {
public:
    NotificationsAnalyticsEventListener(std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
                                        std::shared_ptr<KorvanePushNotificationsService> notificationsService)
        : analytics_(std::move(analytics)), service_(std::move(notificationsService)) {}
    // The constructor only stores its arguments, so what happens before this call is not reported.
    void Listen();

private:
    void OnAuthorizationComplete(const AuthorizationResult& result);
    void OnSettingsChanged(const NotificationSettingsChangedEvent& changed);

    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<KorvanePushNotificationsService> service_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Analytics

// Developer commands over the composed service (context "PushNotifications").
class NotificationsConsoleCommands {
public:
    // The commands below are static and take no service, so it has to be handed over here before
    // they are used.
    static void InjectDependencies(std::shared_ptr<KorvanePushNotificationsService> service);
    static void RequestAuthorization();
    static void GetToken();
    static void GetLastOpenedNotification();
    static void OpenNotificationsSettings();
    static void EnablePushNotifications();
    static void DisablePushNotifications();
    static void LogState();
    // The texts the commands log, for the console and its tests.
    static std::string StateText(const KorvanePushNotificationsService& service);
    // Depends on its argument alone, so a test can check the text without a service.
    static std::string NotificationText(const PushNotification& notification);
};

// Takes the game's analytics, life-cycle events and deep links, and offers the two public members
// as its products; the private members hold the parts that work behind them.
class PushNotificationsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    PushNotificationsSystemComposer(
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<DeepLinks::IDeeplinksController> deeplinkService);

    std::shared_ptr<Domain::IPushNotificationsService> pushNotificationsService;
    // Use pushNotificationsService instead. This is a legacy implementation and will be removed in
    // a future version.
    std::shared_ptr<IPushNotification> legacyPushNotification;

    // The service behind both products; none in the fallback.
    std::shared_ptr<KorvanePushNotificationsService> Service() const { return service_; }

private:
    // Members are released from the bottom up: bootCompleted_ first, then the two listeners, then
    // the service, and last the life-cycle listener. Reordering these lines changes that teardown.
    std::shared_ptr<ApplicationLifeCycleListener> lifeCycleListener_;
    std::shared_ptr<KorvanePushNotificationsService> service_;
    std::shared_ptr<Analytics::NotificationsAnalyticsEventListener> analyticsListener_;
    std::shared_ptr<NotificationsDeeplinkListener> deeplinkListener_;
    Engine::Subscription bootCompleted_;
};

void RegisterPushNotificationsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::PushNotifications
