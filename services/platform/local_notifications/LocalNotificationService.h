/*
 * Declares the local notification service with the parts it is built from: a platform adapter, a
 * repository for the stored list, a settings record for the master switch and a source of resume
 * events. Each part sits behind an interface, so the second service constructor can be given other
 * implementations. Calls go from the service to the repository and, while the switch is on, to the
 * adapter; received notifications come back through signals. The service holds its parts as shared
 * pointers and its subscriptions as members.
 */
#pragma once

#include "core/json/Value.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "platform/engine/core/Signal.h"
#include "services/platform/local_notifications/Notification.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::KorvanePrefs {
// A forward declaration is enough, as this header only holds shared pointers to the type.
class ILocalStorageString;
}

namespace KorvaneModules::LocalNotifications {

// The stored form: the same ten fields. A copy shares the custom data with its original, so what
// the service or an adapter adds is seen by the caller's record too.
using KorvaneNotification = Notification;
// Both types are the same alias, so this is a plain copy; it and ToNotification mark where a
// record passes between the scheduler's side and the service's.
inline KorvaneNotification ToKorvaneNotification(const Notification& notification) {
    return notification;
}
inline Notification ToNotification(const KorvaneNotification& notification) {
    return notification;
}

// What an adapter raises and the service passes on when the notification is local.
struct NotificationReceivedEvent {
    KorvaneNotification Notification;
    // The analytics decorator reports true as a click and false as a notification received.
    bool ReceivedInBackground = false;
};

// The stored list's JSON: the keys as earlier builds wrote them, "iconUrl " with its blank.
namespace StoredForm {
KorvaneModules::JSON::Value Write(const KorvaneNotification& notification);
// None for an entry that does not read (logged by the caller).
std::optional<KorvaneNotification> Read(const KorvaneModules::JSON::Value& value);
// One JSON array in list order, so ReadList restores the same order.
std::string WriteList(const std::vector<KorvaneNotification>& notifications);
// Unreadable entries are dropped; an unreadable text is an empty list.
std::vector<KorvaneNotification> ReadList(const std::string& text);
} // namespace StoredForm

namespace PlatformAdapters {

// The device side of the service. The service calls Schedule, Update and Cancel only while the
// switch is on, and CancelAll when it is turned off.
class IPlatformAdapter {
public:
    virtual ~IPlatformAdapter() = default;
    virtual Engine::Signal<const NotificationReceivedEvent&>& NotificationReceived() = 0;
    virtual void Initialize() = 0;
    virtual void Schedule(const KorvaneNotification& notification) = 0;
    // Used in place of Schedule when the repository already holds a live notification with this
    // id.
    virtual void Update(const KorvaneNotification& notification) = 0;
    virtual void Cancel(const std::string& id) = 0;
    // Called on each resume, so that an adapter can report a notification received while the game
    // was paused.
    virtual void ProcessLastNotificationReceived() = 0;
    // Receives the whole list of live notifications when the switch is turned on.
    virtual void Schedule(const std::vector<KorvaneNotification>& notifications) = 0;
    virtual void CancelAll() = 0;
};

// A platform without local notifications.
class NullPlatformAdapter final : public IPlatformAdapter {
public:
    // Has to return a real signal, because the service subscribes to it without asking which
    // adapter it has.
    Engine::Signal<const NotificationReceivedEvent&>& NotificationReceived() override { return received_; }
    void Initialize() override {}
    void Schedule(const KorvaneNotification&) override {}
    void Update(const KorvaneNotification&) override {}
    void Cancel(const std::string&) override {}
    void ProcessLastNotificationReceived() override {}
    void Schedule(const std::vector<KorvaneNotification>&) override {}
    void CancelAll() override {}

private:
    Engine::Signal<const NotificationReceivedEvent&> received_;
};

} // namespace PlatformAdapters

// The record of what is scheduled, independent of the switch. The service relies on it to tell a
// new id from a known one.
class INotificationRepository {
public:
    virtual ~INotificationRepository() = default;
    virtual std::optional<KorvaneNotification> GetById(const std::string& id) = 0;
    virtual std::vector<KorvaneNotification> GetAll() = 0;
    // An empty groupId means the notifications without a group, not all of them.
    virtual std::vector<KorvaneNotification> GetAllWithGroupId(const std::optional<std::string>& groupId) = 0;
    // Appends without checking for the id; a caller that replaces must call Remove first.
    virtual void Add(const KorvaneNotification& notification) = 0;
    virtual void Remove(const std::string& id) = 0;
    virtual void RemoveAllWithGroupId(const std::optional<std::string>& groupId) = 0;
};

// The stored list ("LocalNotifications", "Notifications"); past notifications are dropped before
// every read.
class NotificationRepository final : public INotificationRepository {
public:
    // Loads the list from the store at once, so store must not be null.
    NotificationRepository(std::shared_ptr<KorvanePrefs::ILocalStorageString> store,
                           std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock);
    std::optional<KorvaneNotification> GetById(const std::string& id) override;
    std::vector<KorvaneNotification> GetAll() override;
    std::vector<KorvaneNotification> GetAllWithGroupId(const std::optional<std::string>& groupId) override;
    void Add(const KorvaneNotification& notification) override;
    void Remove(const std::string& id) override;
    void RemoveAllWithGroupId(const std::optional<std::string>& groupId) override;

private:
    void RemovePast();
    // Rewrites the whole list, not just the entry that changed.
    void Save();

