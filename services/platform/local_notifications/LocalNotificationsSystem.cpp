/*
 * Puts analytics around the notification service and assembles the parts that other systems
 * receive. The decorator forwards scheduling to the service, logs what was really kept, and turns
 * the service's received events into the scheduler's own. Event classes copy the fields they need
 * on construction and build their parameter list on request, the derived ones extending the base
 * list. The builder creates the decorator and the requirement registry, and starts the service
 * once boot has completed. The last function registers these types by name for reflection.
 */
#include "services/platform/local_notifications/LocalNotificationsSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"

namespace KorvaneModules::LocalNotifications {

namespace Analytics {

namespace {

// Empty both when there is no custom data at all and when the origin key is not in it.
std::optional<std::string> Origin(const Notification& notification) {
    if (!notification.CustomData) return std::nullopt;
    auto it = notification.CustomData->find(Notification::OriginIdKey);
    if (it == notification.CustomData->end()) return std::nullopt;
    return it->second;
}

void AddOptional(std::vector<KorvaneAnalytics::EventParameter>& parameters, const char* name,
                 const std::optional<std::string>& value) {
    // A missing value leaves the parameter out instead of sending an empty one. The last field is
    // false here and true for parameters that are sent in every case.
    if (value) parameters.push_back({name, JSON::Value(*value), false});
}

// The general format of a double: up to 15 significant digits, no trailing zeros.
std::string General(double value) {
    // Room enough: sign, 15 digits, point and an exponent such as E+308 make 22 characters plus
    // the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
}

} // namespace

// A missing id is sent as an empty text, while a missing origin stays absent.
LocalNotificationEvent::LocalNotificationEvent(const Notification& notification)
    : NotificationId(notification.Id.value_or("")), NotificationOrigin(Origin(notification)) {}

std::vector<KorvaneAnalytics::EventParameter> LocalNotificationEvent::Parameters() const {
    std::vector<KorvaneAnalytics::EventParameter> parameters = {
        {"NotificationId", JSON::Value(NotificationId), true}};
    AddOptional(parameters, "NotificationOrigin", NotificationOrigin);
    return parameters;
}

// The time is sent as text in whole Unix seconds. A value of 1700000000 has ten digits, within the
// 15 that General keeps, so it comes out as "1700000000" without an exponent.
ScheduledEvent::ScheduledEvent(const Notification& notification)
    : LocalNotificationEvent(notification), NotificationText(notification.Body.value_or("")),
      Time(General(static_cast<double>(notification.UtcWhen.ToUnixTimeSeconds()))) {}

std::vector<KorvaneAnalytics::EventParameter> ScheduledEvent::Parameters() const {
    // Starts from the base list, so the id and origin come before the event's own parameters.
    auto parameters = LocalNotificationEvent::Parameters();
    parameters.push_back({"Notification", JSON::Value(NotificationText), true});
    parameters.push_back({"Time", JSON::Value(Time), true});
    return parameters;
}

ShownNotificationEvent::ShownNotificationEvent(const Notification& notification)
    : LocalNotificationEvent(notification), Title(notification.Title), Subtitle(notification.Subtitle),
      Body(notification.Body) {}

std::vector<KorvaneAnalytics::EventParameter> ShownNotificationEvent::Parameters() const {
    auto parameters = LocalNotificationEvent::Parameters();
    AddOptional(parameters, "Title", Title);
    // An empty subtitle is still sent, because the notification holds it as plain text; a title or
    // body that was not set is left out.
    AddOptional(parameters, "Subtitle", Subtitle);
    AddOptional(parameters, "Body", Body);
    return parameters;
}

} // namespace Analytics

SchedulerAnalyticsDecorator::SchedulerAnalyticsDecorator(
    std::shared_ptr<KorvaneLocalNotificationService> service,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
    : service_(std::move(service)), analytics_(std::move(analytics)) {
    subscription_ = service_->NotificationReceived().Subscribe([this](
                                                                   const NotificationReceivedEvent& event) {
        // Converted once, so analytics and the subscribers below see the same notification.
        NotificationReceivedEventArgs args{ToNotification(event.Notification), event.ReceivedInBackground};
        if (analytics_) {
            // Received in the background means that the player came in through the notification,
            // so it is logged as clicked; otherwise it arrived during play and is logged as
            // received.
            if (args.ReceivedInBackground)
                analytics_->LogEvent(
                    std::make_shared<Analytics::LocalNotificationClickedEvent>(args.Notification));
            else
                analytics_->LogEvent(
                    std::make_shared<Analytics::LocalNotificationReceivedEvent>(args.Notification));
        }
        // Raised with or without analytics, and after the logging.
        received_.Raise(args);
    });
}

void SchedulerAnalyticsDecorator::ScheduleNotification(Notification notification) {
    service_->ScheduleNotification(ToKorvaneNotification(notification));
    // Asks the service again because it may not have kept the notification: a blank id is refused,
    // and one whose time was ten seconds ago is swept out by Contains itself. Neither is logged as
    // scheduled.
    if (notification.Id && service_->Contains(*notification.Id) && analytics_)
        analytics_->LogEvent(std::make_shared<Analytics::ScheduledEvent>(notification));
}

std::vector<Notification> SchedulerAnalyticsDecorator::GetAllScheduledNotification() {
    std::vector<Notification> all;
    for (const auto& n : service_->GetAllScheduledNotification())
        all.push_back(ToNotification(n));
    return all;
}

// Builds the service with its own collaborators and leaves the rest to the constructor below.
LocalNotificationsSystemBuilder::LocalNotificationsSystemBuilder(
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle)
    : LocalNotificationsSystemBuilder(std::move(analytics), std::move(lifeCycle),
                                      std::make_shared<KorvaneLocalNotificationService>()) {}

LocalNotificationsSystemBuilder::LocalNotificationsSystemBuilder(
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
    std::shared_ptr<KorvaneLocalNotificationService> service)
    : localNotificationService(std::move(service)), lifeCycle_(std::move(lifeCycle)) {
    // Uses the member, since the service parameter has already been moved from.
    scheduler = std::make_shared<SchedulerAnalyticsDecorator>(localNotificationService, std::move(analytics));
    // One object behind both interfaces, so a requirement added through the registerer is seen by
    // the registry's checks.
    auto registry = std::make_shared<LocalNotificationsFeatureRequirementRegistry>();
    localNotificationsFeatureRequirementRegisterer = registry;
    localNotificationsFeatureRequirementRegistry = registry;
    // Without life cycle events the builder does not call Initialize on the service.
    if (!lifeCycle_) return;
    // Weak, so that waiting for the boot does not by itself keep the service alive.
    std::weak_ptr<KorvaneLocalNotificationService> weak = localNotificationService;
    bootCompleted_ = lifeCycle_->BootCompleted().Subscribe([this, weak] {
        // Once: the subscription goes before the service starts.
        bootCompleted_.Reset();
        if (auto service = weak.lock()) service->Initialize();
    });
}

// Registers the scheduler and requirement types as interfaces, and the service and builder as
// classes. The builder's two-argument constructor is the one registered, with its parameter names
// in argument order, and its four public results are exposed as fields under their member names.
void RegisterLocalNotificationsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.localnotifications");
    package.Interface<IScheduler>("KorvaneModules.LocalNotifications.IScheduler");
    package.Interface<ILocalNotificationsFeatureRequirementRegisterer>(
        "KorvaneModules.LocalNotifications.ILocalNotificationsFeatureRequirementRegisterer");
    package.Interface<ILocalNotificationsFeatureRequirementRegistry>(
        "KorvaneModules.LocalNotifications.ILocalNotificationsFeatureRequirementRegistry");
    package.Class<KorvaneLocalNotificationService>(
        "KorvaneModules.LocalNotifications.KorvaneLocalNotificationService");
    package
        .Class<LocalNotificationsSystemBuilder>(
            "KorvaneModules.LocalNotifications.LocalNotificationsSystemBuilder")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Analytics::IAnalytics>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"analytics", "applicationLifeCycleEvents"}})
        .Field("scheduler", &LocalNotificationsSystemBuilder::scheduler)
        .Field("localNotificationService", &LocalNotificationsSystemBuilder::localNotificationService)
        .Field("localNotificationsFeatureRequirementRegisterer",
               &LocalNotificationsSystemBuilder::localNotificationsFeatureRequirementRegisterer)
        .Field("localNotificationsFeatureRequirementRegistry",
               &LocalNotificationsSystemBuilder::localNotificationsFeatureRequirementRegistry);
}

} // namespace KorvaneModules::LocalNotifications
