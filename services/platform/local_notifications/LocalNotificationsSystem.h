/*
 * Wires local notifications into the game: a composer publishes the scheduler, the service under
 * it and two feature requirement interfaces as shared pointers. Calls on the scheduler reach a
 * decorator, which hands enabling, cancelling and simple queries straight to the service, while
 * scheduling, the full listing and the received signal are handled by the decorator itself. The
 * event classes turn a notification into analytics parameters in layers: a common base, then the
 * fields of the scheduled or shown kinds. The events own their strings, so they do not depend on
 * the notification after construction.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "services/platform/local_notifications/FeatureRequirements.h"
#include "services/platform/local_notifications/IScheduler.h"
#include "services/platform/local_notifications/LocalNotificationService.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

namespace KorvaneModules::LocalNotifications {

namespace Analytics {

// Leaves EventName to the concrete events. Parameters is overridden again one level down, and such
// an override replaces this one unless it calls it explicitly.
class LocalNotificationEvent : public KorvaneAnalytics::AnalyticsEvent {
public:
    // One category serves all the events below, since none of them overrides EventCategory.
    static constexpr const char* Category = "LocalNotifications";
    std::string EventCategory() const override { return Category; }
    explicit LocalNotificationEvent(const Notification& notification);
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::string NotificationId;
    // Optional, so a notification with no origin can be told apart from one whose origin has a
    // value.
    std::optional<std::string> NotificationOrigin;
};

class ScheduledEvent final : public LocalNotificationEvent {
public:
    static constexpr const char* Name = "localNotificationScheduled";
    explicit ScheduledEvent(const Notification& notification);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // A plain string, unlike the optional Title and Body of Notification, so absence cannot be
    // expressed here.
    std::string NotificationText;
    // UTC seconds since the epoch, in the general format.
    std::string Time;
};

// Holds what the received and clicked events have in common. They inherit its constructor and
// parameters and differ only in the name they report, so a change here alters both.
class ShownNotificationEvent : public LocalNotificationEvent {
public:
    explicit ShownNotificationEvent(const Notification& notification);
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::optional<std::string> Title;
    std::optional<std::string> Subtitle;
    std::optional<std::string> Body;
};

class LocalNotificationReceivedEvent final : public ShownNotificationEvent {
public:
    static constexpr const char* Name = "localNotificationReceived";
    using ShownNotificationEvent::ShownNotificationEvent;
    std::string EventName() const override { return Name; }
};

class LocalNotificationClickedEvent final : public ShownNotificationEvent {
public:
    static constexpr const char* Name = "localNotificationClicked";
    using ShownNotificationEvent::ShownNotificationEvent;
    std::string EventName() const override { return Name; }
};

} // namespace Analytics

// What every other system receives as the scheduler: the service, with its analytics.
class SchedulerAnalyticsDecorator final : public IScheduler {
public:
    SchedulerAnalyticsDecorator(std::shared_ptr<KorvaneLocalNotificationService> service,
                                std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics);

    // Hands out the decorator's own signal, not the service's. A listener attached here hears only
    // what is raised on received_.
    Engine::Signal<const NotificationReceivedEventArgs&>& NotificationReceived() override {
        return received_;
    }
    void EnableNotifications() override { service_->EnableNotifications(); }
    void DisableNotifications() override { service_->DisableNotifications(); }
    // Taken by value, but the copy still shares its CustomData map with the caller's notification,
    // so keys added to that map become visible to the caller.
    void ScheduleNotification(Notification notification) override;
    void CancelNotification(const std::string& id) override { service_->CancelNotification(id); }
    // An absent group id is passed on as it is; what it matches is decided by the service.
    void CancelAllNotificationsWithGroupId(const std::optional<std::string>& groupId) override {
        service_->CancelAllNotificationsWithGroupId(groupId);
    }
    bool AreNotificationsEnabled() override { return service_->AreNotificationsEnabled(); }
    bool Contains(const std::string& id) override { return service_->Contains(id); }
    std::vector<Notification> GetAllScheduledNotification() override;

private:
    std::shared_ptr<KorvaneLocalNotificationService> service_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    Engine::Signal<const NotificationReceivedEventArgs&> received_;
    // Declared last and so destroyed first, while the signal, the analytics and the service still
    // exist for a handler tied to it.
    Engine::Subscription subscription_;
};

// The package's products: the scheduler every system receives and the service under it, started
// at the first start-up completion; beside them the feature requirement registry.
class LocalNotificationsSystemBuilder final : public SystemComposition::ISystemComposer {
public:
    LocalNotificationsSystemBuilder(
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle);
    // Over a service built by hand (tests).
    LocalNotificationsSystemBuilder(
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
        std::shared_ptr<KorvaneLocalNotificationService> service);

    std::shared_ptr<IScheduler> scheduler;
    // The concrete service, beside the interface above. Calls made through this pointer bypass the
    // decorator, including its ScheduleNotification and its received signal.
    std::shared_ptr<KorvaneLocalNotificationService> localNotificationService;
    std::shared_ptr<ILocalNotificationsFeatureRequirementRegisterer>
        localNotificationsFeatureRequirementRegisterer;
    std::shared_ptr<ILocalNotificationsFeatureRequirementRegistry>
        localNotificationsFeatureRequirementRegistry;

private:
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle_;
    // Kept as a member so that the subscription lasts as long as the builder. It follows
    // lifeCycle_ and is therefore destroyed before that reference is released.
    Engine::Subscription bootCompleted_;
};

void RegisterLocalNotificationsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LocalNotifications