    std::shared_ptr<KorvanePrefs::ILocalStorageString> store_;
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock_;
    // The working copy. The store is read once, in the constructor, and only written after that.
    std::vector<KorvaneNotification> notifications_;
};

class ISettings {
public:
    virtual ~ISettings() = default;
    virtual bool GetNotificationsAreEnabled() = 0;
    virtual void SaveNotificationsAreEnabled(bool enabled) = 0;
};

// The master switch ("LocalNotifications", "Enabled"): {"notificationsAreEnabled": bool}; on when
// first run or unreadable.
class Settings final : public ISettings {
public:
    // Reads the switch, and writes a record if there is none or it does not read.
    explicit Settings(std::shared_ptr<KorvanePrefs::ILocalStorageString> store);
    bool GetNotificationsAreEnabled() override { return enabled_; }
    void SaveNotificationsAreEnabled(bool enabled) override;

private:
    void Write();
    std::shared_ptr<KorvanePrefs::ILocalStorageString> store_;
    // This default is also what a first run stores, as the constructor writes it before loading.
    bool enabled_ = true;
};

class INotificationsLifeCycleEvents {
public:
    virtual ~INotificationsLifeCycleEvents() = default;
    virtual Engine::Signal<>& OnResume() = 0;
};

// The object "NotificationsApplicationLifeCycleEventsProvider": a return from a pause is a resume.
class NotificationsLifeCycleListener final : public INotificationsLifeCycleEvents {
public:
    // Also the search key: a second listener finds the existing object by this name.
    static constexpr const char* ObjectName = "NotificationsApplicationLifeCycleEventsProvider";
    NotificationsLifeCycleListener();
    Engine::Signal<>& OnResume() override { return *resumed_; }

private:
    // Shared so that the engine component can watch it weakly. It is created before the
    // constructor body, which hands it to the component.
    std::shared_ptr<Engine::Signal<>> resumed_ = std::make_shared<Engine::Signal<>>();
};

class KorvaneLocalNotificationService {
public:
    static constexpr const char* Domain = "LocalNotifications";
    static constexpr const char* NotificationsKey = "Notifications";
    static constexpr const char* EnabledKey = "Enabled";
    static constexpr const char* AndroidIdsKey = "AndroidIds";

    // Its own collaborators: the signed records, the Android adapter, the resume listener.
    KorvaneLocalNotificationService();
    // lifeCycle may be null, and resumes are then not followed. The other three are used without a
    // check and must be set.
    KorvaneLocalNotificationService(std::shared_ptr<PlatformAdapters::IPlatformAdapter> platform,
                                    std::shared_ptr<INotificationRepository> repository,
                                    std::shared_ptr<ISettings> settings,
                                    std::shared_ptr<INotificationsLifeCycleEvents> lifeCycle);

    Engine::Signal<const NotificationReceivedEvent&>& NotificationReceived() { return received_; }
    void Initialize();
    void EnableNotifications();
    void DisableNotifications();
    void ScheduleNotification(const KorvaneNotification& notification);
    void CancelNotification(const std::string& id);
    void CancelAllNotificationsWithGroupId(const std::optional<std::string>& groupId);
    bool AreNotificationsEnabled() { return settings_->GetNotificationsAreEnabled(); }
    // Goes through the repository's GetById, so the answer covers live notifications and holds
    // with the switch off too.
    bool Contains(const std::string& id) { return repository_->GetById(id).has_value(); }
    std::vector<KorvaneNotification> GetAllScheduledNotification() { return repository_->GetAll(); }

private:
    void Subscribe();

    std::shared_ptr<PlatformAdapters::IPlatformAdapter> platform_;
    std::shared_ptr<INotificationRepository> repository_;
    std::shared_ptr<ISettings> settings_;
    std::shared_ptr<INotificationsLifeCycleEvents> lifeCycle_;
    Engine::Signal<const NotificationReceivedEvent&> received_;
    // The two subscriptions are declared last and so destroyed first, before the signal and the
    // adapter that their callbacks use.
    Engine::Subscription platformReceived_;
    Engine::Subscription resumed_;
};

} // namespace KorvaneModules::LocalNotifications
