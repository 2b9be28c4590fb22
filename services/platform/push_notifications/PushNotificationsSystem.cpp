#include "services/platform/push_notifications/PushNotificationsSystem.h"

#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/console/ConsoleCommand.h"
#include "core/fibers/StackTrace.h"
#include "core/json/JsonText.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "services/deep_links/DeepLinking.h"

#include <exception>

namespace KorvaneModules::PushNotifications {

using KorvaneLogging::Log;

namespace ExtensionMethods {

// Refusal and failure both become Granted = false, and the error text is not carried over. The
// token can be absent even when Granted is true.
Domain::AuthorizationCompletedEvent ToAuthorizationCompletedEvent(const AuthorizationResult& result) {
    Domain::AuthorizationCompletedEvent event;
    event.AuthorizationResult.Granted = result.State == AuthorizationState::Authorized;
    event.AuthorizationResult.PushToken.Token = result.DeviceToken;
    return event;
}

// The data table is copied once into a shared constant object, so copies of the domain
// notification share it and cannot alter it for each other.
Domain::Notification ToNotification(const PushNotification& notification) {
    return {notification.Id, notification.Title, notification.Body, notification.DeeplinkUrl(),
            std::make_shared<const JSON::Hashtable>(notification.Data)};
}

// Goes through the domain form so that both interfaces get the same link and data from one
// conversion. The Id is left out on this side.
PushNotificationData ToLegacyData(const PushNotification& notification) {
    Domain::Notification domain = ToNotification(notification);
    return {{domain.Title, domain.Body, domain.DeeplinkUrl, domain.Data}};
}

} // namespace ExtensionMethods

// Passes on three of the service's events: completed authorization, opened and received. Token and
// settings changes are not forwarded, so code that needs those must subscribe to the service
// itself. The handlers capture this object, and its subscriptions are kept with it.
DefaultPushNotificationsService::DefaultPushNotificationsService(
    std::shared_ptr<KorvanePushNotificationsService> service)
    : service_(std::move(service)) {
    subscriptions_.push_back(
        service_->OnAuthorizationComplete.Subscribe([this](const AuthorizationResult& result) {
            completed_.Raise(ExtensionMethods::ToAuthorizationCompletedEvent(result));
        }));
    subscriptions_.push_back(
        service_->OnPushNotificationOpened.Subscribe([this](const PushNotificationOpenedEvent& event) {
            opened_.Raise({ExtensionMethods::ToNotification(event.Notification)});
        }));
    subscriptions_.push_back(
        service_->OnPushNotificationReceived.Subscribe([this](const PushNotificationReceivedEvent& event) {
            received_.Raise({ExtensionMethods::ToNotification(event.Notification)});
        }));
}

// Forwards opened and received notifications only; permission results do not reach the legacy
// interface.
LegacyPushNotification::LegacyPushNotification(std::shared_ptr<KorvanePushNotificationsService> service)
    : service_(std::move(service)) {
    subscriptions_.push_back(
        service_->OnPushNotificationOpened.Subscribe([this](const PushNotificationOpenedEvent& event) {
            opened_.Raise(ExtensionMethods::ToLegacyData(event.Notification));
        }));
    subscriptions_.push_back(
        service_->OnPushNotificationReceived.Subscribe([this](const PushNotificationReceivedEvent& event) {
            received_.Raise(ExtensionMethods::ToLegacyData(event.Notification));
        }));
}

// Narrows the app's life cycle events to the single one the push service needs: entering the
// foreground raises resumed_, which makes the service refresh its permission and look for an
// opened notification. The events object is used only during this constructor and no reference to
// it is kept.
ApplicationLifeCycleListener::ApplicationLifeCycleListener(
    ApplicationLifeCycle::IApplicationLifeCycleEvents& events) {
    subscription_ = events.ApplicationWillEnterForeground().Subscribe([this] { resumed_.Raise(); });
}

// To be called once, as each call adds another pair of subscriptions and would deliver every link
// again. Opened and received notifications are handled alike, so a link is passed on as soon as
// the notification arrives, without waiting for a tap.
void NotificationsDeeplinkListener::Listen() {
    subscriptions_.push_back(notificationsService_->OnNotificationOpened().Subscribe(
        [this](const Domain::NotificationOpenedEvent& event) { Forward(event.Notification); }));
    subscriptions_.push_back(notificationsService_->OnNotificationReceived().Subscribe(
        [this](const Domain::NotificationReceivedEvent& event) { Forward(event.Notification); }));
}

// A notification without a link, or a missing controller, ends here silently. A link that is
// present but empty still goes to the controller.
void NotificationsDeeplinkListener::Forward(const Domain::Notification& notification) {
    // The controller checks the link (and refuses an empty one with its own line).
    if (notification.DeeplinkUrl && deeplinkService_)
        deeplinkService_->NotifyDeepLinkHandlers(*notification.DeeplinkUrl);
}

// ---- analytics ---------------------------------------------------------------------------------

namespace Analytics {

// Missing and empty data both give none, so no empty "{}" is sent. If writing the JSON throws, the
// failure is logged and only the metadata is lost; the analytics event itself still goes out.
std::optional<std::string> MetadataText(const Domain::Notification& notification) {
    if (!notification.Data || notification.Data->empty()) return std::nullopt;
    try {
        return JSON::JsonText::Write(JSON::Value(*notification.Data));
    } catch (const std::exception& failure) {
        const std::string text = failure.what();
        Log::Info(NotificationsLogCategory::Instance(),
                  [&] { return "Failed to serialize metadata: " + text; });
        return std::nullopt;
    }
}

// Copies what it needs and writes the metadata once, so the event no longer depends on the
// notification and Parameters() can be called repeatedly without writing the JSON again.
NotificationAnalyticEventBase::NotificationAnalyticEventBase(const Domain::Notification& notification)
    : NotificationId(notification.Id), Title(notification.Title), Message(notification.Body),
      Metadata(MetadataText(notification)), DeeplinkUrl(notification.DeeplinkUrl) {}

// Optional values are left out instead of being sent as null. A notification with neither data nor
// link gives three parameters, and one with both gives five.
std::vector<KorvaneAnalytics::EventParameter> NotificationAnalyticEventBase::Parameters() const {
    std::vector<KorvaneAnalytics::EventParameter> parameters = {
        {"NotificationId", JSON::Value(NotificationId), true},
        {"Title", JSON::Value(Title), true},
        {"Message", JSON::Value(Message), true},
    };
    if (Metadata) parameters.push_back({"Metadata", JSON::Value(*Metadata), false});
    if (DeeplinkUrl) parameters.push_back({"DeeplinkUrl", JSON::Value(*DeeplinkUrl), false});
    return parameters;
}

// Subscribes to the service and not to the domain adapter, because the adapter drops the error
// text and does not forward settings changes. Call it once, or each event is logged twice.
void NotificationsAnalyticsEventListener::Listen() {
    subscriptions_.push_back(service_->OnAuthorizationComplete.Subscribe(
        [this](const AuthorizationResult& result) { OnAuthorizationComplete(result); }));
    subscriptions_.push_back(
        service_->OnPushNotificationReceived.Subscribe([this](const PushNotificationReceivedEvent& event) {
            analytics_->LogEvent(std::make_shared<NotificationReceivedAnalyticEvent>(
                ExtensionMethods::ToNotification(event.Notification)));
        }));
    subscriptions_.push_back(
        service_->OnPushNotificationOpened.Subscribe([this](const PushNotificationOpenedEvent& event) {
            analytics_->LogEvent(std::make_shared<NotificationClickedAnalyticEvent>(
                ExtensionMethods::ToNotification(event.Notification)));
        }));
    subscriptions_.push_back(service_->OnNotificationSettingsChanged.Subscribe(
        [this](const NotificationSettingsChangedEvent& changed) { OnSettingsChanged(changed); }));
}

// Logs a registration only for a grant that came with a token. A refusal logs no analytics event
// here, and a failed request stops after the debug line.
void NotificationsAnalyticsEventListener::OnAuthorizationComplete(const AuthorizationResult& result) {
    Log::Debug(NotificationsLogCategory::Instance(), [&] {
        return "OnAuthorizationComplete: " + ToString(result.State) + " - " + result.DeviceToken.value_or("");
    });
    if (!result.Succeeded()) {
        Log::Debug(NotificationsLogCategory::Instance(),
                   [&] { return "Authorization Failed: " + result.Error.value_or(""); });
        return;
    }
    // The token is read from the service, which saved the answer's token before raising this
    // event, so both are the same value.
    if (result.State == AuthorizationState::Authorized && !service_->GetDeviceToken().IsEmpty())
        analytics_->LogEvent(std::make_shared<NotificationsRegisteredEvent>(service_->GetDeviceToken()));
}

// Compares nothing itself, since the service raises this event only after it has found a
// difference. For a change from Denied to Authorized with token "abc" a registration is logged,
// and for Authorized to Denied a deregistration.
void NotificationsAnalyticsEventListener::OnSettingsChanged(const NotificationSettingsChangedEvent& changed) {
    // Null settings stand for an undecided state, so both log lines and the decision below can
    // treat them like any other.
    auto state = [](const std::shared_ptr<const INotificationSettings>& settings) {
        return settings ? settings->GetAuthorizationState() : AuthorizationState::NotDetermined;
    };
    Log::Debug(NotificationsLogCategory::Instance(), [&] {
        return "Previous Settings: " + ToString(state(changed.PreviousSettings)) + " - " +
               changed.PreviousDeviceToken.Value();
    });
    Log::Debug(NotificationsLogCategory::Instance(), [&] {
        return "New Settings: " + ToString(state(changed.NewSettings)) + " - " +
               changed.NewDeviceToken.Value();
    });
    if (state(changed.NewSettings) == AuthorizationState::Authorized) {
        // No registration without a token to register.
        if (!service_->GetDeviceToken().IsEmpty())
            analytics_->LogEvent(std::make_shared<NotificationsRegisteredEvent>(changed.NewDeviceToken));
        return;
    }
    // Reached for every state except Authorized, so a return to NotDetermined counts as a
    // deregistration as well as a refusal does.
    analytics_->LogEvent(std::make_shared<NotificationsDeregisteredEvent>());
}

} // namespace Analytics

// ---- console -----------------------------------------------------------------------------------

namespace {

// The commands are static and have no object to hold the service, so it lives here. Returning a
// reference lets InjectDependencies assign it. The pointer is a strong one: the service stays
// alive for the console even after the composer has been destroyed, until another pointer is
// injected.
std::shared_ptr<KorvanePushNotificationsService>& ConsoleService() {
    static std::shared_ptr<KorvanePushNotificationsService> service;
    return service;
}

void ConsoleLine(std::string line) {
    Log::Debug(NotificationsLogCategory::Instance(), [&] { return line; });
}

// A command asked before the service was made says so, where it would otherwise say nothing.
void NotSetUp() {
    ConsoleLine("The notifications service is not set up yet");
}

// Text is shown bare, because writing it as JSON would add quotes and escapes. Numbers, lists and
// nested objects are shown in their JSON form.
std::string ValueText(const JSON::Value& value) {
    if (const std::string* text = value.AsString()) return *text;
    return JSON::JsonText::Write(value);
}

} // namespace

// Replaces any service injected earlier. Passing null puts the commands back to answering that
// nothing is set up.
void NotificationsConsoleCommands::InjectDependencies(
    std::shared_ptr<KorvanePushNotificationsService> service) {
    ConsoleService() = std::move(service);
}

// Only sends the request. The answer arrives later through the service's events, so the line
// printed here says nothing about the outcome.
void NotificationsConsoleCommands::RequestAuthorization() {
    if (!ConsoleService()) return NotSetUp();
    ConsoleLine("Requesting push notification permission from the OS...");
    ConsoleService()->RequestAuthorization();
}

// Shows the stored token even while the player's switch is off, since the switch does not clear
// it.
void NotificationsConsoleCommands::GetToken() {
    if (!ConsoleService()) return NotSetUp();
    const DeviceToken& token = ConsoleService()->GetDeviceToken();
    ConsoleLine(token.IsEmpty() ? std::string("No token yet") : "Token: " + token.Value());
}

// Looking does not count as reporting: the opened event is not raised and the notification can
// still be reported by the next check.
void NotificationsConsoleCommands::GetLastOpenedNotification() {
    if (!ConsoleService()) return NotSetUp();
    auto notification = ConsoleService()->GetLastOpenedNotification();
    ConsoleLine(notification ? NotificationText(*notification) : std::string("No push opened yet"));
}

void NotificationsConsoleCommands::OpenNotificationsSettings() {
    if (!ConsoleService()) return NotSetUp();
    ConsoleService()->OpenSettings();
}

// The confirmation is printed even if the switch was already on, in which case the service changes
// nothing and raises no event.
void NotificationsConsoleCommands::EnablePushNotifications() {
    if (!ConsoleService()) return NotSetUp();
    ConsoleService()->EnablePushNotifications();
    ConsoleLine("Push notifications enabled.");
}

void NotificationsConsoleCommands::DisablePushNotifications() {
    if (!ConsoleService()) return NotSetUp();
    ConsoleService()->DisablePushNotifications();
    ConsoleLine("Push notifications disabled.");
}

void NotificationsConsoleCommands::LogState() {
    if (!ConsoleService()) return NotSetUp();
    ConsoleLine(StateText(*ConsoleService()));
}

// Takes the service as a parameter and returns the text, so it works without the console's stored
// pointer. "Is Authorized?" can be True while "Push Notifications Enabled?" is False, because the
// latter depends on the token and the switch and does not look at the permission.
std::string NotificationsConsoleCommands::StateText(const KorvanePushNotificationsService& service) {
    auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
    return "---- Notifications State ----\nAuthorization State: " +
           ToString(service.GetAuthorizationState()) + "\nIs Authorized?: " + flag(service.IsAuthorized()) +
           "\nPush Notifications Enabled?: " + flag(service.IsPushNotificationsEnabled()) +
           "\nDevice Token: " + service.GetDeviceToken().Value() + "\nHas Permission Been Requested? " +
           flag(service.HasAuthorizationBeenRequested()) + "\n--------------------------------";
}

// The data section is added only when there is data. With a single entry "source" holding the text
// remote, the text ends in "--- Data" followed by "source: remote".
std::string NotificationsConsoleCommands::NotificationText(const PushNotification& notification) {
    std::string text = "---- Notification ----\nId: " + notification.Id + "\nTitle: " + notification.Title +
                       "\nBody: " + notification.Body;
    if (!notification.Data.empty()) {
        text += "\n--- Data";
        for (const auto& [key, value] : notification.Data)
            text += "\n" + key + ": " + ValueText(value);
    }
    return text;
}

// ---- composition -------------------------------------------------------------------------------

PushNotificationsSystemComposer::PushNotificationsSystemComposer(
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<DeepLinks::IDeeplinksController> deeplinkService) {
    // The whole construction sits in one try block, so a missing plugin, which makes the service's
    // constructor throw, leads to the fallback below and does not stop the boot.
    try {
        // Comes first because the service takes this listener as its source of resumes. The events
        // pointer is dereferenced unchecked, so it must not be null.
        lifeCycleListener_ = std::make_shared<ApplicationLifeCycleListener>(*applicationLifeCycleEvents);
        service_ = std::make_shared<KorvanePushNotificationsService>(lifeCycleListener_);
        pushNotificationsService = std::make_shared<DefaultPushNotificationsService>(service_);
        legacyPushNotification = std::make_shared<LegacyPushNotification>(service_);
        // The analytics pointer is copied, not moved, because the catch block still needs it to
        // report a failure. The deep link controller below is not used again and can be moved.
        analyticsListener_ =
            std::make_shared<Analytics::NotificationsAnalyticsEventListener>(analytics, service_);
        analyticsListener_->Listen();
        // Given the domain adapter, which therefore has to exist before this line.
        deeplinkListener_ = std::make_shared<NotificationsDeeplinkListener>(std::move(deeplinkService),
                                                                            pushNotificationsService);
        deeplinkListener_->Listen();
        // The boot handler holds the service weakly, so the subscription alone does not keep it
        // alive. Initialize waits for boot to complete, by which time the adapters, analytics and
        // deep links are all subscribed.
        std::weak_ptr<KorvanePushNotificationsService> weak = service_;
        bootCompleted_ = applicationLifeCycleEvents->BootCompleted().Subscribe([weak] {
            if (auto service = weak.lock()) service->Initialize();
        });
        // Last in the block, so the console receives the service only when every earlier step has
        // succeeded.
        NotificationsConsoleCommands::InjectDependencies(service_);
    } catch (const std::exception& failure) {
        // The game boots without push notifications.
        service_.reset();
        // Both public members get an implementation here too, so users of the composer find an
        // object in them whether or not the plugin was available.
        pushNotificationsService = std::make_shared<FakePushNotificationsService>();
        legacyPushNotification = std::make_shared<FakeLegacyPushNotificationsService>();
        // Reporting is optional: without analytics the fallback still takes effect, only nothing
        // is sent.
        if (analytics)
            analytics->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
                "push-notifications", Fibers::StackTrace::Capture(std::source_location::current()).ToString(),
                &failure));
    }
}

// Makes the interfaces and the composer known under their text names. The parameter names are
// listed in the same order as the constructor's types, so a change to that constructor has to be
// repeated in both lists.
void RegisterPushNotificationsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.pushnotifications");
    package.Interface<Domain::IPushNotificationsService>(
        "KorvaneModules.PushNotifications.Domain.IPushNotificationsService");
    package.Interface<IPushNotification>("KorvaneModules.PushNotifications.IPushNotification");
    package
        .Class<PushNotificationsSystemComposer>(
            "KorvaneModules.PushNotifications.Composition.PushNotificationsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Analytics::IAnalytics>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<DeepLinks::IDeeplinksController>>(
            {.Parameters = {"analytics", "applicationLifeCycleEvents", "deeplinkService"}})
        .Field("pushNotificationsService", &PushNotificationsSystemComposer::pushNotificationsService)
        .Field("legacyPushNotification", &PushNotificationsSystemComposer::legacyPushNotification);
    // Console commands exist in development builds only. Everything registered above this return
    // is present in every build, so a new type that release builds need must be added before it.
    if (!Brisevale::Build::IsDevelopmentBuild()) return;
    using KorvaneModules::ReflectionUtilities::Attr;
    using KorvaneModules::RuntimeConsole::ConsoleCommand;
    constexpr auto None = KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None;
    // Packs the console name and description into the attribute under one shared group. Each call
    // below gives the same name to the method and to its command, and the two should be kept in
    // step.
    auto command = [&](const char* name, const char* description) {
        return ReflectionUtilities::MemberOptions{
            .Attributes = {Attr(ConsoleCommand("PushNotifications", name, description, None))}};
    };
    package
        .Class<NotificationsConsoleCommands>(
            "KorvaneModules.PushNotifications.Composition.NotificationsConsoleCommands")
        .Static()
        .StaticMethod("RequestAuthorization", &NotificationsConsoleCommands::RequestAuthorization,
                      command("RequestAuthorization",
                              "Request permission from the OS to send push notifications for this app"))
        .StaticMethod("GetToken", &NotificationsConsoleCommands::GetToken,
                      command("GetToken", "Get the current device token for push notifications"))
        .StaticMethod("GetLastOpenedNotification", &NotificationsConsoleCommands::GetLastOpenedNotification,
                      command("GetLastOpenedNotification", "Get the last push notification that was opened"))
        .StaticMethod("OpenNotificationsSettings", &NotificationsConsoleCommands::OpenNotificationsSettings,
                      command("OpenNotificationsSettings", "Opens the system notifications settings."))
        .StaticMethod("EnablePushNotifications", &NotificationsConsoleCommands::EnablePushNotifications,
                      command("EnablePushNotifications",
                              "Re-enables push notifications after they have been disabled."))
        .StaticMethod("DisablePushNotifications", &NotificationsConsoleCommands::DisablePushNotifications,
                      command("DisablePushNotifications", "Disables push notifications."))
        .StaticMethod("LogState", &NotificationsConsoleCommands::LogState,
                      command("LogState", "Log the current state of the notifications system."));
}

} // namespace KorvaneModules::PushNotifications
